#include "control/value_scan.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_values.h"
#include "control/scan_state.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

using namespace reading;

FILE* ControlFile() { return CurrentControlFile; }

int ControlGetc() { return CurrentControlFile ? std::fgetc(CurrentControlFile) : EOF; }

int ControlTextGetc() {
  const int c = ControlGetc();
  return c == '\t' || c == '\v' || c == '\f' ? ' ' : c;
}

std::string QuotedWord(const std::string& word) {
  std::string q = "'" + word + "'";
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = (unsigned char)word[i];
    if (c < 0x80) continue;
    int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    // A byte that begins no whole UTF-8 sequence (a Latin-1 "é") is named
    // as the byte.
    for (int m = 1; m <= more; ++m)
      if (i + m >= word.size() || ((unsigned char)word[i + m] & 0xc0) != 0x80) more = 0;
    unsigned code = more == 0 ? c : c & (0x3f >> more);
    for (int m = 1; m <= more; ++m) code = code << 6 | ((unsigned char)word[i + m] & 0x3f);
    char note[48];
    std::snprintf(note, sizeof note, more ? " (U+%04X is not ASCII)" : " (byte 0x%02X is not ASCII)", code);
    return q + note;
  }
  return q;
}

namespace {

bool IsAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A word that holds a digit and begins with a character that is not ASCII
// ("−60" with U+2212, a no-break blank before "30", a full-width "３０"): a
// number typed or pasted wrong, not a note.
bool LooksLikeANumber(const std::string& word) {
  if (word.empty() || (unsigned char)word[0] < 0x80) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (std::isdigit((unsigned char)word[i])) return true;
    // The full-width digits U+FF10 to U+FF19.
    if (i + 2 < word.size() && word.compare(i, 2, "\xef\xbc") == 0 && (unsigned char)word[i + 2] >= 0x90 &&
        (unsigned char)word[i + 2] <= 0x99)
      return true;
  }
  return false;
}

// The next data set right after a value: a data-set letter alone or with its
// number glued to it ("W6", "K-1").
bool NextDataSet(const std::string& word) {
  if (word.empty() || !std::strchr(DataSetLetters, word[0])) return false;
  return word.size() == 1 || std::isdigit((unsigned char)word[1]) || word[1] == '-';
}

enum class PlaceHeld { Bad, End, Note };

// What a value's place that holds no number is.  The first value of a data
// set must be a number: anything there is refused ("K 1 = 60").  At a later
// place the end of the file, a line end, and the next data set end the values
// silently; other text on the line of the value before is a note ("iter2",
// "(strickler)", "# iterations", "-", "x1.0"), unless it is a number typed
// wrong (LooksLikeANumber).  A number that begins right but is not one
// ("5o.0", "62,5") is a bad number before it comes here.
PlaceHeld CheckValuePlace(bool integer) {
  FILE* f = CurrentControlFile;
  const int c = std::fgetc(f);
  if (c != EOF) std::ungetc(c, f);
  const std::string word = WordAhead(false);
  const bool first = FirstValueNeeded && ValuesSeen.empty();
  if (!first) {
    if (c == EOF) return PlaceHeld::End;
    if (!ValuesSeen.empty() &&
        ControlSpan(ValuesSeen.back().to, std::ftell(CurrentControlFile)).find('\n') != std::string::npos)
      return PlaceHeld::End;
    if (NextDataSet(word)) return PlaceHeld::End;
    if (!LooksLikeANumber(word)) {
      if (Note.word.empty()) Note.word = QuotedWord(word);
      return PlaceHeld::Note;
    }
  }
  const char* expected = integer ? "an integer" : "a number";
  if (c == EOF) {
    BadValue = {true, Text("line %d: %s expected, found the end of the file", DataSetLine(), expected)};
    return PlaceHeld::Bad;
  }
  const int line = TextLineAt(f);
  BadValue = {true, Text("line %d: %s expected, found %s", line, expected, QuotedWord(WordAhead(true)).c_str())};
  return PlaceHeld::Bad;
}

void KeepValue(double v) { Note.kept.emplace_back(ValuesRead() + (int)Note.kept.size() + 1, v); }

// One conversion of a row's format (with the white space before it).
int ScanPiece(FILE* f, NumberRead* stop, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = StrictVScanf(f, stop, DataSetLetters, fmt, ap);
  va_end(ap);
  return n;
}

