#include "files/text_scanner.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace telvo {

namespace {

bool Blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

constexpr size_t MaxWord = 64;

}  // namespace

bool TextScanner::NextWord() {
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
    return false;
  }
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

bool TextScanner::AtLineEnd() {
  if (lineEnded_) return true;
  int c = getc_unlocked(f_);
  for (; c != EOF && c != '\n' && Blank(c); c = getc_unlocked(f_)) afterLineEnd_ = false;
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return c == '\n';
}

TextScanner::Got TextScanner::Int(int& v) {
  wantedInt_ = true;
  if (!NextWord()) return Got::End;
  const char* s = word_.c_str();
  // Digits with an optional sign, nothing else, within the range of an int.
  const char* d = (*s == '+' || *s == '-') ? s + 1 : s;
  if (*d == '\0') return Got::NotNumber;
  for (const char* p = d; *p; ++p)
    if (*p < '0' || *p > '9') return Got::NotNumber;
  errno = 0;
  const long n = std::strtol(s, nullptr, 10);
  if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return Got::NotNumber;
  v = (int)n;
  return Got::Value;
}

TextScanner::Got TextScanner::Real(double& v) {
  wantedInt_ = false;
  if (!NextWord()) return Got::End;
  const char* s = word_.c_str();
  char* end = nullptr;
  const double x = std::strtod(s, &end);
  if (end == s || *end != '\0' || !std::isfinite(x)) return Got::NotNumber;
  v = x;
  return Got::Value;
}

std::string TextScanner::Problem() const {
  if (ended_) return "the file ends";
  std::string shown;
  for (char c : word_.substr(0, 24)) shown.push_back(c >= ' ' && c <= '~' ? c : '?');
  if (word_.size() > 24) shown += "...";
  const char* s = word_.c_str();
  char* end = nullptr;
  const double x = std::strtod(s, &end);
  const bool real = end != s && *end == '\0';
  const char* what = !real                                  ? "is not a number"
                     : !std::isfinite(x)                    ? "is not a finite number"
                     : !wantedInt_                          ? "is not a number"
                     : std::floor(x) == x && std::fabs(x) > INT_MAX ? "is too large"
                                                            : "is not a whole number";
  return "'" + shown + "' " + what;
}

}  // namespace telvo
