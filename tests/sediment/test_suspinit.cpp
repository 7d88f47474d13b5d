// suspinit: the formula line of each "F 10" letter in `boogie`, the
// equilibrium concentrations, and its two refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "sediment/suspinit.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Last line of a run that goes through. It comes out with print letter 'N' too, so the tests can
// look for it at the end of the log in both modes.
const char* const Done = "Have calculated bed sediment concentration\n";

// Sets engine globals, so it is called inside the child process. It gives size 1 a diameter and
// sets F111Option to 1, so a test that needs other values has to assign them after this call, not
// before.
void StartInit(char letter, char print = 'Q') {
  StartSedimentColumns();
  SetColumnState(0.01, 0.5, 0.0);
  Diameter[1] = 0.0002;
  FallVelocity[1] = 0.02;
  SedimentFormula = letter;
  PrintLetter = print;
  F111Option = 1;
}

TEST(Suspinit, EachLetterWritesItsLine) {
  struct Case {
    char letter;
    const char* line;
  };
  const Case cases[] = {
      {'A', "Using Ackers and White's formula\n"},
      {'E', "Using Engelund-Hansen's total load formula\n"},
      {'I', "Using Einstein's beload formula\n"},
      {'M', "Using Mayer-Peter-Mueller's bedload formula\n"},
      {'R', "Using van Rijn's method with parameters: 0.015000 1.500000 0.300000\n"},
      {'S', "Using Shen and Hung's formula\n"},
      {'Y', "Using Yang's streampower formula\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.letter);
    const std::string log = ExpectCleanChild([&] {
      StartInit(k.letter);
      suspinit();
      CHILD_EXPECT(GetMessageText() == " Initializing sediment conc.");
      CHILD_EXPECT(GetModeText() == " In suspinit                ");
    });
    // One joined string at the end of the log also shows that nothing is written between the three
    // parts.
    EXPECT_TRUE(EndsWith(log, std::string(" In suspinit\n\n") + k.line + Done)) << log;
  }
}

TEST(Suspinit, TheFormulaFillsTheBedConcentrationsUnlessF111) {
  for (int f111 : {0, 1}) {
    SCOPED_TRACE(f111);
    ExpectCleanChild([&] {
      StartInit('R');
      F111Option = f111;
      suspinit();
      // Both sides are truth values: F111Option 0 must leave a positive concentration in the
      // column, and 1 must leave none.
      CHILD_EXPECT((Bconc[1][ColumnAt(3, 3)] > 0.0) == (f111 == 0));
    });
  }
}

TEST(Suspinit, TheLetterNWritesOnlyTheLastLine) {
  const std::string log = ExpectCleanChild([] {
    StartInit('R', 'N');
    suspinit();
  });
  EXPECT_TRUE(EndsWith(log, Done)) << log;
  EXPECT_EQ(log.find("suspinit"), std::string::npos) << log;
  EXPECT_EQ(log.find("Using"), std::string::npos) << log;
}

// A size without a diameter ends the routine, not the process.
TEST(Suspinit, ASizeWithoutDiameterIsReported) {
  const std::string log = ExpectCleanChild([] {
    StartInit('R');
    // The formula has to be switched on here, otherwise the bed concentrations would stay as they
    // are for a different reason than the missing diameter.
    F111Option = 0;
    Diameter[1] = 0.0;
    // 0.123 is a marker: finding it unchanged after the call shows that the routine returned
    // before it wrote to this column.
    for (int b = 1; b <= NoColumns; ++b) Bconc[1][b] = 0.123;
    suspinit();
    CHILD_EXPECT(Bconc[1][ColumnAt(3, 3)] == 0.123);
  });
  EXPECT_TRUE(EndsWith(log, "Error, diameter for size 1 = 0.000000\n")) << log;
}

TEST(Suspinit, AnUnknownLetterEndsTheProcess) {
  TempDir d;
  // RunInChild hands back the exit status for checking, since this child is meant to end with 1.
  const ChildResult r = RunInChild(d.path, [] {
    StartInit('X');
    suspinit();
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error in bed concentration calling - suspinit\n"));
}

}  // namespace
