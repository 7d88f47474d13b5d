// Counting operator new of the flow benchmarks: every operator new and
// new[] of the program adds one to `NewCalls`, so that a benchmark can show
// that its iterations make no C++ allocation (the C library's own buffers,
// such as those of a log file opened in every iteration, are not counted).
// Include in exactly one source file of a program (each benchmark program
// is one file).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace telvo::bench {

inline std::atomic<long long> NewCalls{0};

}  // namespace telvo::bench

// Every one stays a call: inlined, the `malloc` of a new meets a `delete`,
// or the `free` of a delete meets a `new`, and the compiler takes the pair
// for a mismatch (-Wmismatched-new-delete).
__attribute__((noinline)) void* operator new(std::size_t n) {
  telvo::bench::NewCalls.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t n) {
  telvo::bench::NewCalls.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
