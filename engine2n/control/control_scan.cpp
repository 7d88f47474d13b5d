#include "control/control_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "model/boogie.h"
#include "model/input_files.h"
#include "model/input_streams.h"
#include "model/memory_limit.h"
#include "model/runstate.h"
#include "model/special_file.h"
#include "model/strict_number.h"

namespace telvo {

FILE* CurrentControlFile = nullptr;  // set by kread for the running pass

namespace {

// A text being read.  The file is read as the reader goes, a piece at a
// time, so that a reader that stops early (a refusal of text after the last
// record) never reads a long tail; what has been read is kept, for the line
// of a note or refusal.  CRLF line ends become LF and a leading byte-order
// mark is dropped as the pieces come in.
struct TextCookie {
  std::string path;
  int fd = -1;
  bool whole = false;    // the file's end has been read
  bool pendingCr = false;  // a CR at the end of the last piece
  bool started = false;
  std::string data;
  size_t pos = 0;
  // The last line asked for: a reader that asks at rising places (a note per
  // data set) counts every line end once.
  size_t linePos = 0;
  int line = 1;
};

// The open text streams and their texts, for the line of a note or refusal.
std::mutex OpenTextsLock;
std::map<TextCookie*, FILE*> OpenTexts;

[[noreturn]] void RefuseTooLarge(const char* path, long long size, long long room) {
  FatalStop(1, "Error reading %s file: '%s' holds %lld bytes, more than the %lld bytes of memory left to read it\n",
            path, path, size, room);
}

// Reads the next piece of the file into the text; false at its end.  A read
// that fails is no end of the file: the first (at the open) returns with
// errno set, any later one stops with the reason.  That stop comes inside the
// stream's read: the engine ends there; a desktop reader command takes it
// back through the C library's frames, which glibc builds to be unwound (as
// for a thread's cancellation).
bool ReadPiece(TextCookie& t) {
  if (t.whole) return false;
  char buf[65536];
  ssize_t n;
  do n = ::read(t.fd, buf, sizeof buf);
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    if (!t.started) return false;
    FatalStop(1, "Error reading %s file: cannot read '%s' (%s)\n", t.path.c_str(), t.path.c_str(),
              std::strerror(errno));
  }
  size_t from = 0;
  // A byte-order mark says UTF-8; the text reads the same without it.
  if (!t.started && n >= 3 && std::memcmp(buf, "\xef\xbb\xbf", 3) == 0) from = 3;
  t.started = true;
  try {
    if (n == 0) {
      t.whole = true;
      if (t.pendingCr) t.data.push_back('\r');
      t.pendingCr = false;
      return false;
    }
    // A CR right before an LF is part of a CRLF line end and is dropped.
    for (size_t r = from; r < (size_t)n; ++r) {
      if (t.pendingCr && buf[r] != '\n') t.data.push_back('\r');
      t.pendingCr = buf[r] == '\r';
      if (!t.pendingCr) t.data.push_back(buf[r]);
    }
  } catch (const std::bad_alloc&) {
    // The file grew beyond the room it was given at the open.
    RefuseTooLarge(t.path.c_str(), (long long)t.data.size() + n, (long long)MemoryForReadingBytes());
  }
  return true;
}

// Reads until the text holds `size` bytes or the file has ended.
void ReadUpTo(TextCookie& t, size_t size) {
  while (t.data.size() < size && ReadPiece(t)) {
  }
}

void ReadWhole(TextCookie& t) { ReadUpTo(t, (size_t)-1); }

ssize_t CookieRead(void* c, char* buf, size_t size) {
  auto* t = static_cast<TextCookie*>(c);
  ReadUpTo(*t, t->pos + 1);
  size_t n = std::min(size, t->data.size() - t->pos);
  std::memcpy(buf, t->data.data() + t->pos, n);
  t->pos += n;
  return (ssize_t)n;
}

// Makes ftell work, and with it the line of the reading position.
int CookieSeek(void* c, off64_t* offset, int whence) {
  auto* t = static_cast<TextCookie*>(c);
  if (whence == SEEK_END) ReadWhole(*t);
  const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (off64_t)t->pos : (off64_t)t->data.size();
  const off64_t to = base + *offset;
  if (to >= 0) ReadUpTo(*t, (size_t)to);
  if (to < 0 || to > (off64_t)t->data.size()) return -1;
  t->pos = (size_t)to;
  *offset = to;
  return 0;
}

int CookieClose(void* c) {
  auto* t = static_cast<TextCookie*>(c);
  NoteFileBeingRead(nullptr, 0);
  NoteInputStreamClosed(t);
  {
    std::lock_guard<std::mutex> g(OpenTextsLock);
    OpenTexts.erase(t);
  }
  if (t->fd >= 0) ::close(t->fd);
  delete t;
  return 0;
}

// The text of a stream that OpenTextForReading opened; null for any other.
// The caller holds OpenTextsLock.
TextCookie* TextOf(FILE* f) {
  for (const auto& [text, stream] : OpenTexts)
    if (stream == f) return text;
  return nullptr;
}

// Why this thread's last OpenTextForReading returned null.
thread_local int InputError = 0;
thread_local bool InputNameAbsent = false;
thread_local std::string InputPath;
thread_local char InputReason[320];

FILE* Unread(const char* path, int error) {
  InputError = error;
  // Only a name that is not there at all is a missing input: a link that
  // leads nowhere, or to itself, is one the user made and meant.
  struct stat st;
  InputNameAbsent = (error == ENOENT || error == ENOTDIR) && ::lstat(path, &st) != 0 &&
                    (errno == ENOENT || errno == ENOTDIR);
  errno = error;
  return nullptr;
}
}  // namespace

