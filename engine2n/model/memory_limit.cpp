#include "model/memory_limit.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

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
