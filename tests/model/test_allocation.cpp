// Allocation of the structured-grid and cell-list arrays, each case in a
// fresh process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "control/kread.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo::test;

namespace {

// Runs kread on the control text with `set` applied between the first pass
// and the checks, then the cell-list allocation, then `check`.
ChildResult AllocateWith(const std::string& dir, void (*set)(), void (*check)(double)) {
  // A child per call is needed because the arrays and settings are globals, and because a second
  // allocation in the same process ends it.
  return RunInChild(dir, [&] {
    ReadControlUpToChecks("no values given\n");
    // Has to come before KreadAfterPass, which checks the grid sizes and makes the structured
    // arrays from them; a size set later would leave the two groups of arrays at odds.
    if (set) set();
    telvo::KreadAfterPass();
    double s = telvo::AllocateUnstructuredArrays();
    // The check runs in the child, where the arrays are, so it must report with CHILD_EXPECT; the
    // parent sees the outcome through the returned result.
    check(s);
  });
}

}  // namespace

// Names each array with its state, so that a failure says which one.
#define NAMED(a) std::pair<const char*, bool>(#a, !(a).empty())

// Fixes the default case completely: which arrays exist, which do not, and the shapes of the
// tables. An array added to the allocation should be entered in one of the two lists, or its state
// under the defaults goes untested.
TEST(Allocation, DefaultsGiveTheDefaultArrays) {
  TempDir d;
  ChildResult r = AllocateWith(d.path, nullptr, [](double s) {
    using namespace telvo;
    // The size returned is positive on success; the failure tests below get -1.0.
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
    // Lower bounds here, where the cell arrays are held to exact sizes, so larger face and point
    // capacities also pass.
    CHILD_EXPECT(Fcell1.size() >= 80000 && Pointx.size() >= 50000);

    // Exactly the arrays every case needs, those of the plain 3-D flow and
    // Cnearest, which is always made.
    const std::pair<const char*, bool> made[] = {
        NAMED(Csurfe), NAMED(Csurfw), NAMED(Csurfs), NAMED(Csurfn), NAMED(Csurft), NAMED(Csurfb),
        NAMED(Ccelle), NAMED(Ccellw), NAMED(Ccells), NAMED(Ccelln), NAMED(Ccellt), NAMED(Ccellb),
        NAMED(Cpoint1), NAMED(Cpoint2), NAMED(Cpoint3), NAMED(Cpoint4), NAMED(Cpoint5), NAMED(Cpoint6),
        NAMED(Cpoint7), NAMED(Cpoint8), NAMED(Ctype), NAMED(Ccellorder), NAMED(CgridJ), NAMED(CsurfaceMark),
        NAMED(Cnearest), NAMED(CdischargeGroup), NAMED(Cclosed), NAMED(Ctrekant), NAMED(Cdxdi), NAMED(Cdxdj),
        NAMED(Cdxdk), NAMED(Cdydi), NAMED(Cdydj), NAMED(Cdydk), NAMED(Cdzdi), NAMED(Cdzdj), NAMED(Cdzdk),
        NAMED(Cidist), NAMED(Cjdist), NAMED(Ckdist), NAMED(Cxcenter), NAMED(Cycenter), NAMED(Czcenter),
        NAMED(CinvAp), NAMED(Volume), NAMED(Cvelx), NAMED(Cvely), NAMED(Cvelz), NAMED(Pres), NAMED(Ckinen),
        NAMED(Cepsilon), NAMED(Cbaro2), NAMED(Cbaro1), NAMED(Cf), NAMED(Cf_old), NAMED(Cgamma), NAMED(Cgammaz),
        NAMED(Careax), NAMED(Careay), NAMED(Careaz), NAMED(Croughness), NAMED(Cap), NAMED(Cae), NAMED(Caw),
        NAMED(Cas), NAMED(Can), NAMED(Cat), NAMED(Cab), NAMED(OldSolution), NAMED(CinvApGauss), NAMED(Csource),
        NAMED(Cconc), NAMED(Cvelx_res), NAMED(Cvely_res), NAMED(Cvelz_res), NAMED(Cpres_res),
        NAMED(Ckinen_res), NAMED(Cepsilon_res), NAMED(Fcell1), NAMED(Fcell2), NAMED(Fnbb1), NAMED(Fnbb2),
        NAMED(Ftype1), NAMED(Ftype2), NAMED(Fwall), NAMED(Fpoint1), NAMED(Fpoint3), NAMED(Fpoint2),
        NAMED(Fpoint4), NAMED(Fsign), NAMED(FsideOpen), NAMED(Fflux), NAMED(Fbaro), NAMED(Fareas),
        NAMED(Fdist1), NAMED(Fdist2), NAMED(Fareax), NAMED(Fareay), NAMED(Fareaz), NAMED(Fvec_x),
        NAMED(Fvec_y), NAMED(Fvec_z), NAMED(Pointx), NAMED(Pointy), NAMED(Pointz), NAMED(PointMap),
        NAMED(PointI), NAMED(PointJ), NAMED(NestDonor), NAMED(NestTag), NAMED(NestSurf), NAMED(NestCell),
        NAMED(NestBlock), NAMED(NestDir), NAMED(NestWeights), NAMED(NestFlux), NAMED(ConnSurfaces),
        NAMED(ColNoCellsUsed), NAMED(ColNoCells), NAMED(GridCell), NAMED(BlockCorrWork2),
        NAMED(BlockCorrWork1), NAMED(ColWorkA), NAMED(ColWorkB), NAMED(ColWorkC)};
    // Goes through the whole list and reports by name, so one run can show several missing arrays.
    for (const auto& a : made)
      if (!a.second) ChildFail(__FILE__, __LINE__, std::string(a.first) + " not allocated");
    // Catches memory taken without need: these arrays belong to options that are off by default,
    // and making one would cost space without failing any check of the first list.
    const std::pair<const char*, bool> notMade[] = {
        NAMED(CeastFar), NAMED(CwestFar), NAMED(CsouthFar), NAMED(CnorthFar), NAMED(Cnomulte),
        NAMED(Cnomultw), NAMED(Cnomults), NAMED(Cnomultn), NAMED(Cmulte), NAMED(Cmultw), NAMED(Cmults),
        NAMED(Cmultn), NAMED(Cporosity), NAMED(CatSize), NAMED(CabSize), NAMED(CapSize), NAMED(CsourceSize),
        NAMED(FastVars2), NAMED(FastVars), NAMED(CaeExtra), NAMED(CawExtra), NAMED(CasExtra), NAMED(CanExtra),
        NAMED(CaeExtra2), NAMED(CawExtra2), NAMED(CasExtra2), NAMED(CanExtra2), NAMED(Caee), NAMED(Caww),
        NAMED(Cass), NAMED(Cann), NAMED(Catt), NAMED(Cabb), NAMED(Cvelx_old), NAMED(Cvely_old),
        NAMED(Cvelz_old), NAMED(Pres_old), NAMED(Ckinen_old), NAMED(Cepsilon_old), NAMED(CinvAp_old),
        NAMED(CUold2), NAMED(CVold2), NAMED(CWold2), NAMED(CinvAp2), NAMED(Cvelx2), NAMED(Cvely2),
        NAMED(Cvelz2), NAMED(CvelxPredicted), NAMED(CvelyPredicted), NAMED(CvelzPredicted), NAMED(Cconc_old), NAMED(Cwq), NAMED(Cwq_old), NAMED(Cactive), NAMED(Cdebug),
        NAMED(CStress), NAMED(Cchildren), NAMED(NestSum), NAMED(NestCount), NAMED(TimeiTimes),
        NAMED(TimeiStep), NAMED(TimeiLevel2), NAMED(TimeiLevel), NAMED(TimeiSedGroups), NAMED(TimeiWind),
        NAMED(TimeiWq), NAMED(TimeiWq2), NAMED(TimeiSedRows), NAMED(ColMarkI), NAMED(ColMarkJ),
        NAMED(ColMarkK), NAMED(Ccolumn), NAMED(Czcenter_old), NAMED(Ckdist_old), NAMED(Bcell),
        NAMED(Bcellt_old), NAMED(Bnocells), NAMED(Bnocells_old), NAMED(Bgridi), NAMED(Bgridj),
        NAMED(BnestLink), NAMED(Bdepth), NAMED(ColumnDepth_old), NAMED(Bzcenter), NAMED(BSolidFraction),
        NAMED(Bformheight), NAMED(Broughness), NAMED(BD90), NAMED(BShearFactor), NAMED(Bfroude), NAMED(BedMove),
        NAMED(Bdischarge), NAMED(Barea), NAMED(Bwaterlevel_rel), NAMED(Bpressure), NAMED(BSedDistrib),
        NAMED(Bconc), NAMED(BSizeWork), NAMED(Berosion), NAMED(BwqBed), NAMED(Bnolayers), NAMED(BSizeChange),
        NAMED(Bwaterlevel), NAMED(SurfSolverWork), NAMED(WlinitColumn), NAMED(Bveg), NAMED(VegTime),
        NAMED(NestedParentIJ), NAMED(RegSumP), NAMED(RegSumTP), NAMED(RegSumT), NAMED(RegSumT2), NAMED(RegN)};
    for (const auto& a : notMade)
      if (a.second) ChildFail(__FILE__, __LINE__, std::string(a.first) + " allocated");
    // Shapes of the tables.
    CHILD_EXPECT(Volume.size() == 50000 && Cnearest.size() == 50000 && Csource.size() == 50000);
    // Nested entries are counted apart from cells: 10000 of them, with four donors to an entry and
    // three weights or directions for a donor where the table has a third index.
    CHILD_EXPECT(NestDir.dim(0) == 10000 && NestDir.dim(1) == 4 && NestDir.dim(2) == 3);
    CHILD_EXPECT(NestDonor.dim(0) == 10000 && NestDonor.dim(1) == 4 && NestFlux.size() == 10000);
    CHILD_EXPECT(ConnSurfaces.dim(0) == 1000 && ConnSurfaces.dim(1) == 2);
    CHILD_EXPECT(ColNoCells.dim(0) == 302 && ColNoCells.dim(1) == 302 && ColWorkC.dim(1) == 302);
    // The sizes fit the number of grid lines plus 2, the same rule by which 998 vertical lines
    // give nz = 1000 further down. The last index follows it only while there are enough levels;
    // the shallow case in the next test gets 10 although nk + 2 is 4.
    CHILD_EXPECT(GridCell.dim(0) == 302 && GridCell.dim(1) == 302 && GridCell.dim(2) == 13);
    CHILD_EXPECT(BlockCorrWork1.size() == 302 && BlockCorrWork2.size() == 302);
    CHILD_EXPECT(GridZ.dim(2) == 13 && GridX.dim(0) == 302 && ContourMarks.dim(2) == 3);
  });
  // The exit status and the recorded failures are looked at separately, because ok() does not
  // cover the status: a child may end with 253 and still be ok.
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_NE(ReadFile(d.file("boogie")).find(" Mbytes unstructured arrays\n\n"), std::string::npos);
}

