// The main() of every benchmark program: the threads wait as they do in the
// engine and the desktop program (model/threads.h), then Google Benchmark's
// own main.
#pragma once

#include <benchmark/benchmark.h>

#include "model/threads.h"

#define TELVO_BENCHMARK_MAIN()                                     \
  int main(int argc, char** argv) {                                \
    telvo::SettleThreadWaits();                                \
    benchmark::Initialize(&argc, argv);                            \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                           \
    benchmark::Shutdown();                                         \
    return 0;                                                      \
  }
