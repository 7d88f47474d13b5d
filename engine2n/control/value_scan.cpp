#include "control/value_scan.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/given_values.h"
#include "control/shared_settings.h"
#include "control/value_ranges.h"
#include "model/boogie.h"
#include "model/strict_number.h"
#include "model/text_input.h"
#include "model/trim.h"

namespace telvo {

FILE* CurrentControlFile = nullptr;  // set by kread for the running pass

FILE* ControlFile() { return CurrentControlFile; }

int ControlGetc() { return CurrentControlFile ? std::fgetc(CurrentControlFile) : EOF; }

int ControlTextGetc() {
  const int c = ControlGetc();
  return c == '\t' || c == '\v' || c == '\f' ? ' ' : c;
}

namespace {
// A number that is not sound, met in the data set being read: the data set's
// later scans read nothing, and it is refused with the place of the number.
struct BadValueNote {
  bool pending = false;
  std::string place;  // "line 3: a number expected, found 'nan'"
};
BadValueNote BadValue;

// The letters that start a data set: one may follow a value directly.
constexpr const char* DataSetLetters = "BFGHIKLMNPQSTW";

// Where the numbers of the data set being read stand in the file, in order.
struct ValuePlace {
  long from, to;
};
std::vector<ValuePlace> ValuesSeen;
bool FirstValueNeeded = true;
// Every value the data set has given, numbers, letters and texts alike, in
// reading order: what it replaces when it is given again.
struct ConversionPlace {
  long from, to;
  bool number;
};
std::vector<ConversionPlace> ConversionsSeen;
std::vector<std::string> TextsNoted;
std::string InForceNoted;

// The text of the control file from `from` to `to`.
std::string ControlSpan(long from, long to) { return TextSpan(CurrentControlFile, from, to); }

bool IsAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The word at the reading position (at most 40 bytes shown); the position
// moves past it only when `take`.
std::string WordAhead(bool take) {
  FILE* f = CurrentControlFile;
  const long at = std::ftell(f);
  std::string word;
  int c;
  while ((c = std::fgetc(f)) != EOF && !std::isspace(c))
    if (word.size() < 40) word.push_back((char)c);
  if (c != EOF) std::ungetc(c, f);
  if (!take) std::fseek(f, at, SEEK_SET);
  return word;
}

// A character that is not ASCII is named, since it may look like a digit,
// a sign or a blank: "'−60' (U+2212 is not ASCII)".
std::string Quoted(const std::string& word) {
  std::string q = "'" + word + "'";
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = (unsigned char)word[i];
    if (c < 0x80) continue;
    const int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    unsigned code = more == 0 ? c : c & (0x3f >> more);
    for (int m = 1; m <= more && i + m < word.size(); ++m) code = code << 6 | ((unsigned char)word[i + m] & 0x3f);
    char note[48];
    std::snprintf(note, sizeof note, more ? " (U+%04X is not ASCII)" : " (byte 0x%02X is not ASCII)", code);
    return q + note;
  }
  return q;
}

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

// A note after the values read: the data set's values end at it, as they
// always did, and the values the reader did not reach keep what they held.
// Said once the data set has been read (FinishDataSet), since a data set
// that needs all its values is refused instead.
struct EndNote {
  std::string word;  // quoted; "" when the values did not end at a note
  std::vector<std::pair<int, double>> kept;  // value number, the value it keeps
};
EndNote Note;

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
      if (Note.word.empty()) Note.word = Quoted(word);
      return PlaceHeld::Note;
    }
  }
  const char* expected = integer ? "an integer" : "a number";
  if (c == EOF) {
    BadValue = {true, Text("line %d: %s expected, found the end of the file", DataSetLine(), expected)};
    return PlaceHeld::Bad;
  }
  const int line = TextLineAt(f);
  BadValue = {true, Text("line %d: %s expected, found %s", line, expected, Quoted(WordAhead(true)).c_str())};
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

// Where the data set being read begins (right after its letter).
long DataSetStart = -1;

void BeginDataSet(bool firstValueNeeded) {
  BadValue = BadValueNote{};
  Note = EndNote{};
  ValuesSeen.clear();
  ConversionsSeen.clear();
  TextsNoted.clear();
  InForceNoted.clear();
  FirstValueNeeded = firstValueNeeded;
  DataSetStart = CurrentControlFile ? std::ftell(CurrentControlFile) : -1;
}

void WarnUnknownDataSet(char letter, int number) {
  BoogiePrintf("Unknown data set %c %d in control, line %d, ignored\n", letter, number,
               TextLineAt(CurrentControlFile, DataSetStart));
}

bool BadValuePending() { return BadValue.pending; }

std::string BadValuePlace() { return BadValue.pending ? BadValue.place : ""; }

