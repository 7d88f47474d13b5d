// The second-order arrays: made by the start-up allocation for every
// second-order flag, and by AllocateSecondOrderArrays for a flag set later.
#include <gtest/gtest.h>

#include <string>

#include "model/alloc.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo::test;

namespace {

bool SixExist() {
  using namespace telvo;
  for (const Array1<double>* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb})
    if (a->empty() || a->size() != MaxCeller) return false;
  return true;
}
bool SixAbsent() {
  using namespace telvo;
  for (const Array1<double>* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb})
    if (!a->empty()) return false;
  return true;
}
bool ExtraRowsExist() {
  using namespace telvo;
  for (const Array2<double>* a : {&CaeExtra2, &CawExtra2, &CanExtra2, &CasExtra2})
    if (a->empty() || a->dim(0) != MaxCeller || a->dim(1) != NoGridLinesK) return false;
  return true;
}
bool ExtraRowsAbsent() {
  using namespace telvo;
  for (const Array2<double>* a : {&CaeExtra2, &CawExtra2, &CanExtra2, &CasExtra2})
    if (!a->empty()) return false;
  return true;
}

TEST(SecondOrderArrays, StartUpAllocationForEveryFlag) {
  struct Row {
    const char* control;
    bool six, extraRows;
  };
  const Row rows[] = {
      {"K 6 0 1 0 0 0 0\n", true, false},  // V alone
      {"K 6 0 0 0 0 1 0\n", true, false},  // k alone
      {"F 63 1\n", true, false},           // constituents 8 and 9
      {"K 6 0 0 0 0 0 0\n", false, false},
      {"K 6 0 1 0 0 0 0\nF 137 1\n", true, true},
      {"F 63 1\nF 137 1\n", true, true},
      // The free-surface algorithms read the six, not the extra rows.
      {"F 36 7\nF 137 1\n", true, false},
      {"F 137 1\n", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    ExpectCleanChild([&r] {
      StartUpToAllocation(r.control);
      CHILD_EXPECT(!telvo::Cvelx.empty());
      CHILD_EXPECT(r.six ? SixExist() : SixAbsent());
      CHILD_EXPECT(r.extraRows ? ExtraRowsExist() : ExtraRowsAbsent());
    });
  }
}

// A flag set after the start: the routine makes what is missing,
// zero-filled, and keeps what exists.
TEST(SecondOrderArrays, MadeForAFlagSetLater) {
  ExpectCleanChild([] {
    StartUpToAllocation("F 137 1\n");
    CHILD_EXPECT(SixAbsent() && ExtraRowsAbsent());
    CHILD_EXPECT(telvo::AllocateSecondOrderArrays());
    CHILD_EXPECT(SixExist() && ExtraRowsExist());
    bool zero = true;
    for (int c = 0; c < telvo::MaxCeller; ++c) zero = zero && telvo::Caee[c] == 0.0 && telvo::CasExtra2[c][0] == 0.0;
    CHILD_EXPECT(zero);
    telvo::Caee[5] = 3.0;
    const double* before = telvo::Caee.data();
    CHILD_EXPECT(telvo::AllocateSecondOrderArrays());
    CHILD_EXPECT(telvo::Caee.data() == before && telvo::Caee[5] == 3.0);
  });
}

TEST(SecondOrderArrays, OutOfMemoryGivesBackWhatItMade) {
  ExpectCleanChild([] {
    StartUpToAllocation("no values given\n");
    // The third of the six fails.
    telvo::ArrayFailCountdown = 2;
    CHILD_EXPECT(!telvo::AllocateSecondOrderArrays());
    CHILD_EXPECT(SixAbsent());
    telvo::ArrayFailCountdown = -1;
    CHILD_EXPECT(telvo::AllocateSecondOrderArrays() && SixExist());
  });
}

// Before the cell-list allocation nothing is made: that allocation sees the
// flag and makes them with the rest.
TEST(SecondOrderArrays, BeforeTheCellListNothingIsMade) {
  ExpectCleanChild([] {
    ReadControl("no values given\n");
    CHILD_EXPECT(telvo::AllocateSecondOrderArrays());
    CHILD_EXPECT(SixAbsent());
    telvo::SOUFlag[2] = 1;
    telvo::InitDoneFlag = 1;
    CHILD_EXPECT(telvo::AllocateUnstructuredArrays() > 0.0);
    CHILD_EXPECT(SixExist());
  });
}

}  // namespace
