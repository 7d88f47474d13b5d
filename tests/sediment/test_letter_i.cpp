// Run letter I: the equilibrium bed concentrations of the initial run and,
// in a transient sediment run, the copy of the concentrations into the
// previous-step array; and the routines allocate nothing once running.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/allocation_count.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "sediment/conc_rijn.h"
#include "sediment/transport_formula.h"
#include "sediment_case.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void SetRunLetters(const char* letters) {
  std::memset(RunChoice, ' ', sizeof RunChoice);
  std::memcpy(RunChoice + 1, letters, std::strlen(letters));
}

TEST(LetterI, ComputesTheBedConcentrationsAndKeepsTheConcentrations) {
  ExpectCleanChild([] {
    // A transient run; the sediment mode as "F 37" 2 sets it.
    StartSedimentColumns("S 1 0.0002 0.02\nS 2 0.0001 0.01\nF 33 10.0 1\n", 11, 2);
    SedimentMode = 2;
    SetColumnState(1.0 / 300.0, 0.3, 0.0, 0.5, 0.5);
    CHILD_EXPECT(!Cconc_old.empty());
    for (int k = 0; k <= 2; ++k)
      for (int c = 1; c <= NoCells; ++c) Cconc[k][c] = 1e-6 * (100 * k + c);
    SetRunLetters("I");
    CHILD_EXPECT(RunLetters());
    for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT(Bconc[1][b] > 0.0 && Bconc[2][b] > 0.0 && BD90[b] > 0.0);
    bool copied = true;
    for (int k = 1; k <= 2; ++k)
      for (int c = 1; c <= NoCells; ++c) copied = copied && Cconc_old[k][c] == Cconc[k][c];
    CHILD_EXPECT(copied && Cconc_old[0][1] == 0.0);
  });
}

TEST(LetterI, WithoutASedimentRunTheConcentrationsStay) {
  ExpectCleanChild([] {
    StartSedimentColumns("S 1 0.0002 0.02\nF 33 10.0 1\n");
    SetColumnState(1.0 / 300.0, 0.3, 0.0);
    Cconc[1][1] = 0.5;
    SetRunLetters("I");
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(Bconc[1][1] > 0.0 && Cconc_old[1][1] == 0.0);
  });
}

TEST(LetterI, TheEngineRunsTheLetter) {
  TempDir d;
  for (const char* name : {"unstruc", "koordina"})
    WriteFile(d.file(name), ReadFile(std::string(TELVO2_SOURCE_DIR) + "/examples/channel/" + name));
  std::string control = ChannelControl("UI");
  control.replace(control.find("G 1 52 7 11 1"), 13, "G 1 52 7 11 2");
  WriteFile(d.file("control"), control + "S 1 0.02 0.1\nS 2 0.002 0.02\nF 90 2\nF 103 0\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(log.find("concRijn"), std::string::npos) << log;
}

// A second call finds everything in place: no allocation in a time step.
TEST(BedConcentration, ASecondCallAllocatesNothing) {
  ExpectCleanChild([] {
    StartSedimentColumns("S 1 0.0002 0.02\nS 2 0.0001 0.01\nF 182 3\nF 214 1 0 1 1 1\nF 90 3\nF 10 M\n", 11, 2);
    SetColumnState(1.0 / 300.0, 0.3, 0.0, 0.5, 0.5);
    concRijn();
    long long before = AllocationCount();
    concRijn();
    CHILD_EXPECT(AllocationCount() == before);
    TransportFormula();
    before = AllocationCount();
    TransportFormula();
    CHILD_EXPECT(AllocationCount() == before);
    // The counter sees an array being made.
    Array1<double> probe;
    probe.allocate(3);
    CHILD_EXPECT(AllocationCount() == before + 1);
  });
}

}  // namespace
