#include "support/shell_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/bounded_wait.h"

namespace telvo::test {

void TakeShellStatus(int waitStatus, EngineRun& run) {
  // pclose's -1 (no status) is neither an exit nor a signal.
  run.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : run.signal > 0 ? 128 + run.signal : -1;
}

EngineRun RunShellCommand(const std::string& command) {
  EngineRun run;
  // As popen starts it (sh -c, spawned, its standard output a pipe, the
  // rest inherited), but waited for with a limit.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  std::string sh = "sh", c = "-c", text = command;
  char* argv[] = {sh.data(), c.data(), text.data(), nullptr};
  std::fflush(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }
  std::string hung;
  TakeShellStatus(WaitForProcess(pid, fds[0], &run.out, "the command `" + command + "`", &hung), run);
  if (!hung.empty()) FailHere(__FILE__, __LINE__, hung);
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
