// The room a container's memory group leaves: the file cache that the system
// takes back before it kills anything in the group (active and inactive
// file pages, not shared memory) counts as room, in cgroup v2 and v1; a run
// still refused says how the figure comes about.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/alloc.h"
#include "model/memory_limit.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

void WriteTree(const std::string& root, const Files& files) {
  for (const auto& [name, text] : files) {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
    WriteFile(root + "/" + name, text);
  }
}

struct GroupCase {
  const char* what;
  bool v2;
  std::string limit, usage, stat;
  std::int64_t left, cache;
};

// A group of 200 MB that holds 170 MB of file cache from reading a large
// file, as a container or a batch job does with its case's files.
const GroupCase kGroupCases[] = {
    {"v2: active file cache", true, "209715200", "200000000",
     "anon 30000000\nfile 170000000\nactive_file 150000000\ninactive_file 20000000\nshmem 0\n", 179715200, 170000000},
    {"v2: shared memory is no file cache", true, "200000000", "160000000",
     "anon 10000000\nfile 150000000\nactive_file 30000000\ninactive_file 20000000\nshmem 100000000\n", 90000000,
     50000000},
    {"v2: inactive only", true, "1000000000", "400000000", "anon 300000000\ninactive_file 100000000\n", 700000000,
     100000000},
    {"v2: no memory.stat", true, "1000000000", "400000000", "", 600000000, 0},
    {"v2: beyond the limit even without the cache", true, "1000", "5000", "active_file 1000\ninactive_file 1000\n", 0,
     2000},
    {"v2: cache read above the use", true, "1000000", "600000", "active_file 700000\ninactive_file 1\n", 1000000,
     600000},
    {"v2: no limit", true, "max", "600000", "active_file 1\n", INT64_MAX, 0},
    {"v1: the hierarchy's totals", false, "209715200", "200000000",
     "cache 2000\nactive_file 1000\ninactive_file 1000\ntotal_active_file 150000000\ntotal_inactive_file "
     "20000000\n",
     179715200, 170000000},
    {"v1: a kernel without totals", false, "209715200", "200000000",
     "cache 170000000\nactive_file 150000000\ninactive_file 20000000\n", 179715200, 170000000},
    {"v1: no limit", false, "9223372036854771712", "600000000", "total_inactive_file 1\n", INT64_MAX, 0},
};

}  // namespace

// One group's folder, as a fixture: its limit less its use without the file
// cache.  Before, only the inactive file cache (v2 `inactive_file`, v1
// `total_inactive_file`) counted, and the group of 200 MB full of cache
// from reading refused the channel.
TEST(MemoryRoom, GroupFolderCountsItsFileCache) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.what);
    TempDir g;
    Files files = {{c.v2 ? "memory.max" : "memory.limit_in_bytes", c.limit + "\n"},
                   {c.v2 ? "memory.current" : "memory.usage_in_bytes", c.usage + "\n"}};
    if (!c.stat.empty()) files.push_back({"memory.stat", c.stat});
    WriteTree(g.path, files);
    const CgroupRoom room = CgroupRoomIn(g.path);
    EXPECT_EQ(room.left, c.left);
    if (c.left != INT64_MAX) {
      EXPECT_EQ(room.limit, std::stoll(c.limit));
      EXPECT_EQ(room.used, std::stoll(c.usage));
      EXPECT_EQ(room.cache, c.cache);
    } else {
      EXPECT_EQ(room.limit, -1);
    }
  }
}

// The same groups as the process's own, found through /proc/self/cgroup:
// what the allocation checks take.
TEST(MemoryRoom, ProcessGroupCountsItsFileCache) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    const std::string dir = c.v2 ? "sys/fs/cgroup/job/" : "sys/fs/cgroup/memory/docker/abc/";
    Files files = {{"proc/self/cgroup", c.v2 ? "0::/job\n" : "4:memory:/docker/abc\n0::/\n"},
                   {dir + (c.v2 ? "memory.max" : "memory.limit_in_bytes"), c.limit + "\n"},
                   {dir + (c.v2 ? "memory.current" : "memory.usage_in_bytes"), c.usage + "\n"}};
    if (!c.stat.empty()) files.push_back({dir + "memory.stat", c.stat});
    WriteTree(root.path, files);
    const std::string path = root.path;
    const std::int64_t left = c.left;
    ExpectCleanChild([path, left] {
      SetCgroupRootForTests(path.c_str());
      CHILD_EXPECT(CgroupMemoryLeftBytes() == left);
    });
  }
}

// Capacities beyond what the group leaves even with its cache: refused as
// before, and the text says the group's limit, its use and the cache
// counted, the start kept for those who look for it.
TEST(MemoryRoom, RefusalNamesTheGroupsFigures) {
  TempDir root;
  WriteTree(root.path, {{"proc/self/cgroup", "0::/job\n"},
                        {"sys/fs/cgroup/job/memory.max", "209715200\n"},
                        {"sys/fs/cgroup/job/memory.current", "200000000\n"},
                        {"sys/fs/cgroup/job/memory.stat", "anon 30000000\nactive_file 150000000\ninactive_file "
                                                          "20000000\n"}});
  const std::string path = root.path;
  ExpectCleanChild([path] {
    SetCgroupRootForTests(path.c_str());
    ReadControl("G 1 52 7 11 1\nF 65 20000000 80000 50000 10000 1000\n");
    CHILD_EXPECT(!EnsureUnstructuredArrays());
    const std::string text = GetMessageText();
    CHILD_EXPECT(text.rfind(" Error in array allocation: the capacities of F 65 ask for ", 0) == 0);
    CHILD_EXPECT(EndsWith(text, " bytes, 179715200 are available (group limit 209715200, less 200000000 in use, "
                                "plus 170000000 of file cache)"));
    CHILD_EXPECT(EndsWith(ReadFile("boogie"),
                          "The memory group /job has a limit of 209715200 bytes and uses 200000000 bytes, of which "
                          "170000000 bytes are file\ncache that the system takes back: counted as available\n"));
  });
}