void RefuseUnlessRegularInput(const char* path) {
  if (const char* kind = NotRegularFile(path))
    FatalStop(1, "Error reading %s file: '%s' is %s, not a regular file\n", path, path, kind);
}

FILE* OpenTextForReading(const char* path) {
  // A FIFO would hang the read and a device be read without end: neither is
  // opened.  /dev/null reads as an empty file.
  RefuseUnlessRegularInput(path);
  InputPath = path;
  auto cookie = std::make_unique<TextCookie>();
  cookie->path = path;
  // The stream closes the descriptor; until it is made, this does.
  struct Descriptor {
    TextCookie* t;
    ~Descriptor() {
      if (t && t->fd >= 0) ::close(t->fd);
    }
  } in{cookie.get()};
  cookie->fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (cookie->fd < 0) return Unread(path, errno);
  struct stat st;
  if (::fstat(cookie->fd, &st) != 0) return Unread(path, errno);
  if (const char* kind = NotRegularFile(st))
    FatalStop(1, "Error reading %s file: '%s' is %s, not a regular file\n", path, path, kind);
  // The whole text may be held while it is read: a file larger than the
  // memory left is refused before any of it is, naming its size.
  const long long room = (long long)MemoryForReadingBytes();
  if ((long long)st.st_size > room) RefuseTooLarge(path, (long long)st.st_size, room);
  NoteFileBeingRead(path, (std::int64_t)st.st_size);
  try {
    cookie->data.reserve((size_t)st.st_size);
  } catch (const std::bad_alloc&) {
    RefuseTooLarge(path, (long long)st.st_size, room);
  }
  // The first piece is read here: a file that cannot be read at all is
  // refused as one that cannot be opened.
  errno = 0;
  if (!ReadPiece(*cookie) && !cookie->whole) {
    const int error = errno != 0 ? errno : EIO;
    NoteFileBeingRead(nullptr, 0);
    return Unread(path, error);
  }
  cookie_io_functions_t io{CookieRead, nullptr, CookieSeek, CookieClose};
  FILE* s = fopencookie(cookie.get(), "r", io);
  if (!s) {
    const int error = errno;
    NoteFileBeingRead(nullptr, 0);
    return Unread(path, error);
  }
  in.t = nullptr;
  NoteInputFile(path);
  NoteInputStreamOpened(s, cookie.get());
  std::lock_guard<std::mutex> g(OpenTextsLock);
  OpenTexts[cookie.get()] = s;
  cookie.release();
  return s;
}

bool InputAbsent() { return InputNameAbsent; }

const char* InputOpenFailure() {
  if (InputError == ENOENT && !InputNameAbsent) {
    // A link that leads to no file: the system's "No such file or
    // directory" would not say which.
    char to[256];
    const ssize_t got = ::readlink(InputPath.c_str(), to, sizeof to - 1);
    if (got > 0) {
      to[got] = '\0';
      std::snprintf(InputReason, sizeof InputReason, "a link to '%s', which does not exist", to);
      return InputReason;
    }
  }
  return std::strerror(InputError);
}

