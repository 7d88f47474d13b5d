// What a reader's check made ahead of its letter read, kept for the letter's
// own read, so that a file is read once: the read takes it only while the
// name still leads to the file the check read, unchanged (the same file,
// size and times: a write by this program replaces the file, any other
// changes its times), and the check was made on what the read is made on
// (`key`: the counts of the cell list, the layout).  Otherwise the read reads
// the file itself.  One per reader; dropped once taken or refused.
//
// File times are coarse: whole seconds on some file systems, the clock tick
// on kernels before 6.13.  A file rewritten in place with the same size
// within one step of its last change keeps its stamp, so a check keeps what
// it read only where the file's last change is older than the check by more
// than that step (a file changed since then surely has another stamp); a
// file changed just before its check is read again by its letter.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <utility>
#include <vector>

namespace telvo {

// The file behind a name as it stands: regular, its identity, size and
// times, and the system's clock when the stamp was taken.
struct FileStamp {
  bool regular = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec modified {}, changed {};
  struct timespec taken {};
};
FileStamp StampOf(const char* name);
bool SameStamp(const FileStamp& a, const FileStamp& b);
// True when any change of the file after `s` was taken gives it another
// stamp: its last change is older than that moment by more than the step of
// its file times.
bool StampSettled(const FileStamp& s);

// The step of file times, in nanoseconds, that StampSettled allows for.  0:
// taken from the stamp, two seconds where its times hold no fraction of a
// second (a file system of whole seconds, or of two), else a tenth of a
// second (a clock tick at most, or a file system's hundredths).  Set, the
// stamps are also cut to it, as a file system of that step keeps them: a
// test shows coarse times so on any file system.
inline long long FileTimeStepNs = 0;

template <class Data>
class KeptRead {
 public:
  // Keeps `data`, read from `name` with the stamp `before` (taken before it
  // was opened), when the name still has that stamp and the file had
  // settled before it was taken.
  void Keep(const char* name, const FileStamp& before, std::vector<long long> key, Data&& data) {
    Forget();
    if (!before.regular || !StampSettled(before) || !SameStamp(before, StampOf(name))) return;
    stamp_ = before;
    key_ = std::move(key);
    data_ = std::move(data);
    held_ = true;
  }
  // Moves the kept data into `data` when it is still what a read of `name`
  // would read under `key`; false otherwise.  Either way nothing stays kept.
  bool Take(const char* name, const std::vector<long long>& key, Data& data) {
    const bool fits = held_ && key == key_ && SameStamp(stamp_, StampOf(name));
    if (fits) data = std::move(data_);
    Forget();
    return fits;
  }
  void Forget() {
    held_ = false;
    data_ = Data();
    key_.clear();
  }

 private:
  bool held_ = false;
  FileStamp stamp_;
  std::vector<long long> key_;
  Data data_;
};

}  // namespace telvo
