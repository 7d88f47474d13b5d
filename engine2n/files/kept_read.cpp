/*
 * Stamps a file by identity, size and times, and judges whether a stamp can be relied on to reveal
 * later changes. KeptRead takes a stamp before the read, then compares it with fresh ones.
 */
#include "files/kept_read.h"

#include <algorithm>

namespace telvo {

namespace {

constexpr long long kSecond = 1000000000LL;

long long Nanoseconds(const struct timespec& t) { return (long long)t.tv_sec * kSecond + t.tv_nsec; }

// A time as a file system of `step` nanoseconds keeps it.
struct timespec CutTo(const struct timespec& t, long long step) {
  long long ns = Nanoseconds(t);
  // Rounds down, also for negative times, where % alone leaves a negative remainder: with a 2 s
  // step, 7.3 s becomes 6 s.
  ns -= ((ns % step) + step) % step;
  struct timespec cut {};
  cut.tv_sec = (time_t)(ns / kSecond);
  cut.tv_nsec = (long)(ns % kSecond);
  return cut;
}

long long StepOf(const FileStamp& s) {
  if (FileTimeStepNs > 0) return FileTimeStepNs;
  if (s.modified.tv_nsec == 0 && s.changed.tv_nsec == 0) return 2 * kSecond;
  return kSecond / 10;
}

}  // namespace

FileStamp StampOf(const char* name) {
  FileStamp s;
  // The clock is read before stat, so a change between the two calls dates from about `taken` or
  // later and leaves the stamp unsettled.
  clock_gettime(CLOCK_REALTIME, &s.taken);
  struct stat st;
  if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return s;
  s.regular = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.modified = st.st_mtim;
  s.changed = st.st_ctim;
  if (FileTimeStepNs > 0) {
    s.modified = CutTo(s.modified, FileTimeStepNs);
    s.changed = CutTo(s.changed, FileTimeStepNs);
  }
  return s;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  // Two failed stamps never match, and `taken` is left out because it differs from call to call.
  return a.regular && b.regular && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
         a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

bool StampSettled(const FileStamp& s) {
  // The change time moves with every change of the file, also one whose
  // modification time was set back afterwards.
  const long long last = std::max(Nanoseconds(s.modified), Nanoseconds(s.changed));
  // Strictly older: with a 0.1 s step, a change at 10.0 s is unsettled at 10.1 s.
  return s.regular && last + StepOf(s) < Nanoseconds(s.taken);
}

}  // namespace telvo
