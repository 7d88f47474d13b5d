/*
 * Runs ColumnContinuityW on small boxes and compares the face fluxes and W before and after, once
 * for each setting of the fourth "F 69" value. Model state is global, so each case gets a child
 * process and a temporary directory of its own. Within the child the order is fixed: read the
 * control text, build the box and fill its arrays, copy the state, make the call, check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/column_continuity.h"
#include "flow_box.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The faces and W of the column of three cells (2 m x 2 m, 0.5 m high).
struct ColumnState {
  std::vector<double> bottom, top, w;  // per cell from the bottom up
};

// Copies the values out of the global arrays, so a snapshot taken before the call keeps the old
// state. Index 0 is layer k = 1.
ColumnState Column() {
  ColumnState s;
  for (int k = 1; k <= 3; ++k) {
    const int c = FlowCell(1, 1, k);
    s.bottom.push_back(Fflux[Csurfb[c]]);
    s.top.push_back(Fflux[Csurft[c]]);
    s.w.push_back(Cvelz[c]);
  }
  return s;
}

void Prepare(const double (&sources)[3]) {
  BuildFlowBox(1, 1, 3, 2.0, 2.0, 0.5);
  for (int k = 1; k <= 3; ++k) {
    const int c = FlowCell(1, 1, k);
    Csource[c] = sources[k - 1];
    Cvelz[c] = 0.01 * k;
  }
  // A different non-zero flux on each face (face 1 gets 11) makes an unwanted write or a mixed-up
  // face show in the checks.
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 10.0 + f;
}

TEST(ColumnContinuityW, Variants) {
  struct Row {
    const char* name;
    const char* control;
    double sources[3];
    void (*check)(const ColumnState& before, const ColumnState& after);
  };
  const Row rows[] = {
      {"5: differences upward", "F 69 0 0 0 5 0 0 0\n", {2, 5, 7},
       [](const ColumnState& b, const ColumnState& a) {
         ExpectNear("top of the bottom cell", a.top[0], 2, 0.0);
         // 3 is the cell's own source less the flux below, 5 - 2; a running sum would give 7.
         ExpectNear("top of the middle cell", a.top[1], 3, 0.0);
         ExpectNear("top of the top cell", a.top[2], b.top[2], 0.0);
         // The mean of the two face fluxes, divided by 1000 and by the 4 m2 of the column: 0.5 /
         // 1000 = 0.0005.
         ExpectNear("W of the bottom cell", a.w[0], 0.0005 * (a.top[0] + a.bottom[0]) / 4, 1e-15);
       }},
      {"3: running sum downward", "F 69 0 0 0 3 0 0 0\n", {2, 5, 7},
       [](const ColumnState& b, const ColumnState& a) {
         ExpectNear("bottom of the top cell", a.bottom[2], -7, 0.0);
         // Summed from the top with the sign turned: -7, then -7 - 5 = -12, then -12 - 2 = -14.
         ExpectNear("bottom of the middle cell", a.bottom[1], -12, 0.0);
         ExpectNear("bottom of the bottom cell", a.bottom[0], -14, 0.0);
         ExpectNear("top of the top cell", a.top[2], b.top[2], 0.0);
         ExpectNear("W of the top cell", a.w[2], 0.0005 * (b.top[2] - 7) / 4, 1e-15);
       }},
      {"1: no sources relax the bottom fluxes", "F 69 0 0 0 1 0 0 0\n", {0, 0, 0},
       [](const ColumnState& b, const ColumnState& a) {
         for (int k = 0; k < 3; ++k) ExpectNear("bottom face", a.bottom[k], 0.8 * b.bottom[k], 1e-12);
         // The new value counts 0.2 and the old one 0.8, so 0.0005 becomes 0.0001, and 0.024 of
         // the old W of 0.03 stays.
         ExpectNear("W of the top cell", a.w[2], 0.0001 * (a.top[2] + a.bottom[2]) / 4 + 0.8 * b.w[2], 1e-15);
       }},
      {"4: no sources relax the bottom fluxes", "F 69 0 0 0 4 0 0 0\n", {0, 0, 0},
       [](const ColumnState& b, const ColumnState& a) {
         for (int k = 0; k < 3; ++k) ExpectNear("bottom face", a.bottom[k], 0.8 * b.bottom[k], 1e-12);
       }},
      {"3: no sources clear the bottom fluxes", "F 69 0 0 0 3 0 0 0\n", {0, 0, 0},
       [](const ColumnState&, const ColumnState& a) {
         for (int k = 0; k < 3; ++k) ExpectNear("bottom face", a.bottom[k], 0.0, 0.0);
       }},
      {"4: sources balanced first", "F 69 0 0 0 4 0 0 0\n", {3, -1, 0},
       [](const ColumnState& b, const ColumnState& a) {
         // P = 3, N = 1, m = 2: the sources become 2 and -2.
         ExpectNear("balanced source", Csource[FlowCell(1, 1, 1)], 3 * 2 / (3 + 1e-10), 1e-12);
         // The balanced sources nearly cancel and the third is zero, so almost only the 0.8 share
         // of the old flux is left. Csource is read after the call because ColumnState does not
         // hold it.
         ExpectNear("bottom of the bottom cell", a.bottom[0], 0.2 * (-(Csource[1] + Csource[2])) + 0.8 * b.bottom[0],
                    1e-12);
       }},
      {"2: W from the sources, then the fluxes", "F 69 0 0 0 2 0 0 0\n", {2, 5, 7},
       [](const ColumnState& b, const ColumnState& a) {
         for (int k = 0; k < 3; ++k) ExpectNear("W", a.w[k], -0.001 * (k == 0 ? 2 : k == 1 ? 5 : 7) / 4, 1e-15);
         // The mean W of both cells turned back into a flux: 500 (-0.0005 - 0.00125) 4 = -3.5, the
         // mean of -2 and -5.
         ExpectNear("top of the bottom cell", a.top[0], 500 * (a.w[0] + a.w[1]) * 4, 1e-12);
         ExpectNear("top of the top cell", a.top[2], b.top[2], 0.0);
       }},
      {"0 changes nothing", "", {2, 5, 7},
       [](const ColumnState& b, const ColumnState& a) {
         ExpectSame("bottom fluxes", a.bottom, b.bottom);
         ExpectSame("W", a.w, b.w);
       }},
      {"6 changes nothing", "F 69 0 0 0 6 0 0 0\n", {2, 5, 7},
       [](const ColumnState& b, const ColumnState& a) {
         ExpectSame("bottom fluxes", a.bottom, b.bottom);
         ExpectSame("top fluxes", a.top, b.top);
         ExpectSame("W", a.w, b.w);
       }},
  };
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      Prepare(row.sources);
      const ColumnState before = Column();
      ColumnContinuityW();
      row.check(before, Column());
    });
    // Both tests are needed: a child can end early with a non-zero status and still have no failed
    // check.
    EXPECT_TRUE(r.ok() && r.status == 0) << row.name << "\n" << r.failures;
  }
}

// A column of one cell is never changed.
TEST(ColumnContinuityW, OneCellColumn) {
  for (int variant = 1; variant <= 5; ++variant) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest("F 69 0 0 0 " + std::to_string(variant) + " 0 0 0\n");
      BuildFlowBox(2, 1, 1);
      for (int c = 1; c <= NoCells; ++c) {
        // Non-zero sources (3 and 6 in the two cells) give each variant something to act on, so
        // unchanged fields show that the column was skipped.
        Csource[c] = 3.0 * c;
        Cvelz[c] = 0.1;
      }
      for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = f;
      const std::vector<double> fluxes = FaceValues(Fflux), w = CellValues(Cvelz);
      ColumnContinuityW();
      ExpectSame("fluxes", FaceValues(Fflux), fluxes);
      ExpectSame("W", CellValues(Cvelz), w);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << "variant " << variant << "\n" << r.failures;
  }
}

}  // namespace
