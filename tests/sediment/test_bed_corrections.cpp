// The bed-slope reduction of the critical shear stress and the bend
// corrections.  A bottom face on a 10° slope facing +x: flow along +x runs
// down the slope, along -x up it.
#include <gtest/gtest.h>

#include <cmath>

#include "discret/cos_angle_2d.h"
#include "model/model.h"
#include "sediment/bend_correction.h"
#include "sediment/conc_rijn.h"
#include "sediment/slope_reduction.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const double Deg = std::acos(-1.0) / 180.0;

struct SlopeCase {
  int method;
  double slope;  // degrees, the face facing +x
  double u;      // flow along x
  double K;
};

TEST(BedSlopeReduction, FactorsOfTheMethods) {
  ExpectCleanChild([] {
    StartSedimentColumns("S 1 0.0002 0.02\n");  // "F 109" at 1.23 0.78 0.2
    const SlopeCase cases[] = {
        {1, 0, 1, 1.0},       {2, 0, 1, 1.0},       {3, 0, 1, 1.0},       {4, 0, 1, 1.0},
        {5, 0, 1, 0.954},     {6, 0, 1, 0.954},     {7, 0, 1, 1.0},       {8, 0, 1, 1.0},
        {3, 10, 1, 0.849362}, {7, 10, 1, 0.914581}, {5, 10, 1, 0.813794},
        {3, 10, -1, 1.198395}, {7, 10, -1, 0.871495}, {5, 10, -1, 1.130351},
        {3, 60, 1, 0.2},  // below the third "F 109" value
        {0, 10, 1, 1.0},  {9, 10, 1, 1.0},
    };
    for (const SlopeCase& s : cases) {
      const double phi = s.slope * Deg;
      const double K = SlopeFactor(s.method, phi, std::sin(phi), 0.0, std::cos(phi), s.u, 0.0);
      if (std::fabs(K - s.K) > 1e-6)
        ChildFail(__FILE__, __LINE__,
                  "method " + std::to_string(s.method) + " slope " + std::to_string(s.slope) + ": K = " +
                      std::to_string(K));
    }
    const double n[3] = {std::sin(10 * Deg), 0.0, std::cos(10 * Deg)};
    CHILD_EXPECT_NEAR(SlopeAngle(n[0], n[1], n[2], 0.0, 1.0), 10 * Deg, 1e-12);  // across the slope
    CHILD_EXPECT_NEAR(SlopeAngle(n[0], n[1], n[2], 1.0, 0.0), 0.0, 1e-12);       // along it
    CHILD_EXPECT(CosAngle2D(0.0, 0.0, 1.0, 0.0) == 0.0);
  });
}

TEST(BedSlopeReduction, WhereItActs) {
  ExpectCleanChild([] {
    StartSedimentColumns("S 1 0.0002 0.02\nF 182 3\n");
    SetColumnState(1.0 / 300.0, 0.3, 0.0);
    const int b = ColumnAt(3, 3), c0 = BottomCell(3, 3), f = Csurfb[c0];
    CHILD_EXPECT(Fvec_z[f] == 1.0);  // the flat bed's face normal points up
    double K = -1.0;
    // A unit normal rounded just above 1 is still flat.
    Fvec_z[f] = std::nextafter(1.0, 2.0);
    CHILD_EXPECT(BedSlopeReduction(b, c0, 0, K) && K == 1.0);
    concRijn();
    CHILD_EXPECT(Bconc[1][b] > 0.0 && !std::isnan(Bconc[1][b]));
    Fvec_x[f] = std::sin(10 * Deg);
    Fvec_z[f] = std::cos(10 * Deg);
    CHILD_EXPECT(BedSlopeReduction(b, c0, 0, K) && std::fabs(K - 0.849362) < 1e-6);
    // An even method only beside a column without cells.
    SlopeMethod = 4;
    CHILD_EXPECT(!BedSlopeReduction(b, c0, 0, K));
    CHILD_EXPECT(BedSlopeReduction(b, c0, 1, K) && std::fabs(K - 0.849362) < 1e-6);
    // A bed not thicker than the coarsest grain.
    BSedDistrib[0][0][b] = 0.0001;
    BSedDistrib[1][0][b] = 0.0001;
    CHILD_EXPECT(!BedSlopeReduction(b, c0, 1, K));
    // The reduction lowers τc in every size: more sediment down the slope.
    SlopeMethod = 3;
    BSedDistrib[0][0][b] = 1.0;
    concRijn();
    const double down = Bconc[1][b];
    SlopeMethod = 0;
    concRijn();
    CHILD_EXPECT(down > Bconc[1][b]);
  });
}

