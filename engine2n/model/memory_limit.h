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

// MemAvailable of /proc/meminfo, else the physical memory, and no more than
// the container's control group leaves (CgroupMemoryLeftBytes); bytes.
std::int64_t AvailableMemoryBytes();

// What the memory limits of the process's control groups still leave: for
// each group from its own up to the root of its hierarchy that sets a limit
// (cgroup v2 `memory.max`, v1 `memory.limit_in_bytes`), the limit less what
// the group uses (`memory.current`, `memory.usage_in_bytes`) without its
// inactive file cache, which the system gives back before it kills; the
// smallest of them.  The groups are found through /proc/self/cgroup under
// /sys/fs/cgroup (v2 also under /sys/fs/cgroup/unified, v1 under
// /sys/fs/cgroup/memory).  INT64_MAX when no group sets a limit or none can
// be read.
std::int64_t CgroupMemoryLeftBytes();

// Test hook: the folder that stands for "/" when the files above are looked
// for (a fake tree of proc/self/cgroup and sys/fs/cgroup/...); "" (the
// default) reads the machine's own.  Set it before any thread reads memory.
void SetCgroupRootForTests(const char* root);

// What the process may still map under its address-space limit ("ulimit
// -v", as in a small container): the limit less what it maps now; INT64_MAX
// without a limit.
std::int64_t AddressSpaceLeftBytes();

// The memory a reader may take for a whole file: the smaller of the two.
std::int64_t MemoryForReadingBytes();

// The input file this thread reads (its name and size), for the refusal when
// memory runs out while it is read; null name: none.
void NoteFileBeingRead(const char* name, std::int64_t bytes);
// Ends the process (exit 1) when memory ran out: "Error reading unstruc file:
// the memory ran out while its 1200000000 bytes were read" when a file was
// being read, "Error: the memory ran out" otherwise.
[[noreturn]] void RefuseMemoryRunOut();

// Bytes of an array of `extents` elements of `elementSize` bytes, in 64-bit
// arithmetic; INT64_MAX when the product does not fit.
std::int64_t ArrayBytes(std::int64_t elementSize, std::initializer_list<std::int64_t> extents);

}  // namespace telvo
