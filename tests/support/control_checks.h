// Test support: checks of a control file as the engine reads it, through the
// engine program or inside a child process.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace telvo::test {

// `text` written `n` times one after another.
std::string Repeat(const std::string& text, int n);

// Runs the engine program on `control` in a fresh folder and expects its exit
// status and the end of its `boogie`.
void ExpectEngineStops(const std::string& control, int status, const std::string& boogieTail);
// A table of such runs.
struct EngineStop {
  std::string control;
  int status;
  std::string boogieTail;
};
void ExpectEngineStops(const std::vector<EngineStop>& cases);
// Only the rows of part `part` of `parts` (support/table_parts.h): a long
// table run by the tests of a parameterised suite, side by side.
void ExpectEngineStops(const std::vector<EngineStop>& cases, int part, int parts);
// The same table read with the whole kread in a child process per row, one
// folder for all: the refusals of the reader end the process as they end
// the engine, without the cost of starting it.
void ExpectReadStops(const std::vector<EngineStop>& cases);
// Only the rows of part `part` of `parts`, as above.
void ExpectReadStops(const std::vector<EngineStop>& cases, int part, int parts);

// The end of `boogie` after a refusal of the control file: the data set's
// message with its first line going on with the line and what was expected
// and found, and a line end after a message quoted without one.
std::string Refused(const std::string& message, int line, const std::string& what);

// Reads `control` with the whole kread in a child, runs `check` there, and
// expects a clean end; the `boogie` the read left ("" when none).
std::string ExpectReadInChild(const std::string& control, const std::function<void()>& check);

}  // namespace telvo::test