std::string UnopenedInputText(const char* path) {
  return std::string("Error reading ") + path + " file: cannot open file '" + path + "' (" + InputOpenFailure() + ")";
}

bool ReportUnopenedInput(const char* path) {
  if (InputAbsent()) return false;
  ReportRefusal(UnopenedInputText(path));
  return true;
}

FILE* OpenInputIfThere(const char* path, int code) {
  FILE* f = OpenTextForReading(path);
  if (!f && !InputAbsent()) FatalStop(code, "%s\n", UnopenedInputText(path).c_str());
  return f;
}

int TextLineAt(FILE* f, long at) {
  if (f && at < 0) at = std::ftell(f);
  if (!f || at < 0) return 0;
  std::lock_guard<std::mutex> g(OpenTextsLock);
  TextCookie* text = TextOf(f);
  if (!text) return 0;
  const size_t end = std::min((size_t)at, text->data.size());
  if (end < text->linePos) {
    text->linePos = 0;
    text->line = 1;
  }
  const auto from = text->data.begin() + (std::ptrdiff_t)text->linePos;
  text->line += (int)std::count(from, text->data.begin() + (std::ptrdiff_t)end, '\n');
  text->linePos = end;
  return text->line;
}

int TextEndLine(FILE* f) {
  std::lock_guard<std::mutex> g(OpenTextsLock);
  TextCookie* text = TextOf(f);
  if (!text) return 0;
  ReadWhole(*text);
  const std::string& d = text->data;
  const int ends = (int)std::count(d.begin(), d.end(), '\n');
  return std::max(1, !d.empty() && d.back() != '\n' ? ends + 1 : ends);
}

bool TextEndsInsideLine(FILE* f) {
  std::lock_guard<std::mutex> g(OpenTextsLock);
  TextCookie* text = TextOf(f);
  if (!text) return false;
  ReadWhole(*text);
  return !text->data.empty() && text->data.back() != '\n';
}

std::string BadNumberPlace(FILE* f) { return "line " + std::to_string(TextLineAt(f)) + ": " + LastBadNumberText(); }

void ReportRefusal(const std::string& text) {
  SetMessageText("%s", text.c_str());
  BoogiePrintf("%s\n", text.c_str());
}

FILE* ControlFile() { return CurrentControlFile; }

int ControlGetc() { return CurrentControlFile ? std::fgetc(CurrentControlFile) : EOF; }

int ControlTextGetc() {
  const int c = ControlGetc();
  return c == '\t' || c == '\v' || c == '\f' ? ' ' : c;
}

