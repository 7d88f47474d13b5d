#include "files/text_scanner.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "model/strict_number.h"

namespace telvo {

namespace {

bool Blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

constexpr size_t MaxWord = 64;

}  // namespace

int TextScanner::SkipBlanks() {
  word_.clear();
  ended_ = false;
  int c = getc_unlocked(f_);
  for (; c != EOF && Blank(c); c = getc_unlocked(f_)) {
    if (c == '\n') ++nextLine_;
    afterLineEnd_ = c == '\n';
  }
  line_ = nextLine_;
  if (c == EOF) {
    // The end is met on the file's last line, not on the empty one after it.
    if (afterLineEnd_ && line_ > 1) --line_;
    ended_ = true;
  }
  return c;
}

bool TextScanner::NextWord() {
  int c = SkipBlanks();
  if (c == EOF) return false;
  lineEnded_ = afterLineEnd_ = false;
  // A word longer than any number is kept in part: it is refused anyway.
  for (; c != EOF && !Blank(c); c = getc_unlocked(f_))
    if (word_.size() < MaxWord) word_.push_back((char)c);
  if (c == '\n') {
    ++nextLine_;
    lineEnded_ = afterLineEnd_ = true;
  }
  return true;
}

TextScanner::Rest TextScanner::RestOfFile() {
  int c = SkipBlanks();
  if (c == EOF) return afterLineEnd_ ? Rest::End : Rest::EndInsideLine;
  for (; c != EOF && !Blank(c) && word_.size() < 24; c = getc_unlocked(f_)) word_.push_back((char)c);
  // One byte more than ShownWord shows, so that it marks the cut.
  if (c != EOF && !Blank(c)) word_.push_back((char)c);
  return Rest::Text;
}

bool TextScanner::AtLineEnd() {
  if (lineEnded_) return true;
  int c = getc_unlocked(f_);
  for (; c != EOF && c != '\n' && Blank(c); c = getc_unlocked(f_)) afterLineEnd_ = false;
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return c == '\n';
}

// The strict reading of a number, on the whole word: "5," is no number
// either, nor "5" with a NUL byte and more after it.
TextScanner::Got TextScanner::Int(int& v) {
  wantedInt_ = true;
  if (!NextWord()) return Got::End;
  const char* p = word_.c_str();
  int n = 0;
  if (ParseStrictInt(p, n) != NumberRead::Ok || p != word_.c_str() + word_.size()) return Got::NotNumber;
  v = n;
  return Got::Value;
}

TextScanner::Got TextScanner::Real(double& v) {
  wantedInt_ = false;
  if (!NextWord()) return Got::End;
  const char* p = word_.c_str();
  double x = 0.0;
  if (ParseStrictReal(p, x) != NumberRead::Ok || p != word_.c_str() + word_.size()) return Got::NotNumber;
  v = x;
  return Got::Value;
}

std::string ShownWord(const std::string& word) {
  std::string shown = "'";
  for (char c : word.substr(0, 24)) shown.push_back(c >= ' ' && c <= '~' ? c : '?');
  if (word.size() > 24) shown += "...";
  return shown + "'";
}

std::string WordProblem(const std::string& word, bool wantedInt) {
  const char* s = word.c_str();
  char* end = nullptr;
  const double x = std::strtod(s, &end);
  const bool real = end != s && *end == '\0';
  const char* what = !real                                  ? "is not a number"
                     : !std::isfinite(x)                    ? "is not a finite number"
                     : !wantedInt                           ? "is not a number"
                     : std::floor(x) == x && std::fabs(x) > INT_MAX ? "is too large"
                                                            : "is not a whole number";
  return ShownWord(word) + " " + what;
}

std::string TextScanner::Problem() const {
  if (ended_) return "the file ends";
  return WordProblem(word_, wantedInt_);
}

}  // namespace telvo
