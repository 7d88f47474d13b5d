/*
 * Turns a file's mode bits into null or a refusal word; the overload taking a name runs stat and
 * hands the result on.
 */
#include "model/special_file.h"

#include <sys/sysmacros.h>

namespace telvo {

const char* NotRegularFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return nullptr;
  // /dev/null is the character device 1,3 wherever it is mounted.
  if (S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3)) return nullptr;
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  // What remains includes block devices and other character devices, such as /dev/zero (1,5).
  return "a device";
}

const char* NotRegularFile(const char* name) {
  struct stat st;
  if (stat(name, &st) != 0) return nullptr;
  return NotRegularFile(st);
}

}  // namespace telvo
