#include "model/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "model/boogie.h"
#include "model/input_files.h"
#include "model/output_names.h"
#include "model/runstate.h"
#include "model/special_file.h"
#include "model/stop_signals.h"

namespace telvo {

namespace {

// The innermost ReturnOnWriteFailure of this thread, or null.
thread_local ReturnOnWriteFailure* Innermost = nullptr;
std::atomic<unsigned> TempNumber{0};

// Why this thread's last open failed: the system's error, or what the name
// is when it is not a regular file.
thread_local int OpenError = 0;
thread_local const char* OpenKind = nullptr;
thread_local std::string OpenInput;  // why an output would have replaced an input
thread_local char OpenReason[64];

FILE* Unopened(int error, const char* kind = nullptr) {
  OpenError = error;
  OpenKind = kind;
  OpenInput.clear();
  errno = error != 0 ? error : EINVAL;
  return nullptr;
}

// An output whose write would change what an input of another kind holds
// (a link `result` to `unstruc`) is refused before anything is written: the
// input stays as it was.
bool RefusedAsInput(const char* name, OutputWrite how) {
  std::string why = OutputOverInput(name, how);
  if (why.empty()) return false;
  Unopened(EEXIST);
  OpenInput = std::move(why);
  return true;
}

// Why a file that exists cannot take an output, as Unopened() keeps it; null
// when it can.  A folder is the system's own "Is a directory"; a FIFO would
// hang the run until a reader came, a device would take the data: only
// /dev/null, an output thrown away, is written as it is.
bool RefusedInPlace(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) {
    Unopened(EISDIR);
    return true;
  }
  if (const char* kind = NotRegularFile(st)) {
    Unopened(0, kind);
    return true;
  }
  return false;
}

// The temporaries being written, for a stop that ends the process meanwhile.
// A temporary is made and entered here in one step, so that none escapes a
// stop; after the stop removed them (`Closed`) none is made.
std::mutex UnfinishedLock;
std::vector<std::string> Unfinished;
bool Closed = false;

void Untrack(const std::string& temp) {
  std::lock_guard<std::mutex> g(UnfinishedLock);
  auto at = std::find(Unfinished.begin(), Unfinished.end(), temp);
  if (at != Unfinished.end()) Unfinished.erase(at);
}

// Makes the temporary of `target` and enters it; -1 (errno set) when it
// cannot be made.  A name that is taken (a leftover, a file of the same
// name) is no failure: the next number is tried.
int CreateTemporary(const std::string& target, std::string& temp) {
  const long pid = (long)getpid();
  for (int tries = 0; tries < 1000; ++tries) {
    temp = TemporaryName(target, pid, TempNumber++);
    std::unique_lock<std::mutex> g(UnfinishedLock);
    if (InterruptingSignal() > 0) {
      g.unlock();
      WaitIfInterrupted();
      g.lock();
    }
    if (Closed) {
      errno = ECANCELED;
      return -1;
    }
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      Unfinished.push_back(temp);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// The new file takes the old one's owner, group and permissions.  What it
// cannot take is returned as the warning that `boogie` gets when the new file
// replaces the old one: a user may give a file only to himself and to his
// own groups (root to anyone); and a file with several names (hard links)
// is replaced under this name only.
std::string KeepOwnerAndMode(int fd, const struct stat& old, const char* name) {
  std::string lost;
  struct stat now;
  if (fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0) {
    const int error = errno;
    // The group alone may still be given (a member of a shared group).
    (void)fchown(fd, (uid_t)-1, old.st_gid);
    if (fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "Warning: '%s' belonged to user %u, group %u; the new file belongs to user %u, group %u (%s)\n",
                    name, (unsigned)old.st_uid, (unsigned)old.st_gid, (unsigned)now.st_uid, (unsigned)now.st_gid,
                    std::strerror(error));
      lost += text;
    }
  }
  // After the owner: a change of owner clears the set-id bits.
  (void)fchmod(fd, old.st_mode & 07777);
  if (old.st_nlink > 1) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Warning: '%s' had %lu names (hard links): the new file has this name only, the others keep the "
                  "old contents\n",
                  name, (unsigned long)old.st_nlink);
    lost += text;
  }
  return lost;
}

