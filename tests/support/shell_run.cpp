#include "support/shell_run.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/child.h"

namespace telvo::test {

ShellRun RunKeepingErrors(const std::string& dir, const std::string& command, const std::string& errFile) {
  ShellRun run;
  FILE* p = popen(("cd '" + dir + "' && " + command + " 2>'" + errFile + "'").c_str(), "r");
  if (!p) return run;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
  const int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = FileExists(errFile) ? ReadFile(errFile) : "";
  return run;
}

}  // namespace telvo::test
