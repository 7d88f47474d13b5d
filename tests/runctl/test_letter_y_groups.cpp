// Run letter Y maps the discharge groups onto the faces it has just built, so
// that letter H writes lists of the new grid.
#include <gtest/gtest.h>

#include <string>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

// Replaces the whole line that starts with `head` and the line after it.
std::string ReplaceRecord(std::string text, const std::string& head, const std::string& with) {
  const size_t at = text.find("\n" + head);
  if (at == std::string::npos) return "";
  const size_t listEnd = text.find('\n', text.find('\n', at + 1) + 1);
  return text.replace(at + 1, listEnd - at, with);
}

}  // namespace

TEST(LetterY, GroupsWithoutFacesAreMappedOntoTheNewGrid) {
  const std::string bundled = ReadFile(ChannelCaseDir() + "unstruc");
  std::string file = ReplaceRecord(bundled, "1 0 0 1 151 50 5 ", "1 0 0 1 151 0 5 5000.000000 0.000000\n\n");
  file = ReplaceRecord(file, "0 0 0 1 151 50 5 ", "0 0 0 1 151 0 5 5000.000000 0.000000\n\n");
  ASSERT_FALSE(file.empty());
  ASSERT_NE(file, bundled);
  TempDir d;
  WriteFile(d.file("control"), ChannelControl("UYH"));
  WriteFile(d.file("koordina"), ReadFile(ChannelCaseDir() + "koordina"));
  WriteFile(d.file("unstruc"), file);
  const EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " Initial run finished       \n");
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Group 1, surfaces 0, discharge 5000.000000 l/s"), std::string::npos) << log;
  EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == bundled);
}