// Plain function pointers, so the lambdas in the table cannot capture anything; settings and
// results pass through the globals of telvo.
struct AllocCase {
  const char* name;
  void (*set)();
  void (*check)(double);
};

// Each row switches on one option or a small combination and looks at the arrays that depend on
// it. The rest keeps its default value, so the effect can be put down to the settings of that row.
TEST(Allocation, ConditionsTable) {
  const std::vector<AllocCase> cases = {
      {"transient", [] { telvo::TimeStep = 0.5; },
       [](double) {
         using namespace telvo;
         // The second index of TimeiSedGroups depends on the number of sizes: 20 here and 91 in
         // the row with ten sizes.
         CHILD_EXPECT(TimeiTimes.size() == 201 && TimeiSedRows.dim(0) == 201 && TimeiSedGroups.dim(1) == 20);
         CHILD_EXPECT(!Cvelx_old.empty() && Cconc_old.dim(0) == 2);
       }},
      {"sizes 3 fast", [] { telvo::NoSizes = 3; telvo::Nfractions[0][1] = 1.0; telvo::FastSolver = 1; },
       [](double) {
         using namespace telvo;
         // CapSize has one place more than there are sizes, 3 + 1 = 4. CsourceSize does not go
         // below 5 in these rows: three sizes would need 4 and get 5, while six sizes in the next
         // row get 6 + 1 = 7.
         CHILD_EXPECT(CapSize.dim(0) == 4 && CsourceSize.dim(0) == 5 && FastVars.dim(0) == 5);
       }},
      {"sizes 6 fast", [] { telvo::NoSizes = 6; telvo::FastSolver = 1; },
       [](double) { CHILD_EXPECT(telvo::CsourceSize.dim(0) == 7); }},
      {"sizes 10 transient", [] { telvo::NoSizes = 10; telvo::TimeStep = 1.0; },
       [](double) { CHILD_EXPECT(telvo::TimeiSedGroups.dim(1) == 91); }},
      {"one nested entry", [] { telvo::MaxNested = 1; },
       [](double) {
         using namespace telvo;
         // With a single nested entry the nesting tables are left out, but Cnearest is made
         // regardless.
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
  for (const auto& c : cases) {
    // A new folder for each row keeps the log and control file of one case away from the next.
    TempDir d;
    ChildResult r = AllocateWith(d.path, c.set, c.check);
    // EXPECT and not ASSERT, so that the rows after a failing one still run; the name tells which
    // row it was.
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_TRUE(r.ok()) << c.name << "\n" << r.failures;
  }
}

TEST(Allocation, TooManyVerticalLines) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ReadControlUpToChecks("no values given\n");
    // Few lines in the two horizontal directions keep the grid small, so the vertical limit is
    // what stops the run and not a lack of memory.
    telvo::NoGridLinesI = telvo::NoGridLinesJ = 10;
    // Two are added to the number of lines, so 998 reaches the refused nz of 1000.
    telvo::NoGridLinesK = 998;
    telvo::KreadAfterPass();
  });
  // An exit status keeps the low eight bits, so 254 is what an exit with -2 looks like from
  // outside.
  EXPECT_EQ(r.status, 254);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error - increase zdistrib array, nz = 1000\n"));
}

