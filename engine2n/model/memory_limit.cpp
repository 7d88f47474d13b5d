#include "model/memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/boogie.h"

namespace telvo {

namespace {

// The machine's memory as the system reports it, without the groups.
std::int64_t MachineMemoryBytes() {
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
    std::fclose(f);
    if (kb >= 0) return (std::int64_t)kb * 1024;
  }
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && page > 0) return (std::int64_t)pages * page;
  return INT64_MAX;  // nothing to compare with: the allocation itself decides
}

std::string CgroupRoot;

// The number a control file holds; -1 when it holds none (a missing file,
// "max", text).
long long NumberIn(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  char word[64] = "";
  const bool got = std::fscanf(f, "%63s", word) == 1;
  std::fclose(f);
  if (!got) return -1;
  char* end = nullptr;
  const long long v = std::strtoll(word, &end, 10);
  return end != word && *end == '\0' && v >= 0 ? v : -1;
}

// A value of a group's memory.stat ("inactive_file 4096"); -1 when absent.
long long StatValue(const std::string& path, const char* key) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  char line[256];
  long long v = -1;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ' ') {
      char* end = nullptr;
      v = std::strtoll(line + n + 1, &end, 10);
      if (end == line + n + 1 || v < 0) v = -1;
      break;
    }
  std::fclose(f);
  return v;
}

// The sum of two values of memory.stat, one that is absent taken as 0; -1
// when both are.
long long StatPair(const std::string& path, const char* first, const char* second) {
  const long long a = StatValue(path, first), b = StatValue(path, second);
  if (a < 0 && b < 0) return -1;
  return std::max(a, 0LL) + std::min(std::max(b, 0LL), INT64_MAX - std::max(a, 0LL));
}

// The smallest room left over the groups from `path` up to the hierarchy's
// mount point `mount`; none (left INT64_MAX) when none sets a limit.  A
// group that is not there (a container that sees its own group as the root)
// is skipped.
CgroupRoom RoomOnPath(const std::string& mount, std::string path) {
  CgroupRoom least;
  while (!path.empty() && path.back() == '/') path.pop_back();
  for (;;) {
    const CgroupRoom here = CgroupRoomIn(mount + path);
    if (here.left < least.left) {
      least = here;
      least.group = path.empty() ? "/" : path;
    }
    if (path.empty()) break;
    path.erase(path.rfind('/'));
  }
  return least;
}

}  // namespace

CgroupRoom CgroupRoomIn(const std::string& folder) {
  const std::string dir = folder + "/";
  // A v2 group has memory.max, a v1 group memory.limit_in_bytes.
  const bool v2 = access((dir + "memory.max").c_str(), F_OK) == 0;
  const long long limit = NumberIn(dir + (v2 ? "memory.max" : "memory.limit_in_bytes"));
  // v1 writes "no limit" as the largest page count it keeps, near 2^63.
  if (limit < 0 || limit >= (1LL << 62)) return {};
  const long long used = NumberIn(dir + (v2 ? "memory.current" : "memory.usage_in_bytes"));
  if (used < 0) return {};
  // The file cache, active and inactive, is given back by the system before
  // it kills anything in the group: a case's own inputs fill it as they are
  // read.  Shared memory (tmpfs, shmem) is not file cache here: the system
  // keeps it on the lists of anonymous memory, which these do not count.  A
  // v1 group's usage holds its subgroups': its "total_" values do too, the
  // plain ones where a kernel gives no others.
  const std::string stat = dir + "memory.stat";
  long long cache = v2 ? StatPair(stat, "active_file", "inactive_file")
                       : StatPair(stat, "total_active_file", "total_inactive_file");
  if (!v2 && cache < 0) cache = StatPair(stat, "active_file", "inactive_file");
  CgroupRoom room;
  room.limit = limit;
  room.used = used;
  room.cache = std::min(used, std::max(0LL, cache));
  const long long held = used - room.cache;
  room.left = limit > held ? limit - held : 0;
  return room;
}

void SetCgroupRootForTests(const char* root) { CgroupRoot = root ? root : ""; }

CgroupRoom CgroupMemoryRoom() {
  CgroupRoom least;
  FILE* f = std::fopen((CgroupRoot + "/proc/self/cgroup").c_str(), "r");
  if (!f) return least;
  const std::string fs = CgroupRoot + "/sys/fs/cgroup";
  const auto take = [&least](const CgroupRoom& r) {
    if (r.left < least.left) least = r;
  };
  char line[4096];
  while (std::fgets(line, sizeof line, f)) {
    // "hierarchy:controllers:path"; v2 has hierarchy 0 and no controllers.
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t a = text.find(':'), b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos) continue;
    const std::string controllers = text.substr(a + 1, b - a - 1), path = text.substr(b + 1);
    if (path.empty() || path[0] != '/') continue;
    if (text.compare(0, a, "0") == 0 && controllers.empty()) {
      take(RoomOnPath(fs, path));
      take(RoomOnPath(fs + "/unified", path));
    } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
      take(RoomOnPath(fs + "/memory", path));
    }
  }
  std::fclose(f);
  return least;
}

std::int64_t CgroupMemoryLeftBytes() { return CgroupMemoryRoom().left; }

MemoryRoom AvailableMemory() {
  MemoryRoom room;
  const std::int64_t forced = MemoryLimitOverride.load();
  if (forced > 0) {
    room.bytes = forced;
    return room;
  }
  const std::int64_t machine = MachineMemoryBytes();
  const CgroupRoom group = CgroupMemoryRoom();
  room.bytes = std::min(machine, group.left);
  // The group's figures where its limit is what decides.
  if (group.left <= machine && group.limit >= 0) room.group = group;
  return room;
}

std::int64_t AvailableMemoryBytes() { return AvailableMemory().bytes; }

std::int64_t AddressSpaceLeftBytes() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return INT64_MAX;
  long long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  const std::int64_t mapped = (std::int64_t)pages * sysconf(_SC_PAGE_SIZE);
  const std::int64_t cap = (std::int64_t)std::min<rlim_t>(limit.rlim_cur, (rlim_t)INT64_MAX);
  return cap > mapped ? cap - mapped : 0;
}

std::int64_t MemoryForReadingBytes() { return std::min(AvailableMemoryBytes(), AddressSpaceLeftBytes()); }

namespace {
thread_local char ReadingName[64] = "";
thread_local std::int64_t ReadingBytes = 0;
}  // namespace

void NoteFileBeingRead(const char* name, std::int64_t bytes) {
  std::snprintf(ReadingName, sizeof ReadingName, "%s", name ? name : "");
  ReadingBytes = bytes;
}

void RefuseMemoryRunOut() {
  if (ReadingName[0])
    FatalStop(1, "Error reading %s file: the memory ran out while its %lld bytes were read\n", ReadingName,
              (long long)ReadingBytes);
  FatalStop(1, "Error: the memory ran out\n");
}

std::int64_t ArrayBytes(std::int64_t elementSize, std::initializer_list<std::int64_t> extents) {
  std::int64_t total = elementSize;
  for (std::int64_t e : extents) {
    if (e < 0) return INT64_MAX;
    if (e != 0 && total > INT64_MAX / e) return INT64_MAX;
    total *= e;
  }
  return total;
}

}  // namespace telvo
