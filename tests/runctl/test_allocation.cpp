// Allocation of the structured-grid and cell-list arrays, each case in a
// fresh process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runctl/alloc.h"
#include "runctl/kread.h"
#include "runctl/model.h"
#include "runctl/startup.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo::test;

namespace {

// Runs kread on the control text with `set` applied between the first pass
// and the checks, then the cell-list allocation, then `check`.
ChildResult AllocateWith(const std::string& dir, void (*set)(), void (*check)(double)) {
  // The control values and arrays are globals, so the whole sequence runs in the child and nothing
  // that `set` changes reaches the next case. `set` must come before KreadAfterPass, which checks
  // the values; `check` receives what the allocation returned, -1 on failure.
  return RunInChild(dir, [&] {
    ReadControlUpToChecks("no values given\n");
    if (set) set();
    telvo::KreadAfterPass();
    double s = telvo::AllocateUnstructuredArrays();
    check(s);
  });
}

}  // namespace

// The base that ConditionsTable departs from: which arrays exist, and which stay empty, when the
// control file sets nothing.
TEST(Allocation, DefaultsGiveTheDefaultArrays) {
  TempDir d;
  ChildResult r = AllocateWith(d.path, nullptr, [](double s) {
    using namespace telvo;
    CHILD_EXPECT(s > 0.0);
    CHILD_EXPECT(Cconc.dim(0) == 2 && Cconc.dim(1) == 50000);
    CHILD_EXPECT(GridPointValues.dim(0) == 5);
    CHILD_EXPECT(!Csurfe.empty() && !Ccelle.empty() && !Cpoint8.empty() && !CgridJ.empty());
    CHILD_EXPECT(!CsurfaceMark.empty() && !Cnearest.empty());
    CHILD_EXPECT(!Cvelx_res.empty() && !Fcell1.empty() && !Pointx.empty() && !NestDonor.empty());
    CHILD_EXPECT(!ConnSurfaces.empty() && !GridCell.empty() && !BlockCorrWork1.empty() && !ColWorkA.empty());
    // Steady, no sediment, no free surface: no previous-step copies, no time
    // series, no bed columns.
    CHILD_EXPECT(Cvelx_old.empty() && Cconc_old.empty() && TimeiTimes.empty());
    CHILD_EXPECT(Ccolumn.empty() && Bcell.empty() && CapSize.empty() && Cwq.empty() && Cchildren.empty());
    CHILD_EXPECT(Cf.size() == 50000 && Cf.owns());
    CHILD_EXPECT(Fcell1.size() >= 80000 && Pointx.size() >= 50000);
  });
  // The status alone is not enough: failed expectations inside the child are reported through ok()
  // and `failures`.
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_NE(ReadFile(d.file("boogie")).find(" Mbytes unstructured arrays\n\n"), std::string::npos);
}

// Both members are plain function pointers, so the lambdas of the table can capture nothing and
// work on the globals alone.
struct AllocCase {
  const char* name;
  void (*set)();
  void (*check)(double);
};

TEST(Allocation, ConditionsTable) {
  const std::vector<AllocCase> cases = {
      {"transient", [] { telvo::TimeStep = 0.5; },
       [](double) {
         using namespace telvo;
         // A time step above 0 makes the run transient and brings in the arrays that the defaults
         // leave empty. The second index of TimeiSedGroups grows with the sizes: 20 here, 91 in
         // the row with 10 sizes.
         CHILD_EXPECT(TimeiTimes.size() == 201 && TimeiSedRows.dim(0) == 201 && TimeiSedGroups.dim(1) == 20);
         CHILD_EXPECT(!Cvelx_old.empty() && Cconc_old.dim(0) == 2);
       }},
      {"sizes 3 fast", [] { telvo::NoSizes = 3; telvo::Nfractions[0][1] = 1.0; telvo::FastSolver = 1; },
       [](double) {
         using namespace telvo;
         // Three sizes give CapSize 4 entries, one more than the sizes, but CsourceSize 5. With
         // six sizes, in the next row, CsourceSize has 7, again one more.
         CHILD_EXPECT(CapSize.dim(0) == 4 && CsourceSize.dim(0) == 5 && FastVars.dim(0) == 5);
       }},
      {"sizes 6 fast", [] { telvo::NoSizes = 6; telvo::FastSolver = 1; },
       [](double) { CHILD_EXPECT(telvo::CsourceSize.dim(0) == 7); }},
      {"sizes 10 transient", [] { telvo::NoSizes = 10; telvo::TimeStep = 1.0; },
       [](double) { CHILD_EXPECT(telvo::TimeiSedGroups.dim(1) == 91); }},
      {"one nested entry", [] { telvo::MaxNested = 1; },
       [](double) {
         using namespace telvo;
         // Under the defaults all three arrays exist; a MaxNested of 1 keeps only Cnearest.
         CHILD_EXPECT(!Cnearest.empty() && CsurfaceMark.empty() && NestDonor.empty());
       }},
      {"wlinit reload alone", [] { telvo::WlinitReload = 1; },
       [](double) { CHILD_EXPECT(!telvo::WlinitColumn.empty() && !telvo::Ccolumn.empty()); }},
      {"grid levels 2 with multigrid", [] { telvo::NoGridLevels = 2; telvo::SurfaceMultigrid = 1; },
       [](double) { CHILD_EXPECT(telvo::Cchildren.dim(1) == 5); }},
      {"shallow grid level map", [] { telvo::NoGridLinesK = 2; telvo::SurfaceMultigrid = 1; },
       [](double) {
         // ln(302) = 5.7: 10 entries per column, more than nk + 2.
         CHILD_EXPECT(telvo::GridCell.dim(2) == 10);
       }},
      {"water-level equation 2", [] { telvo::WaterLevelEquation = 2; telvo::SurfaceAlgorithm = 1; },
       [](double) { CHILD_EXPECT(!telvo::Bwaterlevel.empty()); }},
  };
  // A new folder and a new child for each row, so `boogie` and the globals start afresh.
  for (const auto& c : cases) {
    TempDir d;
    ChildResult r = AllocateWith(d.path, c.set, c.check);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_TRUE(r.ok()) << c.name << "\n" << r.failures;
  }
}

