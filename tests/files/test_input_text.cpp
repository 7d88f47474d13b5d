// The text of the input files: a UTF-8 byte-order mark at the start of a
// file is skipped by every reader, as `control`'s reader always did.  Before,
// `unstruc` with one was refused ("'???1' is not a number").
#include <gtest/gtest.h>

#include <string>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

TEST(InputText, ByteOrderMarkIsSkipped) {
  for (const char* file : {"unstruc", "koordina"}) {
    SCOPED_TRACE(file);
    TempDir d;
    // U reads the grid, H writes it back as it was read.
    CopyChannel(d.path, "UH");
    const std::string unstruc = ReadFile(d.file("unstruc"));
    WriteFile(d.file(file), "\xef\xbb\xbf" + ReadFile(d.file(file)));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, " Initial run finished       \n");
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == unstruc);
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "\n"));
  }
}