TEST(Allocation, SizesThatOverflowAreRefused) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ReadControlUpToChecks("no values given\n");
    // Adding 2 still fits an int, 2147483639, but the product of the two directions is about
    // 4.6e18, which at eight bytes a value exceeds 64 bits. A size computed without a check could
    // wrap to a small number and be granted.
    telvo::NoGridLinesI = telvo::NoGridLinesJ = 2147483647 - 10;
    telvo::KreadAfterPass();
  });
  EXPECT_EQ(r.status, 253);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Could not allocate enough memory\n"));
}

TEST(Allocation, FailureMidwayGivesEverythingBack) {
  ExpectCleanChild([] {
    ReadControl("no values given\n");
    // Set after ReadControl, because the structured arrays made there would count as well. The
    // countdown is the number of arrays let through, so the 41st request fails.
    telvo::ArrayFailCountdown = 40;
    double s = telvo::AllocateUnstructuredArrays();
    // A failure in the middle is returned as -1.0 and does not end the process; the arrays made
    // before it are released, so no half-made set stays behind.
    CHILD_EXPECT(s == -1.0);
    CHILD_EXPECT(telvo::Csurfe.empty() && telvo::Ccelle.empty() && telvo::Cvelx.empty());
    // A later call may try again.
    telvo::ArrayFailCountdown = -1;
    // Trying again is allowed because the failed call left the arrays empty. After a successful
    // call another one would end the process instead.
    CHILD_EXPECT(telvo::AllocateUnstructuredArrays() > 0.0);
    CHILD_EXPECT(!telvo::Cvelx.empty());
  });
}

