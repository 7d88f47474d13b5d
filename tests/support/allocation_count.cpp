/*
 * Replaces the global operator new and delete of the program with forms on malloc and free that
 * count each request in an atomic. Engine arrays are counted separately, through the countdown of
 * their failure hook, and AllocationCount adds the two. Only differences between two readings are
 * meant to be compared.
 */
#include "support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "model/array.h"

namespace {

std::atomic<long long> NewCalls{0};

[[maybe_unused]] void* Take(std::size_t n) {
  NewCalls.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

[[maybe_unused]] void* TakeAligned(std::size_t n, std::align_val_t a) {
  NewCalls.fetch_add(1, std::memory_order_relaxed);
  const std::size_t al = (std::size_t)a;
  // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32.
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}

// The engine arrays count down the failure hook on every allocation; a
// start far away from 0 makes it a counter that never fails.
constexpr long long ArrayCountStart = 1LL << 60;
// Set during static initialisation; arrays made before that are not counted.
const bool ArrayCounting = [] {
  telvo::ArrayFailCountdown = ArrayCountStart;
  return true;
}();

}  // namespace

namespace telvo::test {

long long AllocationCount() {
  // After three arrays the hook stands at the start less 3, giving 3; a negative hook adds
  // nothing.
  const long long arrays = telvo::ArrayFailCountdown >= 0 ? ArrayCountStart - telvo::ArrayFailCountdown : 0;
  return NewCalls.load() + arrays;
}

}  // namespace telvo::test

// ThreadSanitizer brings its own operator new and delete; its build counts
// the engine arrays only.
#ifndef TELVO_TSAN
void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
// Counts for itself, since Take would throw where this form must return null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  NewCalls.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  NewCalls.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return TakeAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return TakeAligned(n, a); }
// free releases both malloc and aligned_alloc memory, so every form of delete is the same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
