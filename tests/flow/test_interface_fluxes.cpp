// InterfaceFluxes: the terms of each equation on one nested cell with two
// hand-filled entries, the sediment and constituent rows, and a uniform flow
// through a nested block built by the cell-list builder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/face_fluxes.h"
#include "flow/interface_fluxes.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow_box.h"
#include "nested_channel.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Three 1 m cells in a row: donor a (west), the nested cell c, donor b
// (east).  c's west face has no first cell and its east face no second one,
// as on a nested block's edge; entry 1 is the west face (donor a, direction
// -x), entry 2 the east face (donor b, direction +x), both of block 2
// (nesting level 1).  U = 1 in a and c, 0.5 in b; V = W = 0.
struct OneNestedCell {
  int a = 1, c = 2, b = 3;
};

OneNestedCell BuildOneNestedCell() {
  OneNestedCell k;
  BuildFlowBox(3, 1, 1);
  k.a = FlowCell(1, 1), k.c = FlowCell(2, 1), k.b = FlowCell(3, 1);
  Fcell1[Csurfw[k.c]] = 0;
  Fcell2[Csurfe[k.c]] = 0;
  NoBlocks = 2;
  Blocks[2] = BlockRecord{};
  Blocks[2].NestLevel = 1;
  NoNestEntries = 2;
  const int faces[3] = {0, Csurfw[k.c], Csurfe[k.c]};
  const int donors[3] = {0, k.a, k.b};
  for (int e = 1; e <= 2; ++e) {
    NestCell[e] = k.c;
    NestSurf[e] = faces[e];
    NestBlock[e] = 2;
    NestDonor[e][0] = donors[e];
    NestDir[e][0][0] = e == 1 ? -1.0 : 1.0;
  }
  Cvelx[k.a] = 1.0, Cvelx[k.c] = 1.0, Cvelx[k.b] = 0.5;
  return k;
}

// Everything InterfaceFluxes may write.
std::vector<double> Written() {
  std::vector<double> v = CellValues(Cap);
  for (double x : CellValues(Csource)) v.push_back(x);
  for (int e = 1; e <= NoNestEntries; ++e) {
    v.push_back(NestFlux[e]);
    for (int k = 0; k < 4; ++k) v.push_back(NestWeights[e][k]);
  }
  for (int s = 0; s < CapSize.dim(0); ++s)
    for (int c = 1; c <= NoCells; ++c) v.push_back(CapSize[s][c]), v.push_back(CsourceSize[s][c]);
  return v;
}

void Call(int equation, int size = 0) {
  Equation = equation;
  InterfaceFluxes(size);
}

