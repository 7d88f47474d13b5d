// Test support: a command run by sh as a user's shell runs it, and the one
// convention for how it ended.
#pragma once

#include <string>

#include "support/child.h"

namespace telvo::test {

// A status of waitpid or pclose as a shell shows it: in `run`, the exit
// status, or 128 + N after a death by signal N, with N in `signal`.
void TakeShellStatus(int waitStatus, EngineRun& run);

// `command` run by sh (popen), its standard output read to the end; how it
// ended as above, status -1 when no shell could be started.
EngineRun RunShellCommand(const std::string& command);

struct ShellRun {
  int status = -1;  // as EngineRun's: the exit status, 128 + N after signal N
  int signal = 0;   // the signal that ended it, 0 when it exited
  std::string out, err;
};
// `command` run by sh in `dir`, its standard error written to `errFile` and
// read back from there.
ShellRun RunKeepingErrors(const std::string& dir, const std::string& command, const std::string& errFile);

}  // namespace telvo::test
