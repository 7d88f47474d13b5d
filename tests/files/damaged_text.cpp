/*
 * Builds damaged copies of a text in memory and leaves the input as it was. Cuts count bytes; the
 * other edits count lines and words from 1 and go through shared line helpers.
 */
#include "files/damaged_text.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "support/child.h"

namespace telvo::test {

std::string CutAt(const std::string& text, double fraction) {
  return text.substr(0, (std::size_t)(fraction * (double)text.size()));
}

int LastLineOfCut(const std::string& text, double fraction) {
  // Trailing line ends are dropped so that a cut just behind one counts the line it closes:
  // "a\nb\n" cut at 0.5 leaves "a\n", which gives 1.
  std::string cut = CutAt(text, fraction);
  while (!cut.empty() && cut.back() == '\n') cut.pop_back();
  return (int)std::count(cut.begin(), cut.end(), '\n') + 1;
}

std::string SwapLines(const std::string& text, int a, int b) {
  // Both lines are taken from the untouched text, since the first replacement overwrites line a.
  const std::string la = LineOf(text, a), lb = LineOf(text, b);
  return ReplaceLine(ReplaceLine(text, a, lb), b, la);
}

std::string WithoutLastLine(const std::string& text) { return FirstLines(text, LineCount(text) - 1); }

std::string ReplaceWord(const std::string& text, int line, int word, const std::string& with) {
  std::istringstream in(LineOf(text, line));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // The word must exist on the line, as the index is not checked.
  if (with.empty())
    words.erase(words.begin() + (word - 1));
  else
    words[word - 1] = with;
  std::string joined;
  for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
  return ReplaceLine(text, line, joined);
}

}  // namespace telvo::test