// After a rename the folder holds the new entry only once the folder itself
// is on the disk.  The file is in place already: a folder that cannot be
// synced (some file systems refuse) changes nothing the user could mend.
void SyncFolderOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// Linux gives the process numbers below kernel.pid_max, which is at most
// PID_MAX_LIMIT, 4194304 on a 64-bit system: a larger number is no
// process's.
constexpr long kLargestProcessNumber = 4194304;

// The mark that only this writer's temporaries carry, after the two numbers.
// Numbers alone cannot tell a killed run's temporary from a copy the user
// named by a date (`result.tmp-2024-12`): the sweep takes only a name that
// ends in this.
constexpr char kTemporaryTag[] = ".telvo2";

// How a name in the folder reads to the sweep.
enum class TemporaryForm { None, Ours, Older };

// NAME.tmp-<digits>-<digits> followed by the tag (Ours), as TemporaryName
// makes them, or without it (Older: the form engines before the tag gave
// their temporaries, and the form of many a dated copy).  The numbers are
// written without leading zeros, the first a process's number; the name of
// the file and that number are given back.  `unstruc.tmp-20240101-1` and
// `result.tmp-2024-06` are of neither form.
TemporaryForm SplitTemporaryName(const char* name, std::string& target, long& pid) {
  const char* at = std::strstr(name, ".tmp-");
  if (!at || at == name) return TemporaryForm::None;
  for (const char* next; (next = std::strstr(at + 1, ".tmp-"));) at = next;
  const char* p = at + 5;
  const char* digits = p;
  while (*p >= '0' && *p <= '9') ++p;
  if (p == digits || *p != '-' || *digits == '0' || p - digits > 7) return TemporaryForm::None;
  pid = std::strtol(digits, nullptr, 10);
  if (pid > kLargestProcessNumber) return TemporaryForm::None;
  digits = ++p;
  while (*p >= '0' && *p <= '9') ++p;
  if (p == digits || (*digits == '0' && p - digits > 1)) return TemporaryForm::None;
  TemporaryForm form = TemporaryForm::None;
  if (std::strcmp(p, kTemporaryTag) == 0)
    form = TemporaryForm::Ours;
  else if (*p == '\0')
    form = TemporaryForm::Older;
  if (form != TemporaryForm::None) target.assign(name, (size_t)(at - name));
  return form;
}

// A process of that number runs (the desktop program writing a file while it
// holds no computation): its temporary is still being written.  Our own
// number is a killed run's of an earlier process-id namespace.
bool ProcessRuns(long pid) {
  if (pid <= 0 || pid == (long)getpid()) return false;
  return kill((pid_t)pid, 0) == 0 || errno == EPERM;
}

// The stream writes through these, so that the reason of the first write
// that fails is kept (the stream itself keeps only that one failed).  The
// stream takes a short write for a failure: the rest is written here.
ssize_t CookieWrite(void* cookie, const char* data, size_t size) {
  auto* out = static_cast<OutputFile*>(cookie);
  size_t done = 0;
  while (done < size) {
    const ssize_t written = ::write(out->fd, data + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (out->error == 0) out->error = written < 0 ? errno : EIO;
      return -1;
    }
    done += (size_t)written;
  }
  return (ssize_t)size;
}

int CookieClose(void* cookie) {
  auto* out = static_cast<OutputFile*>(cookie);
  const int r = ::close(out->fd);
  if (r != 0 && out->error == 0) out->error = errno;
  out->fd = -1;
  return r;
}

FILE* Attach(OutputFile& out, int fd, const char* name, std::string target, std::string temp) {
  out.fd = fd;
  out.error = 0;
  FILE* f = fopencookie(&out, "w", cookie_io_functions_t{nullptr, CookieWrite, nullptr, CookieClose});
  if (!f) {
    const int error = errno;
    ::close(fd);
    out.fd = -1;
    if (!temp.empty()) {
      unlink(temp.c_str());
      Untrack(temp);
    }
    return Unopened(error);
  }
  out.f = f;
  out.name = name;
  out.target = std::move(target);
  out.temp = std::move(temp);
  return f;
}

