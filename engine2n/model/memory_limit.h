// The memory a first allocation may ask for.  The arrays are allocated
// zero-filled on demand, so a request far beyond the machine is granted and
// only fails once its pages are touched; the allocations compare their total
// with this figure first.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>

namespace telvo {

// Test hook: when above 0, taken as the available memory in bytes.
inline std::atomic<std::int64_t> MemoryLimitOverride{0};

// MemAvailable of /proc/meminfo, else the physical memory; bytes.
std::int64_t AvailableMemoryBytes();

// Bytes of an array of `extents` elements of `elementSize` bytes, in 64-bit
// arithmetic; INT64_MAX when the product does not fit.
std::int64_t ArrayBytes(std::int64_t elementSize, std::initializer_list<std::int64_t> extents);

}  // namespace telvo
