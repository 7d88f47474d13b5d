// The memory a first allocation may ask for.  The arrays are allocated
// zero-filled on demand, so a request far beyond the machine is granted and
// only fails once its pages are touched; the allocations compare their total
// with this figure first.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace telvo {

// Test hook: when above 0, taken as the available memory in bytes.
inline std::atomic<std::int64_t> MemoryLimitOverride{0};

// What one control group's memory limit leaves: its limit less what it
// uses without its file cache (active and inactive file pages, which the
// system takes back before it kills anything in the group; not shared
// memory).  limit -1 and left INT64_MAX where the group sets no limit or its
// files cannot be read.
struct CgroupRoom {
  std::int64_t left = INT64_MAX;
  std::int64_t limit = -1, used = 0, cache = 0;  // bytes
  std::string group;                             // its path in the hierarchy
};

// The figures of the group whose files are in `folder`: cgroup v2
// (`memory.max`, `memory.current`, `active_file` + `inactive_file` of
// `memory.stat`) or v1 (`memory.limit_in_bytes`, `memory.usage_in_bytes`,
// `total_active_file` + `total_inactive_file`, else the plain ones).  `group`
// is left empty.
CgroupRoom CgroupRoomIn(const std::string& folder);

// The group that leaves the least of those of the process, from its own up
// to the root of each hierarchy that sets a limit.  The groups are found
// through /proc/self/cgroup under /sys/fs/cgroup (v2 also under
// /sys/fs/cgroup/unified, v1 under /sys/fs/cgroup/memory).  Left INT64_MAX
// when no group sets a limit or none can be read.
CgroupRoom CgroupMemoryRoom();
// Its `left`.
std::int64_t CgroupMemoryLeftBytes();

// The memory a first allocation may ask for: MemAvailable of /proc/meminfo,
// else the physical memory, and no more than the groups leave; bytes.
// `group` holds the figures of the group whose limit decides it (limit -1
// where the machine's memory or the test hook decides).
struct MemoryRoom {
  std::int64_t bytes = INT64_MAX;
  CgroupRoom group;
};
MemoryRoom AvailableMemory();
// Its `bytes`.
std::int64_t AvailableMemoryBytes();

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
