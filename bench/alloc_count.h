// Counting allocation hook of the benchmarks: this program's malloc, calloc,
// realloc and aligned allocations (and with them operator new, which calls
// malloc) go through forwarders to the C library that count every call, so a
// benchmark can show that its timed loop allocates nothing:
//
//   const long long before = bench::AllocationCount();
//   for (auto _ : state) ...;
//   bench::ReportAllocations(state, before);   // counter "allocs" per iteration
//
// The definitions replace the C library's for the whole program: include this
// header in exactly one source file of a program (each benchmark program is
// one file).
#pragma once

#include <benchmark/benchmark.h>
#include <omp.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace telvo::bench {

inline std::atomic<long long> AllocationCalls{0};

inline long long AllocationCount() { return AllocationCalls.load(std::memory_order_relaxed); }

inline void CountAllocation() { AllocationCalls.fetch_add(1, std::memory_order_relaxed); }

// Allocations per iteration since `before`.
inline void ReportAllocations(benchmark::State& state, long long before) {
  const double n = (double)(AllocationCount() - before);
  state.counters["allocs"] = benchmark::Counter(n / (double)(state.iterations() > 0 ? state.iterations() : 1));
}

// Times `call` after a first (warming) call and reports the allocations it
// made per iteration ("allocs") and `items` per second.
template <typename Call>
void MeasureCalls(benchmark::State& state, double items, Call call) {
  call();
  const long long before = AllocationCount();
  for (auto _ : state) {
    call();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  state.counters["items/s"] = benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate);
}

// MeasureCalls on the OpenMP thread count given by the row's first argument.
template <typename Call>
void MeasureCallsOnThreads(benchmark::State& state, double items, Call call) {
  omp_set_dynamic(0);
  omp_set_num_threads((int)state.range(0));
  MeasureCalls(state, items, call);
}

}  // namespace telvo::bench

extern "C" {

void* malloc(std::size_t n) noexcept {
  telvo::bench::CountAllocation();
  return __libc_malloc(n);
}

void* calloc(std::size_t n, std::size_t size) noexcept {
  telvo::bench::CountAllocation();
  return __libc_calloc(n, size);
}

void* realloc(void* p, std::size_t n) noexcept {
  telvo::bench::CountAllocation();
  return __libc_realloc(p, n);
}

void free(void* p) noexcept { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t n) noexcept {
  telvo::bench::CountAllocation();
  return __libc_memalign(alignment, n);
}

void* aligned_alloc(std::size_t alignment, std::size_t n) noexcept {
  telvo::bench::CountAllocation();
  return __libc_memalign(alignment, n);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t n) noexcept {
  telvo::bench::CountAllocation();
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = __libc_memalign(alignment, n);
  if (p == nullptr && n != 0) return ENOMEM;
  *out = p;
  return 0;
}

}  // extern "C"
