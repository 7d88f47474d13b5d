#include "model/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>

#include "model/output_file.h"

namespace telvo {

namespace {

std::mutex HoldLock;
int Holds = 0;       // under HoldLock
int FolderFd = -1;   // under HoldLock; -1 also while unguarded

}  // namespace

bool HoldCaseFolder() {
  std::lock_guard<std::mutex> g(HoldLock);
  // The lock belongs to one open description: a second one in this process
  // would be refused by the first.
  if (Holds > 0) {
    ++Holds;
    return true;
  }
  const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    int r;
    while ((r = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r != 0) {
      const bool held = errno == EWOULDBLOCK;
      close(fd);
      if (held) return false;
    } else {
      FolderFd = fd;
      // Only a run that holds the folder may take every temporary there for
      // a leftover.
      RemoveLeftoverTemporaries();
    }
  } else {
    // Unguarded, and not swept either (a folder the user may write and
    // enter but not read): the user is told.
    TellFolderNotSwept(errno);
  }
  Holds = 1;
  return true;
}

void ReleaseCaseFolder() {
  std::lock_guard<std::mutex> g(HoldLock);
  if (Holds == 0 || --Holds > 0) return;
  if (FolderFd >= 0) close(FolderFd);
  FolderFd = -1;
}

std::string CaseFolderBusyText() {
  char folder[PATH_MAX];
  const char* name = getcwd(folder, sizeof folder) ? folder : ".";
  return std::string("Another computation is running in the folder '") + name + "'";
}

}  // namespace telvo
