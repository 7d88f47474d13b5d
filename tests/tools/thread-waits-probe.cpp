// thread-waits-probe: starts as telvo2-engine and telvo2 do (their threads'
// wait settings, model/threads.h), then prints the settings in force and the
// OpenMP runtime's own account of them (omp_display_env, on standard error).
// With PROBE_STARTS naming a file, every start of the program's image (each
// exec of it) appends a line there before main() runs.
#include <omp.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "model/threads.h"

namespace {

const bool counted = [] {
  const char* path = std::getenv("PROBE_STARTS");
  if (FILE* f = path ? std::fopen(path, "a") : nullptr) {
    std::fputs("start\n", f);
    std::fclose(f);
  }
  return true;
}();

}  // namespace

int main() {
  telvo::SettleThreadWaits();
  for (const char* name : {"OMP_WAIT_POLICY", "GOMP_SPINCOUNT", "KMP_BLOCKTIME"}) {
    const char* v = std::getenv(name);
    std::printf("%s=%s\n", name, v ? v : "-");
  }
  std::fflush(stdout);
  omp_display_env(1);
  return counted ? 0 : 1;
}
