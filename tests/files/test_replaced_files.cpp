// A replaced file keeps what the user gave the old one: its owner and group
// where the system lets the engine's user give them (root any, a member of
// a shared group that group), its permissions, and its place behind a link,
// however long the name there.  What cannot be kept (an owner the user may
// not give, the other names of a hard-linked file) is told in `boogie`.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

struct Owner {
  unsigned uid, gid, mode;
  bool operator==(const Owner&) const = default;
};

Owner OwnerOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return {(unsigned)st.st_uid, (unsigned)st.st_gid, (unsigned)(st.st_mode & 07777)};
}

void PrintTo(const Owner& o, std::ostream* os) { *os << o.uid << ":" << o.gid << " " << std::oct << o.mode; }

void Give(const std::string& path, Owner o) {
  ASSERT_EQ(lchown(path.c_str(), o.uid, o.gid), 0);
  ASSERT_EQ(chmod(path.c_str(), o.mode), 0);
}

bool RootWithSetpriv() { return geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0; }

const char* kEarlier = "the result of an earlier run\n";

}  // namespace

// Root (sudo) in the case of user 65534: the grid and the result written
// again stay that user's, with their permissions.
TEST(ReplacedFiles, RootKeepsTheOwnersFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  TempDir d;
  CopyChannel(d.path, "UYHM");
  WriteFile(d.file("result"), kEarlier);
  Give(d.file("unstruc"), {65534, 65534, 0640});
  Give(d.file("result"), {65534, 65534, 0604});
  const EngineRun r = RunEngine(d.path);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(ReadFile(d.file("result")), kEarlier);
  EXPECT_EQ(OwnerOf(d.file("unstruc")), (Owner{65534, 65534, 0640}));
  EXPECT_EQ(OwnerOf(d.file("result")), (Owner{65534, 65534, 0604}));
}

// Two members of a group share a case in a folder without the set-group
// bit: the result the other member writes keeps the group (the owner it
// cannot give, which `boogie` says), so the owner's next run can replace it.
TEST(ReplacedFiles, MemberOfTheGroupKeepsTheGroupForTheOwner) {
  if (!RootWithSetpriv()) GTEST_SKIP() << "needs root to run the engine as two users";
  TempDir d;
  CopyChannel(d.path, "UYM");
  WriteFile(d.file("result"), kEarlier);
  WriteFile(d.file("boogie"), "");
  for (const auto& e : std::filesystem::directory_iterator(d.path)) Give(e.path(), {65534, 65534, 0664});
  Give(d.path, {65534, 65534, 0775});
  const EngineRun member = RunEngine(d.path, "/usr/bin/setpriv --reuid=1000 --regid=1000 --groups=65534");
  ASSERT_EQ(member.status, 0) << member.out;
  EXPECT_NE(ReadFile(d.file("result")), kEarlier);
  EXPECT_EQ(OwnerOf(d.file("result")), (Owner{1000, 65534, 0664}));
  EXPECT_NE(ReadFile(d.file("boogie"))
                .find("Warning: 'result' belonged to user 65534, group 65534; the new file belongs to user 1000, "
                      "group 65534 (Operation not permitted)\n"),
            std::string::npos)
      << ReadFile(d.file("boogie"));
  const EngineRun owner = RunEngine(d.path, "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups");
  EXPECT_EQ(owner.status, 0) << owner.out;
  EXPECT_EQ(OwnerOf(d.file("result")).gid, 65534u);
}

