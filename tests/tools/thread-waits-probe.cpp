// thread-waits-probe: starts as telvo2-engine and telvo2 do (their threads'
// wait settings, model/threads.h), then prints the settings in force and the
// OpenMP runtime's own account of them (omp_display_env, on standard error).
#include <omp.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "model/threads.h"

int main(int, char** argv) {
  telvo::SettleThreadWaits(argv);
  for (const char* name : {"OMP_WAIT_POLICY", "GOMP_SPINCOUNT", "KMP_BLOCKTIME"}) {
    const char* v = std::getenv(name);
    std::printf("%s=%s\n", name, v ? v : "-");
  }
  std::fflush(stdout);
  omp_display_env(1);
  return 0;
}
