#include "model/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "model/boogie.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// The innermost ReturnOnWriteFailure of this thread, or null.
thread_local ReturnOnWriteFailure* Innermost = nullptr;
std::atomic<unsigned> TempNumber{0};

// The temporaries being written, for a stop that ends the process meanwhile.
std::mutex UnfinishedLock;
std::vector<std::string> Unfinished;

void Track(const std::string& temp) {
  std::lock_guard<std::mutex> g(UnfinishedLock);
  Unfinished.push_back(temp);
}

void Untrack(const std::string& temp) {
  std::lock_guard<std::mutex> g(UnfinishedLock);
  auto at = std::find(Unfinished.begin(), Unfinished.end(), temp);
  if (at != Unfinished.end()) Unfinished.erase(at);
}

// The file a name stands for: a link is followed, so that the file it points
// to is replaced (or made, where a link points to no file yet) and the link
// stays.
std::string Target(const char* name) {
  std::error_code ec;
  const std::filesystem::path link(name);
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, ec))) return name;
  const std::filesystem::path to = std::filesystem::read_symlink(link, ec);
  if (ec) return name;
  const std::filesystem::path full = to.is_absolute() ? to : link.parent_path() / to;
  // A file behind further links is found as far as it exists.
  const std::filesystem::path found = std::filesystem::weakly_canonical(full, ec);
  return (ec ? full : found).string();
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
    if (!temp.empty()) unlink(temp.c_str());
    errno = error;
    return nullptr;
  }
  if (!temp.empty()) Track(temp);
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
}

}  // namespace

ReturnOnWriteFailure::ReturnOnWriteFailure() : outer_(Innermost) { Innermost = this; }
ReturnOnWriteFailure::~ReturnOnWriteFailure() { Innermost = outer_; }

OutputFile::~OutputFile() { DiscardOutput(*this); }

FILE* OpenOutput(OutputFile& out, const char* name) {
  DiscardOutput(out);
  std::string target = Target(name);
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  // A file the user may not write is not replaced behind his back.
  if (exists && access(target.c_str(), W_OK) != 0) return nullptr;
  // A device or a pipe (an output sent to /dev/null) is written as it is:
  // there is no old file to keep, and the device must stay.
  if (exists && !S_ISREG(old.st_mode)) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    return fd < 0 ? nullptr : Attach(out, fd, name, std::move(target), "");
  }
  std::string temp = target + ".tmp-" + std::to_string((long)getpid()) + "-" + std::to_string(TempNumber++);
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // The new file keeps the old one's permissions.
  if (exists) (void)fchmod(fd, old.st_mode & 07777);
  return Attach(out, fd, name, std::move(target), std::move(temp));
}

FILE* OpenAppended(OutputFile& out, const char* name, bool fresh) {
  DiscardOutput(out);
  const int fd = open(name, O_WRONLY | O_CREAT | O_CLOEXEC | (fresh ? O_TRUNC : O_APPEND), 0666);
  if (fd < 0) return nullptr;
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
  std::fflush(out.f);
  std::fclose(out.f);
  out.f = nullptr;
  int error = out.error != 0 ? out.error : failed ? EIO : 0;
  if (error == 0 && !out.temp.empty() && std::rename(out.temp.c_str(), out.target.c_str()) != 0) error = errno;
  const std::string name = out.name;
  if (error != 0 && !out.temp.empty()) unlink(out.temp.c_str());
  Forget(out);
  return error == 0 || WriteFailed(name.c_str(), error);
}

bool ReturningOnWriteFailure() { return Innermost != nullptr; }

void NoteReturnedWriteFailure(const std::string& text) {
  if (Innermost && Innermost->failure_.empty()) Innermost->failure_ = text;
}

bool WriteFailed(const char* name, int error) {
  SetMessageText("cannot write file '%s' ", name);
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
}

}  // namespace telvo