std::string NotTextReason(FILE* f) {
  std::lock_guard<std::mutex> g(OpenTextsLock);
  TextCookie* text = TextOf(f);
  if (!text) return "";
  ReadWhole(*text);
  const std::string& d = text->data;
  if (d.size() >= 2 && ((d[0] == '\xff' && d[1] == '\xfe') || (d[0] == '\xfe' && d[1] == '\xff'))) return "UTF-16";
  int line = 1;
  for (const char ch : d) {
    const unsigned char c = (unsigned char)ch;
    if (c == '\n') ++line;
    // Ctrl-Z ends the text of old DOS files.
    if (c >= 32 || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x1a) continue;
    char reason[64];
    std::snprintf(reason, sizeof reason, "byte 0x%02x on line %d", c, line);
    return reason;
  }
  return "";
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

// The text of the control file from `from` to `to`.
std::string ControlSpan(long from, long to) {
  std::lock_guard<std::mutex> g(OpenTextsLock);
  const TextCookie* text = TextOf(CurrentControlFile);
  if (!text) return {};
  const size_t a = std::min((size_t)std::max(from, 0L), text->data.size());
  const size_t b = std::min((size_t)std::max(to, 0L), text->data.size());
  return a < b ? text->data.substr(a, b - a) : std::string();
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\n\v\f\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\n\v\f\r") - a + 1);
}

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

// Whether the word at a value's place after the first one is a mistyped
// value rather than the end of the data set's values: anything but a word
// of letters on the line of the value before ("(60)", "#60", "=", "-", a
// character that is not ASCII, "x1.0"); the next data set ("W6") and a word
// on a later line are not.
bool MistypedValue(int c, const std::string& word) {
  if (c == EOF) return false;
  if (!ValuesSeen.empty() &&
      ControlSpan(ValuesSeen.back().to, std::ftell(CurrentControlFile)).find('\n') != std::string::npos)
    return false;
  if (!IsAsciiLetter(c)) return true;
  if (std::strchr(DataSetLetters, c) && word.size() > 1 && (std::isdigit((unsigned char)word[1]) || word[1] == '-'))
    return false;
  return word.find_first_of("0123456789") != std::string::npos;
}

// A value's place held no number: the first value of a data set must be
// one, a later place may end the values (see MistypedValue).
void CheckValuePlace(bool integer) {
  FILE* f = CurrentControlFile;
  const int c = std::fgetc(f);
  if (c != EOF) std::ungetc(c, f);
  const bool first = FirstValueNeeded && ValuesSeen.empty();
  if (!first && !MistypedValue(c, WordAhead(false))) return;
  const char* expected = integer ? "an integer" : "a number";
  if (c == EOF) {
    BadValue = {true, Text("line %d: %s expected, found the end of the file", DataSetLine(), expected)};
    return;
  }
  const int line = TextLineAt(f);
  BadValue = {true, Text("line %d: %s expected, found %s", line, expected, Quoted(WordAhead(true)).c_str())};
}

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
    const bool number = kind == 'd' || kind == 'f' || kind == 'e' || kind == 'g';
    if (kind == 'd')
      got = ScanPiece(f, &stop, piece.c_str(), va_arg(ap, int*));
    else if (number)
      got = ScanPiece(f, &stop, piece.c_str(), va_arg(ap, double*));
    else if (kind == 'c' || kind == 's')
      got = ScanPiece(f, &stop, piece.c_str(), va_arg(ap, char*));
    else
      break;
    if (stop == NumberRead::Bad) {
      BadValue = {true, BadNumberPlace(f)};
      break;
    }
    if (got != 1) {
      if (number) CheckValuePlace(kind == 'd');
      break;
    }
    if (number) ValuesSeen.push_back({before, std::ftell(f)});
    ++stored;
  }
  return stored;
}

}  // namespace

std::string Text(const char* fmt, ...) {
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

std::string CountText(int expected, int got) {
  const int found = ValuesRead(), total = found - got + expected;
  std::string text = total == 1 ? "a value expected, found none" : Text("%d values expected, found %d", total, found);
  FILE* f = CurrentControlFile;
  if (!f || ValuesSeen.empty()) return text;
  const std::string between = ControlSpan(ValuesSeen.back().to, std::ftell(f));
  const std::string word = WordAhead(false);
  if (!word.empty() && between.find('\n') == std::string::npos) text += ", then " + Quoted(word);
  return text;
}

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
  ValuesSeen.clear();
  FirstValueNeeded = firstValueNeeded;
  DataSetStart = CurrentControlFile ? std::ftell(CurrentControlFile) : -1;
}

void WarnUnknownDataSet(char letter, int number) {
  BoogiePrintf("Unknown data set %c %d in control, line %d, ignored\n", letter, number,
               TextLineAt(CurrentControlFile, DataSetStart));
}

bool BadValuePending() { return BadValue.pending; }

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

void RefuseDataSet(const std::string& message, const std::string& what, int code, int line) {
  // A setting that no data set of the file gave (0) has no line to name.
  if (line <= 0) line = DataSetLine();
  const std::string place = BadValue.pending ? BadValue.place : line > 0 ? Text("line %d: ", line) + what : what;
  const size_t cut = std::min(message.find('\n'), message.size());
  const std::string rest = cut < message.size() ? message.substr(cut) : "\n";
  FatalStop(code, "%s", (message.substr(0, cut) + ", " + place + rest).c_str());
}