std::string WordEndingValues() {
  FILE* f = CurrentControlFile;
  if (!f || ValuesSeen.empty()) return "";
  const std::string between = ControlSpan(ValuesSeen.back().to, std::ftell(f));
  const std::string word = WordAhead(false);
  return !word.empty() && between.find('\n') == std::string::npos ? Quoted(word) : "";
}

void NoteTextValue(const std::string& text) { TextsNoted.push_back(text); }

void NoteInForce(const std::string& text) { InForceNoted = text; }

std::string NumbersAhead();

namespace {

// What the values the reading did not reach keep, and where that comes from:
// "value 2 keeps its default 50000", "values 2 and 3 keep their defaults 1
// and 1", a value an earlier line of the same data set gave: "value 2 keeps
// 3, from line 21", and one that another data set giving the same setting
// wrote last: "value 4 keeps 3, from F 79 of line 2"; values of several
// origins one after the other ("value 2 keeps 3, from line 21; value 3
// keeps its default 1").  The record holds `leading` numbers before the
// data set's values.
std::string KeptText(const std::string& name, const std::string& record, int leading) {
  std::vector<std::string> origins;  // in the order of their first value; "" the default
  std::vector<std::pair<std::string, std::pair<int, double>>> kept;
  for (const auto& [k, v] : Note.kept) {
    std::string origin = SharedValueOrigin(name, k + leading);
    if (const int line = record.empty() ? 0 : LineOfGivenNumber(record, k + leading); origin.empty() && line > 0)
      origin = "line " + std::to_string(line);
    if (std::find(origins.begin(), origins.end(), origin) == origins.end()) origins.push_back(origin);
    kept.push_back({origin, {k, v}});
  }
  std::vector<std::string> parts;
  for (const std::string& origin : origins) {
    std::vector<std::string> numbers, values;
    for (const auto& [from, value] : kept)
      if (from == origin) {
        numbers.push_back(std::to_string(value.first));
        values.push_back(NumberText(value.second));
      }
    const bool one = numbers.size() == 1;
    const std::string head = (one ? "value " : "values ") + Listed(numbers) + (one ? " keeps " : " keep ");
    parts.push_back(origin.empty() ? head + (one ? "its default " : "their defaults ") + Listed(values)
                                   : head + Listed(values) + ", from " + origin);
  }
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : "; ") + p;
  return text;
}

// A comment marker of another language before the data set on its line:
// at the line's start ("# K 1 5000 50000", "c W 1 50 1.0 1.0"), or after
// other text ("K 1 60 50000 # was K 1 5000 50000": the second K 1 is read
// and wins).  A marker begins a word: inside or at the end of one it is a
// sign of the note ("20% lower;", "run#2", "wow!", the path "data//old", the
// date "2011--03").  `marker` is "" when none stands there.
struct Marker {
  std::string marker;
  bool atStart = false;
};

