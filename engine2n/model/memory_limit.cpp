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

// A value of a group's memory.stat ("inactive_file 4096"); 0 when absent.
long long StatValue(const std::string& path, const char* key) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  char line[256];
  long long v = 0;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ' ') {
      v = std::atoll(line + n + 1);
      break;
    }
  std::fclose(f);
  return v > 0 ? v : 0;
}

// The names of one hierarchy's files.
struct GroupFiles {
  const char* limit;
  const char* usage;
  const char* inactive;  // the key in memory.stat
};
constexpr GroupFiles V2{"memory.max", "memory.current", "inactive_file"};
constexpr GroupFiles V1{"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"};

// The smallest room left over the groups from `path` up to the hierarchy's
// mount point `mount`; INT64_MAX when none sets a limit.  A group that is
// not there (a container that sees its own group as the root) is skipped.
std::int64_t LeftOnPath(const std::string& mount, std::string path, const GroupFiles& names) {
  std::int64_t left = INT64_MAX;
  while (!path.empty() && path.back() == '/') path.pop_back();
  for (;;) {
    const std::string dir = mount + path + "/";
    const long long limit = NumberIn(dir + names.limit);
    // v1 writes "no limit" as the largest page count it keeps, near 2^63.
    if (limit >= 0 && limit < (1LL << 62)) {
      const long long used = NumberIn(dir + names.usage);
      if (used >= 0) {
        const long long cache = StatValue(dir + "memory.stat", names.inactive);
        const long long held = std::max(0LL, used - std::min(used, cache));
        left = std::min<std::int64_t>(left, limit > held ? limit - held : 0);
      }
    }
    if (path.empty()) break;
    path.erase(path.rfind('/'));
  }
  return left;
}

}  // namespace

void SetCgroupRootForTests(const char* root) { CgroupRoot = root ? root : ""; }

std::int64_t CgroupMemoryLeftBytes() {
  FILE* f = std::fopen((CgroupRoot + "/proc/self/cgroup").c_str(), "r");
  if (!f) return INT64_MAX;
  std::int64_t left = INT64_MAX;
  const std::string fs = CgroupRoot + "/sys/fs/cgroup";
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
      left = std::min(left, LeftOnPath(fs, path, V2));
      left = std::min(left, LeftOnPath(fs + "/unified", path, V2));
    } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
      left = std::min(left, LeftOnPath(fs + "/memory", path, V1));
    }
  }
  std::fclose(f);
  return left;
}

std::int64_t AvailableMemoryBytes() {
  const std::int64_t forced = MemoryLimitOverride.load();
  if (forced > 0) return forced;
  return std::min(MachineMemoryBytes(), CgroupMemoryLeftBytes());
}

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