void DataSetFailAt(const std::string& message, const char* fmt, ...) {
  char what[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(what, sizeof what, fmt, ap);
  va_end(ap);
  RefuseDataSet(message, what);
}

void RefuseBadValue(const std::string& message, int code) { RefuseDataSet(message, "", code); }

int DataSetLine() { return TextLineAt(CurrentControlFile, DataSetStart); }

std::string OfLine(int line) { return line > 0 ? Text(" of line %d", line) : ""; }

int NumbersLeftOnLine() {
  FILE* f = CurrentControlFile;
  const long at = f ? std::ftell(f) : -1;
  if (at < 0) return 0;
  std::string rest;
  for (int c; (c = std::fgetc(f)) != EOF && c != '\n';) rest.push_back((char)c);
  std::fseek(f, at, SEEK_SET);
  int n = 0;
  const char* p = rest.c_str();
  for (double v; ParseStrictReal(p, v) == NumberRead::Ok;) ++n;
  return n;
}

// ------------------------------------------------------------- the ranges --

bool InRange(double v, Range r) {
  const bool lo = r.loOpen ? v > r.lo : v >= r.lo;
  const bool hi = r.hiOpen ? v < r.hi : v <= r.hi;
  return lo && hi;
}

std::string NumberText(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e6) return Text("%.0f", v);
  std::string s;
  for (int digits = 1; digits <= 17; ++digits) {
    s = Text("%.*g", digits, v);
    if (std::strtod(s.c_str(), nullptr) == v) break;
  }
  // 1e+07 reads 1e7, 1e-05 reads 1e-5.
  const size_t e = s.find('e');
  if (e == std::string::npos) return s;
  std::string exponent = s.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  return s.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

std::string RangeText(Range r) {
  const bool lo = r.lo > -kUnbounded, hi = r.hi < kUnbounded;
  const std::string a = NumberText(r.lo), b = NumberText(r.hi);
  if (lo && hi) {
    if (r.loOpen && r.hiOpen) return "between " + a + " and " + b + ", both excluded";
    if (!r.loOpen && !r.hiOpen) return "from " + a + " to " + b;
    return (r.loOpen ? "above " : "not below ") + a + " and " + (r.hiOpen ? "below " : "not above ") + b;
  }
  if (lo) return (r.loOpen ? "above " : "not below ") + a;
  if (hi) return (r.hiOpen ? "below " : "not above ") + b;
  return "a number";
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

void RefuseValue(const std::string& message, int k, double v, const std::string& expected) {
  RefuseDataSet(message, expected + " expected, found " + ValueText(k > 0 ? k : 1, v), 1, ValueLine(k > 0 ? k : 1));
}

void CheckValue(const std::string& message, int k, double v, Range r, const char* name) {
  if (InRange(v, r)) return;
  const std::string label = name ? name : k > 0 ? "value " + std::to_string(k) : "a value";
  RefuseValue(message, k, v, label + " " + RangeText(r));
}

void RefuseTableFull(const std::string& message, const char* records, int most, int code) {
  RefuseDataSet(message, Text("at most %d %s expected, found %d", most, records, most + 1), code);
}

void CheckOrder(const std::string& message, int kLow, double low, int kHigh, double high) {
  if (!(high >= low))
    RefuseValue(message, kHigh, high, Text("value %d not below value %d (%s)", kHigh, kLow, NumberText(low).c_str()));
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

// The value just read is named by its place unless it is the first.
int ScanIntIn(Range r, const std::string& message) {
  const int n = ScanInt(message);
  CheckValue(message, ValuesRead() > 1 ? ValuesRead() : 0, n, r);
  return n;
}

double ScanRealIn(Range r, const std::string& message) {
  const double x = ScanReal(message);
  CheckValue(message, ValuesRead() > 1 ? ValuesRead() : 0, x, r);
  return x;
}

std::string FMessage(int n) { return Text("Error for F %d in control", n); }

void NeedValues(int got, int k, int n) {
  if (got < k) RefuseDataSet(FMessage(n), CountText(k, got));
}

void CheckF(int n, int k, double v, Range r) {
  if (!InRange(v, r)) CheckValue(FMessage(n), k, v, r);
}

void ScanIntF(int n, int& setting, Range r) {
  ScanControl("%d", &setting);
  CheckF(n, 0, setting, r);
}

void ScanRealF(int n, double& setting, Range r) {
  ScanControl("%lf", &setting);
  CheckF(n, 0, setting, r);
}

void ScanCountedIntF(int n, int& setting, Range r) {
  NeedValues(ScanControl("%d", &setting), 1, n);
  CheckF(n, 0, setting, r);
}

void ScanCountedRealF(int n, double& setting, Range r) {
  NeedValues(ScanControl("%lf", &setting), 1, n);
  CheckF(n, 0, setting, r);
}

bool IsPrintable(int c) { return c >= 32 && c <= 126; }

}  // namespace telvo