TEST(BedSlopeReduction, AveragedSlopeOfMethodsOneAndTwo) {
  ExpectCleanChild([] {
    StartSedimentColumns("S 1 0.0002 0.02\nF 182 1\nF 204 0.5\n");
    SetColumnState(1.0 / 300.0, 0.3, 0.0);
    const int b = ColumnAt(3, 3), c0 = BottomCell(3, 3);
    CHILD_EXPECT(Cidist[c0] == 0.5 && Cjdist[c0] == 0.5);
    // Walks of one cell each: west and south from c0, east and north from
    // the neighbours.
    Fvec_x[Csurfb[c0]] = std::sin(10 * Deg);
    Fvec_z[Csurfb[c0]] = std::cos(10 * Deg);
    Fvec_z[Csurfb[Ccelln[c0]]] = std::cos(20 * Deg);
    Fvec_z[Csurfb[Ccellw[c0]]] = 0.5;  // beyond the walk
    const double phi = std::acos((2 * std::cos(10 * Deg) + 1.0 + std::cos(20 * Deg)) / 4.0);
    double K = 0.0;
    CHILD_EXPECT(BedSlopeReduction(b, c0, 0, K));
    CHILD_EXPECT_REL(K, SlopeFactor(1, phi, std::sin(10 * Deg), 0.0, std::cos(10 * Deg), 0.3, 0.0), 1e-12);
    SlopeAverageLength = 0.0;
    CHILD_EXPECT(BedSlopeReduction(b, c0, 0, K) && std::fabs(K - 0.849362) < 1e-6);
  });
}

struct BendCase {
  const char* name;
  void (*set)();
  int Nd;
  int i;        // column (i, 3): 2 at the west edge, 4 at the east edge
  double turn;  // radians between the bottom and the top velocity
  double shear, conc, added;
};

// A column at the west (or east) edge of the block, whose five neighbours lie
// east (west) of it; bottom velocities (1, 0), top velocities turned by
// `turn`, so that the secondary flow turns towards +y.
TEST(BendCorrection, Factors) {
  const double t = 0.3, tan10 = std::tan(10 * 3.141592652 / 180.0);
  const BendCase cases[] = {
      {"no dry neighbour", [] { F214Switch = 1, F214Coef1 = 1.0; }, 0, 2, t, 1, 1, 0},
      {"no turn", [] { F214Switch = 1, F214Coef1 = 1.0; }, 1, 2, 0.0, 1, 1, 0},
      {"opposite signs", [] { F215Switch = 1, F215Coef = 1.0; }, 1, 4, t, 1, 1, 0},
      {"F 215 1", [] { F215Switch = 1, F215Coef = 1.0; }, 1, 2, t, std::sin(t) + 1.0, 1, 0},
      {"F 215 2", [] { F215Switch = 2, F215Coef = 1.0; }, 1, 2, t, std::cos(std::sin(t / 2)) + 1.0, 1, 0},
      // g = 1 + tan 10°, q = Sm/S0 = 6/5.
      {"F 214 1", [] { F214Switch = 1, F214Coef1 = 1.0, F214Coef3 = 1.0; }, 1, 2, t, 2.0 + tan10, 2.2, 0},
      // Ab^1.5 tan ψ 0.5 / "F 26" / volume of 0.1 m³.
      {"F 216 1", [] { F216Switch = 1; }, 1, 2, t, 1, 1, tan10 * 0.5 / 0.5 / 0.1},
      {"F 217 1", [] { F217Switch = 1, F217Coef = 2.0, TimeStep = 3.0; }, 1, 2, t, 1, 1, tan10 * 2.0 * 3.0 / 0.5 / 0.1},
  };
  for (const BendCase& k : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&k] {
      StartSedimentColumns("S 1 0.0002 0.02\n");
      k.set();
      CHILD_EXPECT(BendCorrectionAsked());
      for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j)
          for (int c = BottomCell(i, j); c > 0; c = Ccellt[c]) {
            const bool top = Ccellt[c] == 0;
            Cvelx[c] = top ? std::cos(k.turn) : 1.0;
            Cvely[c] = top ? std::sin(k.turn) : 0.0;
          }
      const int c0 = BottomCell(k.i, 3);
      Fvec_x[Csurfb[c0]] = std::sin(10 * Deg);
      Fvec_z[Csurfb[c0]] = std::cos(10 * Deg);
      const BendFactors f = BendCorrection(c0, k.Nd, 1.0);
      CHILD_EXPECT_REL(f.shear, k.shear, 1e-9);
      CHILD_EXPECT_REL(f.conc, k.conc, 1e-9);
      CHILD_EXPECT_REL(f.added, k.added, 1e-9);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << " " << r.status << r.failures;
  }
}

}  // namespace
