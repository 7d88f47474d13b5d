/*
 * Cuts a text file into lines and words and turns the words into strictly checked values. NextLine
 * or NextRow loads one line and resets the position; Int, Real, Word, Expect and End then move
 * along it through NextWord. A call that fails leaves its reason in `problem_`, which the next
 * failure overwrites, so Refuse belongs directly after the failed call.
 */
#include "files/row_reader.h"

#include <cstdarg>
#include <new>

#include "files/text_scanner.h"
#include "model/refusal.h"
#include "model/strict_number.h"

namespace telvo {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool RowReader::NextLine() {
  text_.clear();
  at_ = 0;
  int c = getc_unlocked(f_);
  if (c == EOF) return false;
  // A last line without a line end still counts as a line, with `lineEnded_` false. At the end of
  // the file the early return leaves `line_` and `lineEnded_` as the last real line set them, so a
  // later refusal still names that line.
  for (; c != EOF && c != '\n'; c = getc_unlocked(f_)) text_.push_back((char)c);
  lineEnded_ = c == '\n';
  ++line_;
  return true;
}

bool RowReader::NextRow() {
  while (NextLine())
    for (char c : text_)
      if (!Blank(c)) return true;
  return false;
}

bool RowReader::NextWord() {
  while (at_ < text_.size() && Blank(text_[at_])) ++at_;
  if (at_ == text_.size()) {
    problem_ = "the line ends";
    return false;
  }
  const std::size_t from = at_;
  while (at_ < text_.size() && !Blank(text_[at_])) ++at_;
  word_.assign(text_, from, at_ - from);
  return true;
}

// The whole word must be the number: a NUL inside it ends no number.
bool RowReader::Int(int& v) {
  if (!NextWord()) return false;
  const char* p = word_.c_str();
  int n = 0;
  if (ParseStrictInt(p, n) != NumberRead::Ok || p != word_.c_str() + word_.size()) {
    problem_ = WordProblem(word_, true);
    return false;
  }
  // Stored only once the whole word has passed, so a refused word leaves the caller's value as it
  // was.
  v = n;
  return true;
}

bool RowReader::Real(double& v) {
  if (!NextWord()) return false;
  const char* p = word_.c_str();
  double x = 0.0;
  if (ParseStrictReal(p, x) != NumberRead::Ok || p != word_.c_str() + word_.size()) {
    problem_ = WordProblem(word_, false);
    return false;
  }
  v = x;
  return true;
}

bool RowReader::Word(std::string& w) {
  if (!NextWord()) return false;
  w = word_;
  return true;
}

bool RowReader::Expect(const char* word) {
  if (!NextWord()) return false;
  if (word_ == word) return true;
  problem_ = ShownWord(word_) + " found";
  return false;
}

bool RowReader::End() {
  // Here running out of words is the success.
  if (!NextWord()) return true;
  problem_ = ShownWord(word_) + " after the last value";
  return false;
}

int RowReader::RefuseCutEnd(int code) const {
  // `lineEnded_` starts true, so a file without any line is not refused here.
  if (lineEnded_) return 0;
  return RefuseLine(code, "the file ends inside the last line");
}

int RowReader::Refuse(int code, const std::string& expected) const {
  telvo::Refuse("%s, line %d: %s, expected %s", firstWords_, line(), problem_.c_str(), expected.c_str());
  return code;
}

int RowReader::RefuseLine(int code, const char* fmt, ...) const {
  char text[200];
  va_list ap;
  va_start(ap, fmt);
  // A longer message is cut to 199 characters and its closing NUL.
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  telvo::Refuse("%s, line %d: %s", firstWords_, line(), text);
  return code;
}

bool ScratchRoom(std::vector<double>& v, std::size_t n, const char* firstWords) {
  try {
    v.assign(n, 0.0);
    return true;
  } catch (const std::bad_alloc&) {
    telvo::Refuse("%s: no memory for the %zu bytes to read it into", firstWords, n * sizeof(double));
    return false;
  }
}

}  // namespace telvo
