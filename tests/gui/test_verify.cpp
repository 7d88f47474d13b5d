// The `verify` records: P profiles of 1..31 points and Q vectors, read until
// the file, the table or the character count ends, or a record breaks; a
// file that cannot be read is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "gui/view/verify.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

std::string ProfileRecord(int points) {
  std::string s = "P 10 20 " + std::to_string(points) + "\n";
  for (int k = 0; k < points; ++k) s += "1 2 3\n";
  return s;
}

struct VerifyCase {
  const char* name;
  bool file;
  std::string text;
  int records;
};

}  // namespace

TEST(Verify, ReadsRecordsUntilTheFileATableLimitOrABrokenRecord) {
  const VerifyCase cases[] = {
      {"no file", false, "", 0},
      {"a P of 3 points then a Q", true, "P 1 2 3\n1 1 1\n2 2 2\n3 3 3\nQ 5 6 0.5 0.25\n", 2},
      {"a Q straight after the P's last point", true, "P 1 2 1\n7 8 9Q 3 4 5 6\n", 2},
      {"text between records", true, "measured 2019\nP 1 2 1\n1 1 1\n-- bank --\n  Q 1 1 2 2\nend\n", 2},
      {"CRLF line ends", true, "Q 1 2 3 4\r\nQ 5 6 7 8\r\n", 2},
      {"a P of 32 points", true, "Q 1 1 1 1\n" + ProfileRecord(32) + "Q 2 2 2 2\n", 1},
      {"a P of no points", true, "Q 1 1 1 1\nP 1 1 0\nQ 2 2 2 2\n", 1},
      {"a P of 31 points", true, ProfileRecord(31), 1},
      {"a P short of its points", true, "Q 1 1 1 1\n" + ProfileRecord(3).substr(0, 20), 1},
      {"a Q short of a value", true, "Q 1 1 1 1\nQ 1 2 x 4\nQ 2 2 2 2\n", 1},
      // A value that is no finite number breaks its record as a bad one does.
      {"a Q with a value that is no number", true, "Q 1 1 1 1\nQ 1 2 nan 4\nQ 2 2 2 2\n", 1},
      {"a P point at infinity", true, "Q 1 1 1 1\nP 1 1 2\n1 1 1\n1 inf 1\nQ 2 2 2 2\n", 1},
      {"2001 records", true, Repeat("Q 1 2 3 4\n", 2001), 2000},
      {"the 5999th character starts a record", true, std::string(5998, ' ') + "Q 1 2 3 4\n", 1},
      {"5999 characters passed over", true, std::string(5999, ' ') + "Q 1 2 3 4\n", 0},
  };
  for (const VerifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    if (c.file) WriteFile(d.file("verify"), c.text);
    const int want = c.records;
    ExpectCleanChild(d.path, [want] {
      NoVerifyRecords = 77;
      ReadVerifyFile();
      CHILD_EXPECT(NoVerifyRecords == want);
    });
  }
}

TEST(Verify, RecordValues) {
  TempDir d;
  WriteFile(d.file("verify"), "P 1.5 2.5 3\n1 2 3\n4 5 6\n7 8 9\nQ 5 6 0.5 -0.25\n");
  ExpectCleanChild(d.path, [] {
    ReadVerifyFile();
    CHILD_EXPECT(NoVerifyRecords == 2);
    const VerifyRecord& p = VerifyRecords[0];
    CHILD_EXPECT(p.x == 1.5 && p.y == 2.5 && p.pointCount == 3);
    CHILD_EXPECT(p.points[0][0] == 1 && p.points[1][1] == 5 && p.points[2][2] == 9);
    const VerifyRecord& q = VerifyRecords[1];
    CHILD_EXPECT(q.x == 5 && q.y == 6 && q.pointCount == 0);
    CHILD_EXPECT(q.points[0][0] == 0.5 && q.points[0][1] == -0.25);
  });
}

// A `verify` that is there but cannot be read is refused as every input of
// the engine is, where it was taken for a missing one; a FIFO had hung the
// start-up (the desktop tells either in a box: test_reader_commands.cpp).
TEST(Verify, AFileThatCannotBeReadIsRefused) {
  TempDir d;
  ASSERT_EQ(symlink("verify", d.file("verify").c_str()), 0);
  const ChildResult r = RunInChild(d.path, [] { ReadVerifyFile(); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))),
            "Error reading verify file: cannot open file 'verify' (Too many levels of symbolic links)");
}