TEST(Allocation, TableFailureIsLogged) {
  const std::string log = ExpectCleanChild([] {
    ReadControl("no values given\n");
    // With the defaults, 71 arrays of one index come before the first table,
    // the concentrations.
    telvo::ArrayFailCountdown = 71;
    CHILD_EXPECT(telvo::AllocateUnstructuredArrays() == -1.0);
    CHILD_EXPECT(telvo::Cconc.empty() && telvo::Csource.empty());
  });
  EXPECT_TRUE(EndsWith(log, " Mbyte when out of memory\n"));
}

TEST(Allocation, InitialRunEndsEarlyOnFailure) {
  TempDir d;
  WriteFile(d.file("control"), "F 2 X\n");
  ExpectCleanChild(d.path, [] {
    // kread's 13 structured arrays go through; the cell-list arrays fail.
    telvo::ArrayFailCountdown = 18;
    telvo::StartEngine();
    // The message and the flag may be read only once the initial run has ended.
    telvo::WaitForInitialRun();
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message. The number of bytes that follows is left open.
    CHILD_EXPECT(telvo::GetMessageText().rfind(" Error in array allocation: the capacities of F 65 ask for ", 0) == 0);
    CHILD_EXPECT(telvo::InitialRunEndedEarly == 1);
  });
  // Read after the child has ended, when its log is complete.
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Error in allocation of arrays. The array size is probably\n"
                     "larger than what is available of memory on your computer\n\n"
                     "Error in array allocation: the capacities of F 65 ask for "),
            std::string::npos)
      << log;
  EXPECT_TRUE(EndsWith(log, " bytes, more than the memory gave\n")) << log;
}