// `result` reached through other names: a link to a name of 250 bytes (too
// long for the temporary's ending as it stands) is followed and its file
// replaced; a file with a second name (a hard link) is replaced under
// `result` only, the other name keeping the old contents, as `boogie` says.
TEST(ReplacedFiles, OtherNamesOfTheFile) {
  const std::string longName(250, 'r');
  struct Case {
    const char* name;
    bool hardLink;
  };
  for (const Case c : {Case{"link to a long name", false}, Case{"hard link", true}}) {
    SCOPED_TRACE(c.name);
    TempDir d;
    CopyChannel(d.path, "UYM");
    const std::string other = d.file(c.hardLink ? "result.kept" : longName);
    WriteFile(other, kEarlier);
    if (c.hardLink)
      std::filesystem::create_hard_link(other, d.file("result"));
    else
      std::filesystem::create_symlink(longName, d.file("result"));
    const EngineRun r = RunEngine(d.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(TemporariesIn(d.path).empty());
    const std::string log = ReadFile(d.file("boogie"));
    const std::string told =
        "Warning: 'result' had 2 names (hard links): the new file has this name only, the others keep the old "
        "contents\n";
    if (c.hardLink) {
      EXPECT_EQ(ReadFile(other), kEarlier);
      EXPECT_NE(ReadFile(d.file("result")), kEarlier);
      EXPECT_NE(log.find(told), std::string::npos) << log;
    } else {
      EXPECT_TRUE(std::filesystem::is_symlink(d.file("result")));
      EXPECT_NE(ReadFile(other), kEarlier);
      EXPECT_EQ(log.find("Warning: 'result'"), std::string::npos) << log;
    }
  }
}

// `result` linked to `unstruc`, as a user meets it: letter M would put the
// result in the grid's place, and the next run would fail on the grid file.
// The write is refused before anything is made, naming both files, with
// the code of an output that cannot be opened; the grid stays as it was.
TEST(ReplacedFiles, AResultLinkedToTheGridIsRefused) {
  TempDir d;
  CopyChannel(d.path, "UM");
  const std::string grid = ReadFile(d.file("unstruc"));
  std::filesystem::create_symlink("unstruc", d.file("result"));
  const EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 253) << r.out;
  EXPECT_EQ(r.out, "cannot open file 'result' ('result' shares the file 'unstruc' with 'unstruc', an input of this "
                   "case)\n");
  EXPECT_EQ(ReadFile(d.file("unstruc")), grid);
  EXPECT_TRUE(std::filesystem::is_symlink(d.file("result")));
  EXPECT_TRUE(TemporariesIn(d.path).empty());
}

// `boogie` linked to an input of the case, as a user meets it: the log made
// afresh at the start would empty `control` before it is read, or the grid
// or the grid points (read by this run or not).  The run is refused before
// the log is made, naming both files, with the code of a log that cannot be
// opened; the input stays as it was.  A log kept elsewhere through a link
// of its own is written there.
TEST(ReplacedFiles, ALogLinkedToAnInputIsRefused) {
  TempDir prepared;
  CopyChannel(prepared.path, "U");
  struct Case {
    const char* input;  // "" for a file of the log's own
    bool hardLink;
  };
  for (const Case c : {Case{"control", false}, Case{"unstruc", true}, Case{"koordina", false}, Case{"", false}}) {
    SCOPED_TRACE(c.input);
    TempDir d;
    for (const auto& e : std::filesystem::directory_iterator(prepared.path))
      std::filesystem::copy_file(e.path(), d.file(e.path().filename().string()));
    const std::string input = *c.input ? c.input : "kept.log";
    if (!*c.input) WriteFile(d.file(input), "");
    const std::string before = ReadFile(d.file(input));
    if (c.hardLink)
      std::filesystem::create_hard_link(d.file(input), d.file("boogie"));
    else
      std::filesystem::create_symlink(input, d.file("boogie"));
    const EngineRun r = RunEngine(d.path);
    if (!*c.input) {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(ReadFile(d.file(input)).rfind("TELVO 2 2011 output file\n", 0), 0u);
    } else {
      EXPECT_EQ(r.status, 253) << r.out;
      EXPECT_EQ(r.out, "cannot open file 'boogie' ('boogie' shares the file '" + input + "' with '" + input +
                           "', an input of this case)\n");
      EXPECT_TRUE(ReadFile(d.file(input)) == before) << "the input was changed";
    }
    EXPECT_TRUE(TemporariesIn(d.path).empty());
  }
}
