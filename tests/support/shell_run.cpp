#include "support/shell_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace telvo::test {

void TakeShellStatus(int waitStatus, EngineRun& run) {
  // pclose's -1 (no status) is neither an exit nor a signal.
  run.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : run.signal > 0 ? 128 + run.signal : -1;
}

EngineRun RunShellCommand(const std::string& command) {
  EngineRun run;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
  TakeShellStatus(pclose(p), run);
  return run;
}

ShellRun RunKeepingErrors(const std::string& dir, const std::string& command, const std::string& errFile) {
  const EngineRun r = RunShellCommand("cd '" + dir + "' && " + command + " 2>'" + errFile + "'");
  ShellRun run;
  run.status = r.status;
  run.signal = r.signal;
  run.out = r.out;
  run.err = FileExists(errFile) ? ReadFile(errFile) : "";
  return run;
}

}  // namespace telvo::test
