// Capacities of "F 65" bounded by the memory: what the cell-list arrays and
// the grid ask together is compared with the available memory before the
// first allocation, and a request above it takes the allocation-failure path.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "model/alloc.h"
#include "model/memory_limit.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "runctl/startup.h"

using namespace telvo::test;

namespace {

const char* kAllocationLines =
    "Error in allocation of arrays. The array size is probably\n"
    "larger than what is available of memory on your computer\n\n";

}  // namespace

// About 100 GB asked for an empty grid: refused at once instead of granted
// by overcommit and then filled page by page.
TEST(CapacityLimit, CapacitiesBeyondTheMachineAreRefusedAtOnce) {
  TempDir d;
  CopyChannel(d.path, "Y", "F 65 200055000 2000 10 100\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  // The reason names the data set and the bytes it asks for, and what the
  // machine has.
  EXPECT_EQ(r.out.rfind(" Error in array allocation: the capacities of F 65 ask for ", 0), 0u) << r.out;
  // Where a container's memory group leaves less than the machine, its
  // figures follow.
  EXPECT_TRUE(EndsWith(r.out, " are available\n") || r.out.find(" are available (group limit ") != std::string::npos)
      << r.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(EndsWith(log, std::string(kAllocationLines) + r.out.substr(1))) << log;
  EXPECT_EQ(log.find("Mbytes unstructured arrays"), std::string::npos);
}

// Capacities that fit the machine but not a lowered limit: nothing is made,
// and the same capacities are made once the limit allows them.
TEST(CapacityLimit, LoweredLimitRefusesAndGivesNothing) {
  ExpectCleanChild([] {
    ReadControl("G 1 52 7 11 1\nF 65 20000000 80000 50000 10000 1000\n");
    telvo::MemoryLimitOverride = 1LL << 30;
    CHILD_EXPECT(!telvo::EnsureUnstructuredArrays());
    CHILD_EXPECT(telvo::GetMessageText().rfind(" Error in array allocation: the capacities of F 65 ask for ", 0) == 0);
    CHILD_EXPECT(telvo::Cvelx.empty() && telvo::Csurfe.empty());
    CHILD_EXPECT(EndsWith(ReadFile("boogie"), kAllocationLines));
    telvo::MemoryLimitOverride = 0;
    telvo::MaxCeller = 3000;
    CHILD_EXPECT(telvo::EnsureUnstructuredArrays());
    CHILD_EXPECT(telvo::Cvelx.size() == 3000);
  });
}

// Capacities of 20 million cells for the 2500 cells of the channel: the read
// and the rebuild touch only what the grid uses, so the whole run stays far
// below the 12 GB the tables would fill (peak resident size of this child).
TEST(CapacityLimit, LargeCapacitiesCostOnlyWhatTheGridUses) {
  TempDir d;
  CopyChannel(d.path, "UYH", "F 65 20000000 80000 50000 10000 1000\n");
  ExpectCleanChild(d.path, [] {
    telvo::StartEngine();
    telvo::WaitForInitialRun();
    CHILD_EXPECT(telvo::InitialRunEndedEarly == 0);
    CHILD_EXPECT(telvo::NoCells == 2500 && telvo::MaxCeller == 20000000);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    CHILD_EXPECT(usage.ru_maxrss < 1024L * 1024L);  // kB
  });
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "End of Unstructure, Iter = 0, NoCells = 2500\n"));
  // The grid is the same as with the default capacities.
  EXPECT_EQ(ReadFile(d.file("unstruc")), ReadFile(ChannelCaseDir() + "unstruc"));
}