// The row's format is scanned one conversion at a time, so that the place
// of every number is known for its refusal.  The formats of the rows hold
// white space and the conversions %d, %lf, %c and %Ns, nothing else.
int VScanControl(const char* fmt, va_list ap) {
  FILE* f = CurrentControlFile;
  if (!f || BadValue.pending) return 0;
  int stored = 0;
  std::string piece;
  for (const char* p = fmt; *p;) {
    piece.clear();
    while (std::isspace((unsigned char)*p)) piece.push_back(*p++);
    if (!*p) {
      ScanPiece(f, nullptr, piece.c_str());
      break;
    }
    const char* conversion = p++;
    while (std::isdigit((unsigned char)*p) || *p == 'l' || *p == 'h') ++p;
    const char kind = *p ? *p++ : '\0';
    piece.append(conversion, p);
    const long before = std::ftell(f);
    NumberRead stop = NumberRead::Ok;
    int got = 0;
    int* integer = nullptr;
    double* real = nullptr;
    const bool number = kind == 'd' || kind == 'f' || kind == 'e' || kind == 'g';
    if (kind == 'd')
      got = ScanPiece(f, &stop, piece.c_str(), integer = va_arg(ap, int*));
    else if (number)
      got = ScanPiece(f, &stop, piece.c_str(), real = va_arg(ap, double*));
    else if (kind == 'c' || kind == 's')
      got = ScanPiece(f, &stop, piece.c_str(), va_arg(ap, char*));
    else
      break;
    if (stop == NumberRead::Bad) {
      BadValue = {true, BadNumberPlace(f)};
      break;
    }
    if (got != 1) {
      if (number && CheckValuePlace(kind == 'd') == PlaceHeld::Note) {
        // This value and the format's later ones keep what they hold.
        KeepValue(integer ? *integer : *real);
        for (; *p; ++p) {
          if (*p != '%') continue;
          while (std::isdigit((unsigned char)p[1]) || p[1] == 'l' || p[1] == 'h') ++p;
          const char later = p[1];
          if (later == 'd')
            KeepValue(*va_arg(ap, int*));
          else if (later == 'f' || later == 'e' || later == 'g')
            KeepValue(*va_arg(ap, double*));
          else if (later == 'c' || later == 's')
            (void)va_arg(ap, char*);
        }
      }
      break;
    }
    if (number) ValuesSeen.push_back({before, std::ftell(f)});
    ConversionsSeen.push_back({before, std::ftell(f), number});
    ++stored;
  }
  return stored;
}

}  // namespace

int ScanControl(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = VScanControl(fmt, ap);
  va_end(ap);
  return n;
}

int ScanDataSetNumber(const char* fmt, ...) {
  if (!CurrentControlFile) return 0;
  va_list ap;
  va_start(ap, fmt);
  const int n = std::vfscanf(CurrentControlFile, fmt, ap);
  va_end(ap);
  return n < 0 ? 0 : n;
}

void ScanCounted(int expected, const char* message, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = VScanControl(fmt, ap);
  va_end(ap);
  if (n < expected) RefuseDataSet(message, CountText(expected, n));
}

void CheckDataSetNumberEnd(int number) {
  const int c = ControlGetc();
  const bool glued = c == ',' || c == '_' || c == '.' || c == '+' || c == '-' || IsAsciiLetter(c);
  if (!glued) {
    if (c != EOF) std::ungetc(c, CurrentControlFile);
    return;
  }
  const int line = TextLineAt(CurrentControlFile);
  std::string word = std::to_string(number);
  int d = c;
  for (; d != EOF && !std::isspace(d); d = ControlGetc())
    if (word.size() < 40) word.push_back((char)d);
  if (d != EOF) std::ungetc(d, CurrentControlFile);
  BadValue = {true, "line " + std::to_string(line) + ": an integer expected, found '" + word + "'"};
}

// ------------------------------------------------------ the common rules --

int ScanInt(const std::string& message) {
  int n = 0;
  if (ScanControl("%d", &n) < 1) RefuseDataSet(message, CountText(1, 0));
  return n;
}

double ScanReal(const std::string& message) {
  double x = 0.0;
  if (ScanControl("%lf", &x) < 1) RefuseDataSet(message, CountText(1, 0));
  return x;
}

bool IsPrintable(int c) { return c >= 32 && c <= 126; }

}  // namespace telvo