TEST(Allocation, SecondCallEndsTheProcess) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    StartUpToAllocation("no values given\n");
    // The start-up helper has already been through the allocation, so this call meets existing
    // arrays and must not return. Exit status 255 stands for -1, and the log gets no error text.
    telvo::AllocateUnstructuredArrays();
  });
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(ReadFile(d.file("boogie")).find("Error"), std::string::npos);
}

// Two first callers at once (a grid command beside the initial run): the
// later one finds the arrays made and gets 0; the process goes on.
TEST(Allocation, TwoFirstCallersAtOnce) {
  ExpectCleanChild([] {
    ReadControl("no values given\n");
    // Acts as a starting gate: a thread adds itself and spins until the count is 2, so neither can
    // finish before the other has begun. Both threads must therefore be started, or the first
    // waits for ever.
    std::atomic<int> ready{0};
    // Neither outcome gives -5.0, so a slot that was not written fails the check.
    double result[2] = {-5.0, -5.0};
    auto caller = [&](int k) {
      ++ready;
      while (ready.load() < 2) {
      }
      // Each thread writes its own slot, so the results need no lock; they are read after both
      // joins.
      result[k] = telvo::AllocateUnstructuredArraysIfEmpty();
    };
    std::thread a(caller, 0), b(caller, 1);
    a.join();
    b.join();
    // Exactly one caller must have made the arrays. Two positive results would mean they were made
    // twice, and two zeros that neither did it.
    CHILD_EXPECT((result[0] > 0.0 && result[1] == 0.0) || (result[0] == 0.0 && result[1] > 0.0));
    CHILD_EXPECT(!telvo::Cvelx.empty());
  });
}

// A `boogie` that cannot be opened: the structured arrays are refused with
// the text without a trailing blank and nothing made; the cell-list arrays
// end the process with -3.
TEST(Allocation, LogThatCannotBeOpened) {
  ExpectCleanChild([] {
    ReadControlUpToChecks("no values given\n");
    // The log is closed first, so that the next write has to open it by name; a file still open
    // could be written to after its name is gone.
    telvo::BoogieClose();
    // A directory of the same name makes opening for writing fail even for root, whom file
    // permissions would not stop. The file has to be removed first, because mkdir refuses an
    // existing name.
    CHILD_EXPECT(unlink("boogie") == 0 && mkdir("boogie", 0755) == 0);
    CHILD_EXPECT(telvo::AllocateStructuredArrays() == -1);
    CHILD_EXPECT(telvo::GetMessageText() == "cannot open file 'boogie' (Is a directory)");
    CHILD_EXPECT(telvo::GridX.empty() && telvo::GridZ.empty());
  });
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    // Runs kread to its end, so the structured arrays are already made and the missing log is met
    // by the cell-list arrays.
    ReadControl("no values given\n");
    CHILD_EXPECT(unlink("boogie") == 0 && mkdir("boogie", 0755) == 0);
    telvo::AllocateUnstructuredArrays();
  });
  // The status 253 is -3 in eight bits. The check of ok() after it shows that the log was really
  // replaced, so the exit is not due to a failed preparation.
  EXPECT_EQ(r.status, 253);
  EXPECT_TRUE(r.ok()) << r.failures;
}
