#include "support/control_checks.h"

#include <gtest/gtest.h>

#include "support/child.h"
#include "support/engine_stage.h"

namespace telvo::test {

namespace {
// Long controls (repeated rows) are cut in the failure notes.
std::string Shown(const std::string& control) { return control.substr(0, 200); }
}  // namespace

std::string Repeat(const std::string& text, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text;
  return s;
}

void ExpectEngineStops(const std::string& control, int status, const std::string& boogieTail) {
  TempDir d;
  WriteFile(d.file("control"), control);
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, status) << Shown(control);
  std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(EndsWith(log, boogieTail)) << Shown(control) << "\n--- boogie:\n" << log;
}

void ExpectEngineStops(const std::vector<EngineStop>& cases) {
  for (const auto& c : cases) ExpectEngineStops(c.control, c.status, c.boogieTail);
}

std::string ExpectCleanChild(const std::string& dir, const std::function<void()>& body) {
  ChildResult r = RunInChild(dir, body);
  std::string log = ReadFile(dir + "/boogie");
  EXPECT_EQ(r.status, 0) << log;
  EXPECT_TRUE(r.ok()) << r.failures;
  return log;
}

std::string ExpectCleanChild(const std::function<void()>& body) {
  TempDir d;
  return ExpectCleanChild(d.path, body);
}

void ExpectReadInChild(const std::string& control, const std::function<void()>& check) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [&] {
    ReadControl(control);
    check();
  });
  EXPECT_EQ(r.status, 0) << Shown(control);
  EXPECT_TRUE(r.ok()) << Shown(control) << "\n" << r.failures;
}

}  // namespace telvo::test
