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

// Reads `control` with the whole kread in a child, runs `check` there, and
// expects a clean end.
void ExpectReadInChild(const std::string& control, const std::function<void()>& check);

}  // namespace telvo::test
