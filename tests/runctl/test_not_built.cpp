// What the engine cannot compute yet is refused, never skipped: the run exits
// 1 and prints the refusal, the last line of `boogie`.  A refused letter ends
// the initial run with the refusal as its status text; letter W, like every
// failed flow computation, lets the run finish.
#include <gtest/gtest.h>

#include <string>

#include "support/child.h"

using namespace telvo::test;

TEST(NotBuilt, LettersAndDriversAreRefusedAndExitOne) {
  struct Case {
    const char* control;
    const char* what;
    bool finishes;  // the initial run finishes (the status text says so)
  };
  const Case cases[] = {
      // The sediment computation refuses what it cannot run yet: the bed change.
      {"F 2 S\n", "F 255 0 bed change", false},
      // A refused letter ends the initial run: the letters after it do not run.
      {"F 2 SW\nF 152 2\n", "F 255 0 bed change", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    TempDir d;
    WriteFile(d.file("control"), c.control);
    EngineRun r = RunEngine(d.path);
    const std::string line = std::string("Error: ") + c.what + " is not available yet\n";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, (c.finishes ? std::string(" Initial run finished       \n") : line + "\n") + line);
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(log.size() >= line.size() ? log.substr(log.size() - line.size()) : log, line);
  }
}
