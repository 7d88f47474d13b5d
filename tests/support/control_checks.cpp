/*
 * Feeds control texts to the engine program, or to ReadControl in a child process, and checks the
 * exit status and the end of `boogie` in the run's folder. Both routes meet in ExpectStop for the
 * comparison. Refused builds the expected tail for a refusal, and the table forms take each row's
 * expectations from an EngineStop.
 */
#include "support/control_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/child.h"
#include "support/engine_stage.h"
#include "support/table_parts.h"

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

std::string Refused(const std::string& message, int line, const std::string& what) {
  // Without a line end find returns npos, which min brings down to the message's length.
  const size_t cut = std::min(message.find('\n'), message.size());
  const std::string rest = cut < message.size() ? message.substr(cut) : "\n";
  return message.substr(0, cut) + ", line " + std::to_string(line) + ": " + what + rest;
}

namespace {
void ExpectStop(const TempDir& d, const std::string& control, int status, int got, const std::string& boogieTail) {
  // EXPECT, not ASSERT, so a wrong status still lets the log be compared and later rows run.
  EXPECT_EQ(got, status) << Shown(control);
  std::string log = ReadFile(d.file("boogie"));
  // The log always ends with a line end; a tail may be given without it.
  const std::string tail = boogieTail.empty() || EndsWith(boogieTail, "\n") ? boogieTail : boogieTail + "\n";
  EXPECT_TRUE(EndsWith(log, tail)) << Shown(control) << "\n--- boogie:\n" << log;
}
}  // namespace

void ExpectEngineStops(const std::string& control, int status, const std::string& boogieTail) {
  TempDir d;
  WriteFile(d.file("control"), control);
  ExpectStop(d, control, status, RunEngine(d.path).status, boogieTail);
}

void ExpectEngineStops(const std::vector<EngineStop>& cases) {
  for (const auto& c : cases) ExpectEngineStops(c.control, c.status, c.boogieTail);
}

void ExpectEngineStops(const std::vector<EngineStop>& cases, int part, int parts) {
  for (size_t row = 0; row < cases.size(); ++row)
    if (InPart(row, part, parts)) ExpectEngineStops(cases[row].control, cases[row].status, cases[row].boogieTail);
}

void ExpectReadStops(const std::vector<EngineStop>& cases) { ExpectReadStops(cases, 0, 1); }

void ExpectReadStops(const std::vector<EngineStop>& cases, int part, int parts) {
  TempDir d;
  size_t row = 0;
  for (const auto& c : cases) {
    // Skipped rows are counted too, as InPart goes by the place in the whole table.
    if (!InPart(row++, part, parts)) continue;
    // The folder is shared, so each row's log is checked before the next child starts.
    const ChildResult r = RunInChild(d.path, [&] { ReadControl(c.control); });
    ExpectStop(d, c.control, c.status, r.status, c.boogieTail);
  }
}

// The check runs inside the child because the values read exist only in that process's memory; its
// failures come back as text.
std::string ExpectReadInChild(const std::string& control, const std::function<void()>& check) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [&] {
    ReadControl(control);
    check();
  });
  EXPECT_EQ(r.status, 0) << Shown(control);
  EXPECT_TRUE(r.ok()) << Shown(control) << "\n" << r.failures;
  return FileExists(d.file("boogie")) ? ReadFile(d.file("boogie")) : "";
}

}  // namespace telvo::test
