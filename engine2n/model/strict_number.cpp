#include "model/strict_number.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace telvo {

namespace {

thread_local std::string BadWord;
thread_local const char* BadExpected = "a number";

constexpr size_t BadWordShown = 40;

struct FileSource {
  FILE* f;
  int get() { return std::getc(f); }
  void unget(int c) {
    if (c != EOF) std::ungetc(c, f);
  }
};

struct TextSource {
  const char*& p;
  int get() { return *p ? (unsigned char)*p++ : EOF; }
  void unget(int c) {
    if (c != EOF) --p;
  }
};

bool IsSpace(int c) { return c != EOF && std::isspace(c); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <class S>
int SkipSpace(S& s) {
  int c = s.get();
  while (IsSpace(c)) c = s.get();
  return c;
}

// Takes the rest of the word that `c` starts and remembers the word.
template <class S>
NumberRead Bad(S& s, std::string word, int c, const char* expected) {
  while (c != EOF && !IsSpace(c)) {
    if (word.size() < BadWordShown) word.push_back((char)c);
    c = s.get();
  }
  s.unget(c);
  BadWord = word.substr(0, BadWordShown);
  BadExpected = expected;
  return NumberRead::Bad;
}

// Gives back what was taken when no number starts here.
template <class S>
NumberRead Missing(S& s, const std::string& taken, int c) {
  s.unget(c);
  for (size_t k = taken.size(); k-- > 0;) s.unget((unsigned char)taken[k]);
  return NumberRead::Missing;
}

bool NonFiniteWord(std::string word) {
  for (char& ch : word) ch = (char)std::tolower((unsigned char)ch);
  return word == "nan" || word == "inf" || word == "infinity";
}

// A word where a number is expected: "nan" and "inf" are what the C library
// would take for a number, any other word is no number at all.
template <class S>
NumberRead LetterWord(S& s, const std::string& sign, int c, const char* expected) {
  std::string word;
  while (IsLetter(c) && word.size() <= 8) {
    word.push_back((char)c);
    c = s.get();
  }
  if (NonFiniteWord(word)) return Bad(s, sign + word, c, expected);
  return Missing(s, sign + word, c);
}

// White space, then an optional sign into `tok`; the byte after them.
template <class S>
int SignStart(S& s, std::string& tok) {
  int c = SkipSpace(s);
  if (c == '+' || c == '-') {
    tok.push_back((char)c);
    c = s.get();
  }
  return c;
}

// A number ends at white space, at the end of the input, or at a letter
// that starts the file's next record.  Anything else right after it makes it
// a bad one: a letter or a second point ("5o.0", "0.0.1"), a decimal comma
// ("62,5", which would be read as 62), "5_0", a sign ("50-", "50+1").
bool EndsNumber(int c, const char* records) {
  if (c == EOF || IsSpace(c)) return true;
  return records && IsLetter(c) && std::strchr(records, c);
}

template <class S>
NumberRead LexReal(S& s, double& value, const char* records) {
  const char* expected = "a number";
  std::string tok;
  int c = SignStart(s, tok);
  if (IsLetter(c)) return LetterWord(s, tok, c, expected);
  bool digits = false;
  while (IsDigit(c)) {
    tok.push_back((char)c);
    digits = true;
    c = s.get();
  }
  if (c == '.') {
    tok.push_back('.');
    c = s.get();
    while (IsDigit(c)) {
      tok.push_back((char)c);
      digits = true;
      c = s.get();
    }
  }
  if (!digits) {
    // A lone point (or a sign and a point) is a broken number, a sign alone none.
    if (tok.find('.') != std::string::npos) return Bad(s, tok, c, expected);
    return Missing(s, tok, c);
  }
  if (c == 'e' || c == 'E') {
    tok.push_back((char)c);
    c = s.get();
    if (c == '+' || c == '-') {
      tok.push_back((char)c);
      c = s.get();
    }
    if (!IsDigit(c)) return Bad(s, tok, c, expected);
    while (IsDigit(c)) {
      tok.push_back((char)c);
      c = s.get();
    }
  }
  if (!EndsNumber(c, records)) return Bad(s, tok, c, expected);
  s.unget(c);
  const double v = std::strtod(tok.c_str(), nullptr);
  if (!std::isfinite(v)) return Bad(s, tok, EOF, expected);
  value = v;
  return NumberRead::Ok;
}

template <class S>
NumberRead LexInt(S& s, int& value, const char* records) {
  const char* expected = "an integer";
  std::string tok;
  int c = SignStart(s, tok);
  if (IsLetter(c)) return LetterWord(s, tok, c, expected);
  if (!IsDigit(c)) return Missing(s, tok, c);
  while (IsDigit(c)) {
    tok.push_back((char)c);
    c = s.get();
  }
  // 2.5, 1e3 and 0x10 are not the integer their first digits make.
  if (!EndsNumber(c, records)) return Bad(s, tok, c, expected);
  s.unget(c);
  errno = 0;
  const long long v = std::strtoll(tok.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return Bad(s, tok, EOF, expected);
  value = (int)v;
  return NumberRead::Ok;
}

}  // namespace

NumberRead ReadStrictReal(FILE* f, double& value, const char* records) {
  FileSource s{f};
  return LexReal(s, value, records);
}

NumberRead ReadStrictInt(FILE* f, int& value, const char* records) {
  FileSource s{f};
  return LexInt(s, value, records);
}

NumberRead ParseStrictReal(const char*& text, double& value, const char* records) {
  TextSource s{text};
  return LexReal(s, value, records);
}

NumberRead ParseStrictInt(const char*& text, int& value, const char* records) {
  TextSource s{text};
  return LexInt(s, value, records);
}

std::string LastBadNumber() { return BadWord; }
const char* LastBadNumberExpected() { return BadExpected; }
std::string LastBadNumberText() { return std::string(BadExpected) + " expected, found '" + BadWord + "'"; }

int StrictScanf(FILE* f, NumberRead* stop, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = StrictVScanf(f, stop, nullptr, fmt, ap);
  va_end(ap);
  return n;
}

int StrictVScanf(FILE* f, NumberRead* stop, const char* records, const char* fmt, va_list ap) {
  if (stop) *stop = NumberRead::Ok;
  int stored = 0;
  bool ended = false;  // the input ended where the format wanted more
  const char* p = fmt;
  while (*p) {
    if (std::isspace((unsigned char)*p)) {
      while (std::isspace((unsigned char)*p)) ++p;
      int c;
      while (IsSpace(c = std::getc(f))) {
      }
      if (c == EOF) ended = true;
      else std::ungetc(c, f);
      continue;
    }
    if (*p != '%' || p[1] == '%') {
      const int want = (unsigned char)*p;
      p += *p == '%' ? 2 : 1;
      const int c = std::getc(f);
      if (c == EOF) {
        ended = true;
        break;
      }
      if (c != want) {
        std::ungetc(c, f);
        break;
      }
      continue;
    }
    ++p;
    int width = 0;
    while (IsDigit((unsigned char)*p)) width = width * 10 + (*p++ - '0');
    while (*p == 'l' || *p == 'h') ++p;
    const char conv = *p ? *p++ : '\0';
    NumberRead r = NumberRead::Ok;
    if (conv == 'd') {
      int v = 0;
      r = ReadStrictInt(f, v, records);
      if (r == NumberRead::Ok) *va_arg(ap, int*) = v;
    } else if (conv == 'f' || conv == 'e' || conv == 'g') {
      double v = 0.0;
      r = ReadStrictReal(f, v, records);
      if (r == NumberRead::Ok) *va_arg(ap, double*) = v;
    } else if (conv == 'c') {
      const int c = std::getc(f);
      if (c == EOF) {
        ended = true;
        break;
      }
      *va_arg(ap, char*) = (char)c;
    } else if (conv == 's') {
      int c;
      while (IsSpace(c = std::getc(f))) {
      }
      char* out = va_arg(ap, char*);
      int n = 0;
      while (c != EOF && !IsSpace(c) && (width == 0 || n < width)) {
        out[n++] = (char)c;
        c = std::getc(f);
      }
      if (c != EOF) std::ungetc(c, f);
      if (n == 0) {
        ended = true;
        break;
      }
      out[n] = '\0';
    } else {
      break;  // a conversion this scan does not know
    }
    if (r == NumberRead::Bad) {
      if (stop) *stop = NumberRead::Bad;
      return stored;
    }
    if (r == NumberRead::Missing) {
      if (std::feof(f)) ended = true;
      break;
    }
    ++stored;
  }
  return stored == 0 && ended ? EOF : stored;
}

}  // namespace telvo