TEST(InterfaceFluxes, OneNestedCell) {
  struct Row {
    const char* name;
    std::function<void(const OneNestedCell&)> before;  // calls before the one measured
    int equation;
    double flux[2], west[4], east[4], cap, source;  // after; cap, source: the change at c
  };
  const Row rows[] = {
      {"U refreshes the weights", nullptr, 1, {1, -0.5}, {1000, 0, 0, 0}, {0, 0, 0, 0}, 1000, 1000},
      // a's U changes after the U call: V keeps the weights of that call.
      {"V reuses the weights of U",
       [](const OneNestedCell& k) {
         Call(1);
         Cvelx[k.a] = 2.0;
       },
       2, {1, -0.5}, {1000, 0, 0, 0}, {0, 0, 0, 0}, 1000, 0},
      // Own fluxes +1 and -1 meet the donors' +1 and -0.5: the mean outflow
      // 0.75 is scaled by 4/3 to match the inflow.
      {"pressure correction balances", nullptr, 4, {1, -1}, {1000, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ExpectCleanChild([&r] {
      StartCellTest();
      const OneNestedCell k = BuildOneNestedCell();
      if (r.before) r.before(k);
      const double cap = Cap[k.c], source = Csource[k.c];
      const std::vector<double> otherCap = {Cap[k.a], Cap[k.b]};
      Call(r.equation);
      ExpectNear("NestFlux west", NestFlux[1], r.flux[0], 1e-9);
      ExpectNear("NestFlux east", NestFlux[2], r.flux[1], 1e-9);
      for (int m = 0; m < 4; ++m) {
        ExpectNear("west weight", NestWeights[1][m], r.west[m], 1e-9);
        ExpectNear("east weight", NestWeights[2][m], r.east[m], 1e-9);
      }
      ExpectNear("Cap of c", Cap[k.c] - cap, r.cap, 1e-9);
      ExpectNear("Csource of c", Csource[k.c] - source, r.source, 1e-9);
      ExpectSame("Cap of the donors", {Cap[k.a], Cap[k.b]}, otherCap);
      CHILD_EXPECT(Cap[0] == 0.0 && Csource[0] == 0.0);
    });
  }
}

TEST(InterfaceFluxes, CouplingOffTouchesNothing) {
  ExpectCleanChild([] {
    StartCellTest([] {
      NestCouplingOff = 1;
      NoSizes = 2;
      NoWq = 2;
    });
    SedimentMode = 1;
    BuildOneNestedCell();
    for (int c = 1; c <= NoCells; ++c) Cap[c] = 3.0 * c, Csource[c] = -c;
    const std::vector<double> before = Written();
    for (int e = 1; e <= 10; ++e) {
      Call(e);
      Call(e, 2);
    }
    ExpectSame("written arrays", Written(), before);
  });
}

// Sediment sizes (equation 7, or 6 + s with the size passed) and
// constituents (8 + q, no size) take their own rows; the donor a holds
// Cconc 10 (size 1), 20 (size 2), Cwq 30 (q 0) and 40 (q 1).
TEST(InterfaceFluxes, SedimentAndConstituents) {
  enum Target { Main, Size2, None };
  struct Row {
    const char* name;
    int sediment, sizes;
    int equation, size;
    Target target;
    double value;
  };
  const Row rows[] = {
      {"constituent 1", 1, 2, 9, 0, Main, 40},
      {"constituent 0", 1, 2, 8, 0, Main, 30},
      {"constituent without a sediment run", 0, 2, 9, 0, Main, 40},
      {"constituent beyond F 50", 1, 2, 10, 0, None, 0},
      {"size 2 of two", 1, 2, 8, 2, Size2, 20},
      {"size 3 of two", 1, 2, 9, 3, None, 0},
      {"size 2 without a sediment run", 0, 2, 8, 2, None, 0},
      {"size 1 of one", 1, 1, 7, 1, Main, 10},
      {"equation 7 of one size, no size passed", 1, 1, 7, 0, Main, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ExpectCleanChild([&r] {
      // The arrays of two sizes exist even where the run has one, so that
      // every row can show they stay untouched.
      StartCellTest([] {
        NoSizes = 2;
        NoWq = 2;
      });
      SedimentMode = r.sediment;
      NoSizes = r.sizes;
      const OneNestedCell k = BuildOneNestedCell();
      Cconc[1][k.a] = 10, Cconc[2][k.a] = 20, Cwq[0][k.a] = 30, Cwq[1][k.a] = 40;
      Call(1);
      const double cap = Cap[k.c], source = Csource[k.c];
      const double capSize = CapSize[2][k.c], sourceSize = CsourceSize[2][k.c];
      std::vector<double> before = Written();
      Call(r.equation, r.size);
      if (r.target == None) {
        ExpectSame("written arrays", Written(), before);
        return;
      }
      const double dCap = r.target == Main ? Cap[k.c] - cap : CapSize[2][k.c] - capSize;
      const double dSource = r.target == Main ? Csource[k.c] - source : CsourceSize[2][k.c] - sourceSize;
      ExpectNear("centre coefficient", dCap, 1000, 1e-9);
      ExpectNear("source", dSource, 1000 * r.value, 1e-9);
      // The other pair is untouched.
      if (r.target == Main) {
        ExpectNear("CapSize[2]", CapSize[2][k.c], capSize, 0);
        ExpectNear("CsourceSize[2]", CsourceSize[2][k.c], sourceSize, 0);
      } else {
        ExpectNear("Cap", Cap[k.c], cap, 0);
        ExpectNear("Csource", Csource[k.c], source, 0);
      }
    });
  }
}

TEST(InterfaceFluxes, UniformFlowCrossesANestedBlock) {
  ExpectCleanChild([] {
    BuildNestedChannel();
    CHILD_EXPECT(NoCells == 48 && Blocks[2].FirstCell == 33 && Blocks[2].LastCell == 48);
    CHILD_EXPECT(NoNestEntries == 16);
    int perSide[4] = {};
    for (int e = 1; e <= NoNestEntries; ++e) {
      const char s = EntrySide(e);
      perSide[s == 'w' ? 0 : s == 'e' ? 1 : s == 's' ? 2 : 3] += s != '?';
      // A donor of block 1 on the outer side of the face.
      const int d = NestDonor[e][0];
      CHILD_EXPECT(d >= 1 && d <= 32);
      const double dx = Cxcenter[d] - Cxcenter[NestCell[e]], dy = Cycenter[d] - Cycenter[NestCell[e]];
      CHILD_EXPECT(s == 'w' ? dx < 0 : s == 'e' ? dx > 0 : s == 's' ? dy < 0 : dy > 0);
    }
    CHILD_EXPECT(perSide[0] == 4 && perSide[1] == 4 && perSide[2] == 4 && perSide[3] == 4);

    SetRelaxation(0.5);
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 1.0, Cvely[c] = 0.0, Cvelz[c] = 0.0, Pres[c] = 0.0, CinvAp[c] = 1e-3;
    for (int e = 1; e <= NoNestEntries; ++e) Fflux[NestSurf[e]] = 99.0;
    FaceFluxes(SurfStart, SurfEnd);
    pressure_coeff();
    pressure_fluxes();
    Equation = 4;
    InterfaceFluxes();
    double sum = 0.0;
    for (int e = 1; e <= NoNestEntries; ++e) {
      const char s = EntrySide(e);
      ExpectNear("Fflux of an interface face", Fflux[NestSurf[e]], 0.0, 0.0);
      ExpectNear(std::string("NestFlux, side ") + s, NestFlux[e], s == 'w' ? 0.5 : s == 'e' ? -0.5 : 0.0, 1e-12);
      sum += NestFlux[e];
    }
    ExpectNear("sum of NestFlux", sum, 0.0, 1e-12);
    for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) ExpectNear("Csource of a nested cell", Csource[c], 0.0, 1e-9);
  });
}

}  // namespace