void Forget(OutputFile& out) {
  if (!out.temp.empty()) Untrack(out.temp);
  out.f = nullptr;
  out.name.clear();
  out.target.clear();
  out.temp.clear();
  out.lost.clear();
}

}  // namespace

ReturnOnWriteFailure::ReturnOnWriteFailure() : outer_(Innermost) { Innermost = this; }
ReturnOnWriteFailure::~ReturnOnWriteFailure() { Innermost = outer_; }

OutputFile::~OutputFile() { DiscardOutput(*this); }

std::string TemporaryName(const std::string& target, long pid, unsigned n) {
  const std::string suffix = ".tmp-" + std::to_string(pid) + "-" + std::to_string(n) + kTemporaryTag;
  const size_t slash = target.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t room = NAME_MAX - suffix.size();
  std::string name = target;
  if (name.size() - base > room) name.resize(base + room);
  return name + suffix;
}

const char* OutputOpenFailure() {
  if (!OpenInput.empty()) return OpenInput.c_str();
  if (!OpenKind) return std::strerror(OpenError);
  std::snprintf(OpenReason, sizeof OpenReason, "%s, not a regular file", OpenKind);
  return OpenReason;
}

FILE* OpenOutput(OutputFile& out, const char* name) {
  CheckOutputName(name);
  DiscardOutput(out);
  std::string target = FileBehindName(name);
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if ((exists && RefusedInPlace(old)) || RefusedAsInput(name, OutputWrite::Replaced)) return nullptr;
  // A file the user may not write is not replaced behind his back.
  if (exists && access(target.c_str(), W_OK) != 0) return Unopened(errno);
  if (exists && !S_ISREG(old.st_mode)) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    return fd < 0 ? Unopened(errno) : Attach(out, fd, name, std::move(target), "");
  }
  std::string temp;
  const int fd = CreateTemporary(target, temp);
  if (fd < 0) return Unopened(errno);
  std::string lost = exists ? KeepOwnerAndMode(fd, old, name) : "";
  FILE* f = Attach(out, fd, name, std::move(target), std::move(temp));
  if (f) out.lost = std::move(lost);
  return f;
}

