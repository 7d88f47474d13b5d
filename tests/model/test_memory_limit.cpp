// The memory bound of the first allocations: sizes in 64-bit arithmetic, and
// a grid that asks more than the available memory refused before anything
// is made.
#include <gtest/gtest.h>

#include <cstdint>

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
