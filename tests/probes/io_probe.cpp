// io-probe: a library that the file tests preload into telvo2-engine
// (LD_PRELOAD, in the engine's own environment only) to see and steer its
// file system calls as a user's engine makes them.  Set in the engine's
// environment:
//   TELVO_IO_PROBE_LOG=FILE      every fsync and rename is appended to FILE,
//                                "fsync PATH" and "rename FROM TO"
//   TELVO_IO_PROBE_HOLD=TEXT     a rename whose source holds TEXT waits before
//                                it renames: it makes the file
//                                TELVO_IO_PROBE_HELD, then waits until the
//                                file TELVO_IO_PROBE_RELEASE exists (for
//                                ever when none is named)
//   TELVO_IO_PROBE_NO_SYNC=1     fsync and fdatasync do nothing (to measure
//                                what the syncs cost)
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Log(const char* what, const char* a, const char* b) {
  const char* file = getenv("TELVO_IO_PROBE_LOG");
  if (!file) return;
  char line[3 * PATH_MAX];
  const int n = b ? snprintf(line, sizeof line, "%s %s %s\n", what, a, b) : snprintf(line, sizeof line, "%s %s\n", what, a);
  const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (write(fd, line, (size_t)n) < 0) {
  }
  close(fd);
}

// The absolute path of a name as the process sees it.
void Absolute(const char* name, char (&out)[PATH_MAX]) {
  if (name[0] == '/') {
    snprintf(out, sizeof out, "%s", name);
    return;
  }
  char here[PATH_MAX];
  if (!getcwd(here, sizeof here)) here[0] = '\0';
  snprintf(out, sizeof out, "%s/%s", here, name);
}

void LogFd(const char* what, int fd) {
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  path[n > 0 ? n : 0] = '\0';
  Log(what, path, nullptr);
}

void HoldBefore(const char* from) {
  const char* text = getenv("TELVO_IO_PROBE_HOLD");
  if (!text || !strstr(from, text)) return;
  if (const char* held = getenv("TELVO_IO_PROBE_HELD")) close(open(held, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  const char* release = getenv("TELVO_IO_PROBE_RELEASE");
  for (;;) {
    if (release && access(release, F_OK) == 0) return;
    usleep(10000);
  }
}

bool NoSync() {
  const char* v = getenv("TELVO_IO_PROBE_NO_SYNC");
  return v && strcmp(v, "1") == 0;
}

}  // namespace

extern "C" {

int fsync(int fd) {
  LogFd("fsync", fd);
  if (NoSync()) return 0;
  static auto real = Next<int (*)(int)>("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  LogFd("fsync", fd);
  if (NoSync()) return 0;
  static auto real = Next<int (*)(int)>("fdatasync");
  return real(fd);
}

int rename(const char* from, const char* to) {
  char a[PATH_MAX], b[PATH_MAX];
  Absolute(from, a);
  Absolute(to, b);
  Log("rename", a, b);
  HoldBefore(a);
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

}  // extern "C"
