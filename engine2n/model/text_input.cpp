#include "model/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "model/boogie.h"
#include "model/input_files.h"
#include "model/memory_limit.h"
#include "model/runstate.h"
#include "model/special_file.h"
#include "model/strict_number.h"

namespace telvo {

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
  // Who opened it, and its place among the opens: a taken-back stop closes
  // what its read left open (CloseInputStreamsSince).
  std::thread::id opener = std::this_thread::get_id();
  unsigned long long serial = 0;
};

// The open text streams and their texts, for the line of a note or refusal.
std::mutex OpenTextsLock;
std::map<TextCookie*, FILE*> OpenTexts;
unsigned long long LastSerial = 0;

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

bool ReadableAhead(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && !NotRegularFile(st) && (long long)st.st_size <= (long long)MemoryForReadingBytes();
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
  std::lock_guard<std::mutex> g(OpenTextsLock);
  cookie->serial = ++LastSerial;
  OpenTexts[cookie.get()] = s;
  cookie.release();
  return s;
}

bool InputAbsent() { return InputNameAbsent; }

unsigned long long InputStreamMark() {
  std::lock_guard<std::mutex> g(OpenTextsLock);
  return LastSerial;
}

void CloseInputStreamsSince(unsigned long long mark) {
  std::vector<FILE*> left;
  {
    std::lock_guard<std::mutex> g(OpenTextsLock);
    for (const auto& [text, stream] : OpenTexts)
      if (text->serial > mark && text->opener == std::this_thread::get_id()) left.push_back(stream);
  }
  // Outside the lock: each close takes its text out of the list.
  for (FILE* f : left) std::fclose(f);
}

int OpenInputStreamCount() {
  std::lock_guard<std::mutex> g(OpenTextsLock);
  return (int)OpenTexts.size();
}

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

void ReportRefusal(const std::string& text) {
  SetMessageText("%s", text.c_str());
  BoogiePrintf("%s\n", text.c_str());
}

std::string TextSpan(FILE* f, long from, long to) {
  std::lock_guard<std::mutex> g(OpenTextsLock);
  const TextCookie* text = TextOf(f);
  if (!text) return {};
  const size_t a = std::min((size_t)std::max(from, 0L), text->data.size());
  const size_t b = std::min((size_t)std::max(to, 0L), text->data.size());
  return a < b ? text->data.substr(a, b - a) : std::string();
}

}  // namespace telvo