std::string Lower(std::string s) {
  for (char& c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

Marker CommentMarker() {
  if (DataSetStart < 1) return {};
  const long letter = DataSetStart - 1;
  const std::string before = ControlSpan(std::max(0L, letter - 4096), letter);
  const size_t lineEnd = before.rfind('\n');
  if (lineEnd == std::string::npos && letter > 4096) return {};
  const std::string lead = Trim(lineEnd == std::string::npos ? before : before.substr(lineEnd + 1));
  // Markers that make a comment of a whole line only (a '*' or a 'c' inside
  // a note is no marker), then those that make one from where they stand.
  for (const char* marker : {"//", "#", "!", "%", ";", "--", "*"})
    if (lead.compare(0, std::strlen(marker), marker) == 0) return {marker, true};
  const std::string first = Lower(lead.substr(0, lead.find_first_of(" \t")));
  if (first == "c" || first == "rem") return {lead.substr(0, first.size()), true};
  size_t at = std::string::npos;
  std::string found;
  for (const char* marker : {"//", "#", "!", "%", ";", "--"})
    for (size_t p = lead.find(marker); p < at; p = lead.find(marker, p + 1))
      if (p > 0 && std::isspace((unsigned char)lead[p - 1])) {
        at = p;
        found = marker;
      }
  return {found, false};
}

// The numbers on the line after the last value of the data set, which no
// reader takes ("50000" of "K 1 5 000 50000"); "" when none stand there.
std::string NumbersLeftOver() {
  FILE* f = CurrentControlFile;
  if (!f || ValuesSeen.empty()) return "";
  const long at = std::ftell(f);
  if (at < ValuesSeen.back().to || ControlSpan(ValuesSeen.back().to, at).find('\n') != std::string::npos) return "";
  const std::string rest = NumbersAhead();
  const char* p = rest.c_str();
  const char* end = p;
  for (double v; ParseStrictReal(p, v) == NumberRead::Ok;) end = p;
  std::string numbers = Trim(rest.substr(0, (size_t)(end - rest.c_str())));
  if (numbers.empty()) return "";
  if (numbers.size() > 40) numbers = numbers.substr(0, 40) + "...";
  return numbers;
}

// The values of the data set as the file has them ("5 000"), when short.
std::string ValuesShown() {
  const std::string values = Trim(ControlSpan(ValuesSeen.front().from, ValuesSeen.back().to));
  return values.size() <= 40 && values.find('\n') == std::string::npos ? " (" + values + ")" : "";
}

// The values of the data set as given, for the warning of one given again.
std::vector<GivenValue> ValuesGiven() {
  std::vector<GivenValue> values;
  for (const ConversionPlace& c : ConversionsSeen) values.push_back({Trim(ControlSpan(c.from, c.to)), c.number});
  for (const std::string& t : TextsNoted) values.push_back({t, false});
  return values;
}

// A key value as a name: "1" for "01" or "+1".
std::string KeyText(const GivenValue& v) {
  char* end = nullptr;
  const long n = std::strtol(v.text.c_str(), &end, 10);
  return v.number && !v.text.empty() && !*end ? std::to_string(n) : v.text;
}

}  // namespace

void FinishDataSet(const std::string& name, bool isRecord, int keyValues, const std::vector<GivenValue>& leading) {
  std::vector<GivenValue> values = leading;
  for (const GivenValue& v : ValuesGiven()) values.push_back(v);
  std::string record = isRecord ? name : "";
  for (size_t k = leading.size(); isRecord && k < leading.size() + keyValues && k < values.size(); ++k) {
    record += ' ';
    record += KeyText(values[k]);
  }
  const int line = DataSetLine();
  if (const Marker m = CommentMarker(); !m.marker.empty())
    BoogieAndTerminal(Text("Warning: %s on line %d is read, though %s '%s'%s: control has no comment marker",
                           name.c_str(), line, m.atStart ? "its line begins with" : "it follows", m.marker.c_str(),
                           m.atStart ? "" : " on its line"));
  if (!Note.word.empty()) {
    BoogieAndTerminal(Text("Warning: %s on line %d ends at %s: %s", name.c_str(), line, Note.word.c_str(),
                           KeptText(name, record, (int)leading.size()).c_str()));
  } else if (const std::string left = NumbersLeftOver(); !left.empty()) {
    const int n = ValuesRead();
    BoogieAndTerminal(Text("Warning: %s on line %d takes %d value%s%s; '%s' after %s is not read", name.c_str(), line,
                           n, n == 1 ? "" : "s", ValuesShown().c_str(), left.c_str(), n == 1 ? "it" : "them"));
  }
  if (!record.empty())
    if (const std::string replaced = NoteGivenValues(record, line, values); !replaced.empty())
      BoogieAndTerminal("Warning: " + replaced + (InForceNoted.empty() ? "" : "; " + InForceNoted));
  for (const std::string& replaced : NoteSharedSettings(name, line, values)) BoogieAndTerminal("Warning: " + replaced);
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

int DataSetLine() { return TextLineAt(CurrentControlFile, DataSetStart); }

// The rest of the line up to the first word that is not numbers alone (that
// word included), the position kept: only so far, since a line of many data
// sets ("W 6 1 1W 6 1 1…") would otherwise be read again at each of them.
std::string NumbersAhead() {
  FILE* f = CurrentControlFile;
  const long at = f ? std::ftell(f) : -1;
  if (at < 0) return "";
  std::string rest;
  for (int c = std::fgetc(f); c != EOF && c != '\n';) {
    if (std::isspace(c)) {
      rest.push_back((char)c);
      c = std::fgetc(f);
      continue;
    }
    std::string word;
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f)) word.push_back((char)c);
    rest += word;
    const char* p = word.c_str();
    for (double v; *p && ParseStrictReal(p, v) == NumberRead::Ok;) {
    }
    if (*p) break;
  }
  std::fseek(f, at, SEEK_SET);
  return rest;
}

int NumbersLeftOnLine() {
  const std::string rest = NumbersAhead();
  int n = 0;
  const char* p = rest.c_str();
  for (double v; ParseStrictReal(p, v) == NumberRead::Ok;) ++n;
  return n;
}

// ------------------------------------------------------- the values read --

int ValuesRead() { return (int)ValuesSeen.size(); }

std::string ValueText(int k, double v) {
  if (k >= 1 && k <= ValuesRead())
    return Trim(ControlSpan(ValuesSeen[(size_t)k - 1].from, ValuesSeen[(size_t)k - 1].to));
  return "none (" + NumberText(v) + " as before)";
}

int ValueLine(int k) {
  if (k < 1 || k > ValuesRead()) return DataSetLine();
  const ValuePlace& p = ValuesSeen[(size_t)k - 1];
  const std::string text = ControlSpan(p.from, p.to);
  const size_t lead = text.find_first_not_of(" \t\n\v\f\r");
  return TextLineAt(CurrentControlFile, p.from + (long)(lead == std::string::npos ? 0 : lead));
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
