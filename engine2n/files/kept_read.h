// What a reader's check made ahead of its letter read, kept for the letter's
// own read, so that a file is read once: the read takes it only while the
// name still leads to the file the check read, unchanged (the same file,
// size and times: a write by this program replaces the file, any other
// changes its times), and the check was made on what the read is made on
// (`key`: the counts of the cell list, the layout).  Otherwise the read reads
// the file itself.  One per reader; dropped once taken or refused.
#pragma once

#include <sys/stat.h>

#include <utility>
#include <vector>

namespace telvo {

// The file behind a name as it stands: regular, its identity, size and times.
struct FileStamp {
  bool regular = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec modified {}, changed {};
};
FileStamp StampOf(const char* name);
bool SameStamp(const FileStamp& a, const FileStamp& b);

template <class Data>
class KeptRead {
 public:
  // Keeps `data`, read from `name` with the stamp `before` (taken before it
  // was opened), when the name still has that stamp.
  void Keep(const char* name, const FileStamp& before, std::vector<long long> key, Data&& data) {
    Forget();
    if (!before.regular || !SameStamp(before, StampOf(name))) return;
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