TEST(Allocation, TooManyVerticalLines) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ReadControlUpToChecks("no values given\n");
    telvo::NoGridLinesI = telvo::NoGridLinesJ = 10;
    // The nz of the message is two more than the lines: 998 gives 1000. The other two directions
    // are kept small so that only the vertical count can be the cause.
    telvo::NoGridLinesK = 998;
    telvo::KreadAfterPass();
  });
  // An exit status keeps only the low eight bits of the code, so 254 stands for -2; likewise 253
  // below is -3 and 255 is -1.
  EXPECT_EQ(r.status, 254);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error - increase zdistrib array, nz = 1000\n"));
}

TEST(Allocation, SizesThatOverflowAreRefused) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ReadControlUpToChecks("no values given\n");
    // Each count still fits an int, being ten below its largest value, but their product, about
    // 4.6e18, is far beyond one. The run must stop in KreadAfterPass instead of allocating from a
    // wrapped size.
    telvo::NoGridLinesI = telvo::NoGridLinesJ = 2147483647 - 10;
    telvo::KreadAfterPass();
  });
  EXPECT_EQ(r.status, 253);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Could not allocate enough memory"));
}

TEST(Allocation, FailureMidwayGivesEverythingBack) {
  ExpectCleanChild([] {
    ReadControl("no values given\n");
    // The control file is read before the countdown is set, so that the arrays kread allocates do
    // not use it up.
    telvo::ArrayFailCountdown = 40;
    double s = telvo::AllocateUnstructuredArrays();
    CHILD_EXPECT(s == -1.0);
    CHILD_EXPECT(telvo::Csurfe.empty() && telvo::Ccelle.empty() && telvo::Cvelx.empty());
    // A later call may try again.
    telvo::ArrayFailCountdown = -1;
    // The countdown is off at -1. That this call succeeds shows that a failed allocation leaves
    // nothing behind that blocks a new one, unlike the repeated call in SecondCallEndsTheProcess.
    CHILD_EXPECT(telvo::AllocateUnstructuredArrays() > 0.0);
    CHILD_EXPECT(!telvo::Cvelx.empty());
  });
}

TEST(Allocation, TableFailureIsLogged) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    ReadControl("no values given\n");
    // With the defaults, 71 arrays of one index come before the first table,
    // the concentrations.
    telvo::ArrayFailCountdown = 71;
    // The countdown lets 71 allocations through and fails the next, which must be Cconc. An array
    // of one index added or removed ahead of it shifts this number.
    CHILD_EXPECT(telvo::AllocateUnstructuredArrays() == -1.0);
    CHILD_EXPECT(telvo::Cconc.empty() && telvo::Csource.empty());
  });
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), " Mbyte when out of memory\n"));
}

TEST(Allocation, InitialRunEndsEarlyOnFailure) {
  TempDir d;
  WriteFile(d.file("control"), "F 2 X\n");
  ExpectCleanChild(d.path, [] {
    // kread's 13 structured arrays go through; the cell-list arrays fail.
    telvo::ArrayFailCountdown = 18;
    // Of the 18 allocations let through, 13 go to kread, so the failure comes after five of the
    // cell-list arrays. The message and the flag are read only after WaitForInitialRun returns.
    telvo::StartEngine();
    telvo::WaitForInitialRun();
    // The text is compared with its leading and trailing blanks.
    CHILD_EXPECT(telvo::GetMessageText() == " Error in array allocation       ");
    CHILD_EXPECT(telvo::InitialRunEndedEarly == 1);
  });
  // Here the failure is logged and the process goes on to a normal end, whereas the sizes refused
  // in KreadAfterPass end it.
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error in allocation of arrays. The array size is probably\n"
                       "larger than what is available of memory on your computer\n\n"));
}

TEST(Allocation, SecondCallEndsTheProcess) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    StartUpToAllocation("no values given\n");
    // Comes on top of the start-up above, and must end the process with -1 rather than return. The
    // log is then checked to hold no "Error", so this end is told by its exit code and not by an
    // error line.
    telvo::AllocateUnstructuredArrays();
  });
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(ReadFile(d.file("boogie")).find("Error"), std::string::npos);
}
