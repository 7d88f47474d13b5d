// The memory bound of the first allocations: sizes in 64-bit arithmetic, and
// a grid that asks more than the available memory refused before anything
// is made.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "control/kread.h"
#include "model/alloc.h"
#include "model/memory_limit.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

TEST(MemoryLimit, ArrayBytesIn64Bits) {
  struct Case {
    std::int64_t element;
    std::initializer_list<std::int64_t> extents;
    std::int64_t bytes;
  };
  const Case cases[] = {
      {8, {302, 302, 13}, 8LL * 302 * 302 * 13},
      // Three counts of "F 65" size that overflow 32 bits together.
      {8, {200055000, 2000}, 8LL * 200055000 * 2000},
      {4, {0, 1LL << 62}, 0},
      {8, {1LL << 31, 1LL << 31, 4}, INT64_MAX},
      {8, {-1, 5}, INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrayBytes(c.element, c.extents), c.bytes);
}

TEST(MemoryLimit, AvailableMemoryIsPositiveAndCanBeLowered) {
  ExpectCleanChild([] {
    CHILD_EXPECT(AvailableMemoryBytes() > (1LL << 20));
    MemoryLimitOverride = 12345;
    CHILD_EXPECT(AvailableMemoryBytes() == 12345);
  });
}

// Below the limit the grid is allocated as before; above it nothing is made,
// `boogie` gets the out-of-memory line and kread ends the process with -3.
TEST(MemoryLimit, StructuredGridAboveTheLimitIsRefused) {
  ExpectCleanChild([] {
    ReadControlUpToChecks("G 1 100 100 11 1\n");
    MemoryLimitOverride = 64LL << 20;
    CHILD_EXPECT(AllocateStructuredArrays() == 0);
    CHILD_EXPECT(GridZ.dim(0) == 102 && GridZ.dim(2) == 13);
  });
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ReadControlUpToChecks("G 1 1000 1000 11 1\n");
    MemoryLimitOverride = 64LL << 20;
    KreadAfterPass();
  });
  EXPECT_EQ(r.status, 253);
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Allocated 0.000000 Mbyte when out of memory\nCould not allocate enough memory\n"));
}

// A grid no machine holds (80 TB) is refused at once by the engine program.
TEST(MemoryLimit, EngineRefusesAnImpossibleGrid) {
  ExpectEngineStops("G 1 100000 100000 997 1\n", 253,
                    "Allocated 0.000000 Mbyte when out of memory\nCould not allocate enough memory");
}

// The container's limit: a fake tree of /proc/self/cgroup and
// /sys/fs/cgroup stands for the machine's.  Each group from the process's
// own up to its hierarchy's root that sets a limit leaves that limit less
// what it uses without its inactive file cache; the smallest counts, in
// cgroup v2 and v1 alike.  Before, only the machine's free memory and the
// address-space limit were taken, and a large input in a limited container
// met the out-of-memory killer.
TEST(MemoryLimit, ControlGroupLimitLessItsUse) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // below the fake root
    std::int64_t left;
  };
  const std::string v2 = "sys/fs/cgroup/", v1 = "sys/fs/cgroup/memory/";
  const Case cases[] = {
      {"v2: limit, use and cache",
       {{"proc/self/cgroup", "0::/user.slice/job\n"},
        {v2 + "user.slice/job/memory.max", "1000000000\n"},
        {v2 + "user.slice/job/memory.current", "400000000\n"},
        {v2 + "user.slice/job/memory.stat", "anon 300000000\nfile 100000000\ninactive_file 100000000\n"}},
       700000000},
      {"v2: no limit of its own, the parent's",
       {{"proc/self/cgroup", "0::/user.slice/job\n"},
        {v2 + "user.slice/job/memory.max", "max\n"},
        {v2 + "user.slice/job/memory.current", "10\n"},
        {v2 + "user.slice/memory.max", "500000000\n"},
        {v2 + "user.slice/memory.current", "450000000\n"}},
       50000000},
      {"v2: a container that sees its group as the root",
       {{"proc/self/cgroup", "0::/\n"}, {v2 + "memory.max", "2147483648\n"}, {v2 + "memory.current", "1073741824\n"}},
       1073741824},
      {"v2: used beyond the limit",
       {{"proc/self/cgroup", "0::/job\n"}, {v2 + "job/memory.max", "1000\n"}, {v2 + "job/memory.current", "5000\n"}},
       0},
      {"v1: limit and use",
       {{"proc/self/cgroup", "9:name=systemd:/\n4:memory:/docker/abc\n1:cpu:/\n0::/\n"},
        {v1 + "docker/abc/memory.limit_in_bytes", "2000000000\n"},
        {v1 + "docker/abc/memory.usage_in_bytes", "600000000\n"},
        {v1 + "docker/abc/memory.stat", "cache 1\ninactive_file 5\ntotal_inactive_file 100000000\n"},
        {v2 + "unified/cgroup.procs", ""}},
       1500000000},
      {"v1: the group's path not under the mount, its root's limit",
       {{"proc/self/cgroup", "4:cpu,memory:/docker/abc\n"},
        {v1 + "memory.limit_in_bytes", "3000000000\n"},
        {v1 + "memory.usage_in_bytes", "1000000000\n"}},
       2000000000},
      {"v1: no limit",
       {{"proc/self/cgroup", "4:memory:/a\n"},
        {v1 + "a/memory.limit_in_bytes", "9223372036854771712\n"},
        {v1 + "a/memory.usage_in_bytes", "600000000\n"}},
       INT64_MAX},
      {"no groups", {{"proc/self/cgroup", ""}}, INT64_MAX},
      {"no /proc", {}, INT64_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    for (const auto& [name, text] : c.files) {
      std::filesystem::create_directories(std::filesystem::path(root.file(name)).parent_path());
      WriteFile(root.file(name), text);
    }
    const std::string path = root.path;
    const std::int64_t left = c.left;
    ExpectCleanChild([path, left] {
      SetCgroupRootForTests(path.c_str());
      CHILD_EXPECT(CgroupMemoryLeftBytes() == left);
      // The reading and allocation checks take it.
      CHILD_EXPECT(AvailableMemoryBytes() <= left && MemoryForReadingBytes() <= left);
    });
  }
}
