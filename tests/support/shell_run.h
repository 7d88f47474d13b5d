// Test support: a command run by sh as a user's shell runs it, its standard
// error kept apart from its standard output.
#pragma once

#include <string>

namespace telvo::test {

struct ShellRun {
  int status = -1;  // the exit status; -1 when a signal ended the shell
  std::string out, err;
};
// `command` run by sh in `dir`, its standard error written to `errFile` and
// read back from there.
ShellRun RunKeepingErrors(const std::string& dir, const std::string& command, const std::string& errFile);

}  // namespace telvo::test
