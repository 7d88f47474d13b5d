#include "files/kept_read.h"

namespace telvo {

FileStamp StampOf(const char* name) {
  FileStamp s;
  struct stat st;
  if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return s;
  s.regular = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.modified = st.st_mtim;
  s.changed = st.st_ctim;
  return s;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  return a.regular && b.regular && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
         a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

}  // namespace telvo
