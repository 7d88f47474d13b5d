// One computation per case folder: the lock of the folder is refused while
// another process holds it, with the folder's name; the holds of one process
// count, the lock going with the last; and the first hold removes the
// temporaries a killed run left, but not those this process is writing.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/folder_lock.h"
#include "model/output_file.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Inside a child: whether a process of its own could lock the folder now.
bool AnotherProcessGetsIt() {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(".", O_RDONLY | O_DIRECTORY);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(FolderLock, RefusedWhileAnotherProcessHoldsTheFolder) {
  TempDir d;
  const std::string folder = std::filesystem::canonical(d.path).string();
  {
    FolderHolder other(d.path);
    ASSERT_TRUE(other.holds());
    ExpectCleanChild(d.path, [folder] {
      CHILD_EXPECT(!HoldCaseFolder());
      CHILD_EXPECT_TEXT(CaseFolderBusyText(), "Another computation is running in the folder '" + folder + "'");
    });
  }
  // A lock is never stale: the holder's end gave it back.
  ExpectCleanChild(d.path, [] { CHILD_EXPECT(HoldCaseFolder()); });
}

TEST(FolderLock, HoldsOfOneProcessCount) {
  ExpectCleanChild([] {
    CHILD_EXPECT(HoldCaseFolder());
    CHILD_EXPECT(HoldCaseFolder());
    CHILD_EXPECT(!AnotherProcessGetsIt());
    ReleaseCaseFolder();
    CHILD_EXPECT(!AnotherProcessGetsIt());
    ReleaseCaseFolder();
    CHILD_EXPECT(AnotherProcessGetsIt());
    CHILD_EXPECT(HoldCaseFolder());
    CHILD_EXPECT(!AnotherProcessGetsIt());
  });
}

TEST(FolderLock, FirstHoldRemovesLeftoverTemporaries) {
  TempDir d;
  WriteFile(d.file(TemporaryName("result", std::stol(NumberOfNoProcess()), 0)), "a killed run's\n");
  WriteFile(d.file(TemporaryName("unstruc", std::stol(NumberOfNoProcess()), 12)), "a killed run's\n");
  ExpectCleanChild(d.path, [] {
    OutputFile out;
    CHILD_EXPECT(OpenOutput(out, "result") != nullptr);
    std::fputs("written meanwhile\n", out.f);
    CHILD_EXPECT(HoldCaseFolder());
    CHILD_EXPECT(TemporariesIn(".").size() == 1);
    CHILD_EXPECT(CloseOutput(out));
  });
  EXPECT_EQ(ReadFile(d.file("result")), "written meanwhile\n");
  EXPECT_TRUE(TemporariesIn(d.path).empty());
}
