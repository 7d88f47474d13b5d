#include "model/memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/boogie.h"

namespace telvo {

std::int64_t AvailableMemoryBytes() {
  const std::int64_t forced = MemoryLimitOverride.load();
  if (forced > 0) return forced;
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