FILE* OpenAppended(OutputFile& out, const char* name, bool fresh) {
  DiscardOutput(out);
  struct stat st;
  if ((stat(name, &st) == 0 && RefusedInPlace(st)) || RefusedAsInput(name, OutputWrite::InPlace)) return nullptr;
  // Not blocking on a FIFO made in the meantime: it is found below.
  const int fd = open(name, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (fresh ? O_TRUNC : O_APPEND), 0666);
  if (fd < 0) return Unopened(errno);
  if (fstat(fd, &st) == 0 && RefusedInPlace(st)) {
    ::close(fd);
    return nullptr;
  }
  (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Attach(out, fd, name, name, "");
}

void DiscardOutput(OutputFile& out) {
  if (!out.f) return;
  std::fclose(out.f);
  if (!out.temp.empty()) unlink(out.temp.c_str());
  Forget(out);
}

bool CloseOutput(OutputFile& out) {
  if (!out.f) return true;
  // A stream that failed a write may already have dropped its buffer: its
  // flag, and the reason kept, tell.
  const bool failed = std::ferror(out.f) != 0;
  const bool flushed = std::fflush(out.f) == 0;
  // On the disk before it takes the old file's name: after a power cut the
  // name holds the old file or the new one, whole.
  int synced = 0;
  if (!failed && flushed && !out.temp.empty() && fsync(out.fd) != 0) synced = errno;
  std::fclose(out.f);
  out.f = nullptr;
  int error = out.error != 0 ? out.error : failed || !flushed ? EIO : synced;
  if (error == 0 && !out.temp.empty()) {
    if (std::rename(out.temp.c_str(), out.target.c_str()) != 0)
      error = errno;
    else
      SyncFolderOf(out.target);
  }
  const std::string name = out.name, lost = out.lost;
  const bool replaced = error == 0 && !out.temp.empty();
  if (error != 0 && !out.temp.empty()) unlink(out.temp.c_str());
  Forget(out);
  if (error == 0 && !lost.empty()) BoogiePrintf("%s", lost.c_str());
  if (replaced && OutputReplacedRoutine) OutputReplacedRoutine(name);
  return error == 0 || WriteFailed(name.c_str(), error);
}

bool ReturningOnWriteFailure() { return Innermost != nullptr; }

void NoteReturnedWriteFailure(const std::string& text) {
  if (Innermost && Innermost->failure_.empty()) Innermost->failure_ = text;
}

bool WriteFailed(const char* name, int error) {
  SetMessageText("cannot write file '%s': %s", name, std::strerror(error));
  if (!Innermost) FatalStop(-3, "cannot write file '%s': %s\n", name, std::strerror(error));
  NoteReturnedWriteFailure(std::string("cannot write file '") + name + "': " + std::strerror(error));
  // The log that failed does not take the report.
  if (std::strcmp(name, "boogie") != 0) BoogiePrintf("cannot write file '%s': %s\n", name, std::strerror(error));
  return false;
}

void RemoveUnfinishedOutputs() {
  std::lock_guard<std::mutex> g(UnfinishedLock);
  for (const std::string& temp : Unfinished) unlink(temp.c_str());
  Unfinished.clear();
#ifndef TELVO_FUZZ
  // The process ends: a writer still at work makes no new temporary.  (A
  // fuzz build goes on after a stop.)
  Closed = true;
#endif
}

void TellFolderNotSwept(int error) {
  BoogieTellAtStart(std::string("Warning: the case folder cannot be read (") + std::strerror(error) +
                    "): temporaries that a killed run left there are not looked for\n");
}

void RemoveLeftoverTemporaries() {
  std::vector<std::string> told;
  int unread = 0;
  {
    std::lock_guard<std::mutex> g(UnfinishedLock);
    DIR* folder = opendir(".");
    if (!folder) unread = errno;
    while (const dirent* e = folder ? readdir(folder) : nullptr) {
      std::string target;
      long pid = 0;
      const TemporaryForm form = SplitTemporaryName(e->d_name, target, pid);
      if (form == TemporaryForm::None || !IsSweptOutputName(target)) continue;
      // This process's own, being written (entered by the name as made in
      // the working folder).
      if (std::find(Unfinished.begin(), Unfinished.end(), e->d_name) != Unfinished.end()) continue;
      if (ProcessRuns(pid)) continue;
      struct stat st;
      if (fstatat(dirfd(folder), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
      char line[NAME_MAX + 256];
      if (form == TemporaryForm::Older) {
        // An older engine's temporary, or the user's copy named by a date:
        // nothing tells them apart, so it stays, and the user is told.
        std::snprintf(line, sizeof line,
                      "Warning: '%s' (%lld bytes) may be a temporary that a killed run of an older engine left, "
                      "or a copy of yours: it is left as it is\n",
                      e->d_name, (long long)st.st_size);
        told.push_back(line);
        continue;
      }
      if (unlinkat(dirfd(folder), e->d_name, 0) != 0) {
        // Another user's under a sticky folder, a folder the user may not
        // write: it stays, and the user is told why.
        std::snprintf(line, sizeof line,
                      "Warning: '%s' (%lld bytes), a temporary that a killed run left, cannot be removed (%s): it is "
                      "left as it is\n",
                      e->d_name, (long long)st.st_size, std::strerror(errno));
      } else {
        std::snprintf(line, sizeof line, "Removed '%s' (%lld bytes), a temporary that a killed run left\n",
                      e->d_name, (long long)st.st_size);
      }
      told.push_back(line);
    }
    if (folder) closedir(folder);
  }
  // After the lock: a log that cannot be written ends the process, which
  // takes the lock again.
  if (unread != 0) TellFolderNotSwept(unread);
  for (const std::string& line : told) BoogieTellAtStart(line);
}

}  // namespace telvo
