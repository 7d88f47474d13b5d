// The pressure-correction steps on the bundled channel (examples/channel:
// 50 x 5 columns of 2 m x 2 m, ten layers of 0.1 m; 5000 kg/s in through
// the west end, out through the east end).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "flow/correct_pressure_velocity.h"
#include "flow/face_fluxes.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow/residual.h"
#include "flow/supercritical_columns.h"
#include "flow_box.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void SetWholeRanges() {
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
  ColumnStart = 1;
  ColumnEnd = NoColumns;
}

// Cap = the sum of the six neighbour coefficients, as the drivers form it.
void CentreCoefficients() {
  for (int c = 1; c <= NoCells; ++c) Cap[c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c];
}

// A x = Cap x - sum a_nb x_nb.
void Apply(const std::vector<double>& x, std::vector<double>& y) {
  auto at = [&](int n) { return n > 0 ? x[(size_t)n] : 0.0; };
  for (int c = 1; c <= NoCells; ++c)
    y[(size_t)c] = Cap[c] * x[(size_t)c] - (Cae[c] * at(Ccelle[c]) + Caw[c] * at(Ccellw[c]) + Can[c] * at(Ccelln[c]) +
                                            Cas[c] * at(Ccells[c]) + Cat[c] * at(Ccellt[c]) + Cab[c] * at(Ccellb[c]));
}

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0.0;
  for (size_t k = 1; k < a.size(); ++k) s += a[k] * b[k];
  return s;
}

// The pressure correction by conjugate gradients into Cf, to `tol` relative
// (point Gauss-Seidel stalls on the thin layers).
void SolveByConjugateGradients(double tol) {
  const size_t n = (size_t)NoCells + 1;
  std::vector<double> x(n, 0.0), r(n, 0.0), p(n, 0.0), q(n, 0.0);
  for (int c = 1; c <= NoCells; ++c) r[(size_t)c] = Csource[c];
  p = r;
  double rr = Dot(r, r);
  const double stop = tol * tol * rr;
  for (int it = 0; it < 10000 && rr > stop; ++it) {
    Apply(p, q);
    const double alpha = rr / Dot(p, q);
    for (size_t k = 1; k < n; ++k) {
      x[k] += alpha * p[k];
      r[k] -= alpha * q[k];
    }
    const double next = Dot(r, r);
    for (size_t k = 1; k < n; ++k) p[k] = r[k] + next / rr * p[k];
    rr = next;
  }
  CHILD_EXPECT(rr <= stop);
  for (int c = 1; c <= NoCells; ++c) Cf[c] = x[(size_t)c];
}

double FaceX(int f) { return 0.25 * (Pointx[Fpoint1[f]] + Pointx[Fpoint2[f]] + Pointx[Fpoint3[f]] + Pointx[Fpoint4[f]]); }

// One projection from rest: the correction alone carries the groups' 5000
// kg/s down the channel as a uniform 0.5 m/s.
TEST(PressureChannel, ProjectionFromRest) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    SetWholeRanges();
    SetRelaxation(0.5, 0.2);
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = Cvely[c] = Cvelz[c] = Pres[c] = 0.0;
      CinvAp[c] = 1e-3;
    }
    ResidualRef[4] = 5010;
    Equation = 4;
    FaceFluxes(SurfStart, SurfEnd);
    pressure_coeff();
    pressure_fluxes();
    CentreCoefficients();
    MaxResidual[4] = 0.0;
    ComputeResidual(CellFirst, CellLast);
    ExpectNear("MaxResidual[4]", MaxResidual[4], 10000.0 / 5010, 1e-6);
    for (int c = 1; c <= NoCells; ++c) {
      const double want = Cxcenter[c] < 2 ? 100 : Cxcenter[c] > 98 ? -100 : 0;
      ExpectNear("Cpres_res of cell " + std::to_string(c), Cpres_res[c], want, 1e-9);
    }

    SolveByConjugateGradients(1e-12);
    CorrectPressureVelocity(1, SurfStart, SurfEnd, CellFirst, CellLast);
    pressure_fluxes();

    std::map<long, double> section;
    for (int f = 1; f <= NoSurfaces; ++f) {
      const bool inner = Fcell1[f] > 0 && Fcell2[f] > 0;
      if (inner && Ftype1[f] == 2) {
        ExpectNear("x-face " + std::to_string(f), Fflux[f], 100, 1e-4);
        section[std::lround(FaceX(f))] += Fflux[f];
      } else {
        ExpectNear("face " + std::to_string(f), Fflux[f], 0.0, 1e-6);
      }
    }
    CHILD_EXPECT(section.size() == 49);
    for (const auto& [x, q] : section) ExpectNear("section at x = " + std::to_string(x), q, 5000, 5000 * 1e-6);
    double defect = 0.0;
    for (int c = 1; c <= NoCells; ++c) {
      ExpectNear("U", Cvelx[c], 0.5, 1e-6);
      ExpectNear("V", Cvely[c], 0.0, 1e-9);
      ExpectNear("W", Cvelz[c], 0.0, 1e-9);
      defect += std::fabs(Csource[c]);
    }
    ExpectNear("sum of |Csource|", defect, 0.0, 5e-3);
  });
}

// "F 93" and "F 271" walk the bed columns, which they now make exist.
TEST(PressureChannel, ColumnArraysFollowTheSettings) {
  struct Row {
    const char* extra;
    bool columns, levels;
  };
  for (const Row& row : {Row{"", false, false}, Row{"F 93 1\n", true, false}, Row{"F 271 1\n", true, true}}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      CHILD_EXPECT(LoadChannel(row.extra));
      CHILD_EXPECT(Ccolumn.empty() != row.columns);
      CHILD_EXPECT(Bcell.empty() != row.columns);
      CHILD_EXPECT(Bnocells.empty() != row.columns);
      CHILD_EXPECT(Bwaterlevel.empty() != row.levels);
      if (!row.columns) return;
      InterpolateVariables();
      CHILD_EXPECT(NoColumns == 250);
      for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT(Bnocells[b] == 10 && Bcell[b] > 0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << row.extra << r.failures;
  }
}

// "F 93": columns faster than sqrt(9.81 h) take their means of Pres and p'.
TEST(PressureChannel, SupercriticalColumns) {
  for (double u : {4.0, 3.0}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      CHILD_EXPECT(LoadChannel("F 93 1\n"));
      InterpolateVariables();
      SetWholeRanges();
      for (int c = 1; c <= NoCells; ++c) {
        Cvelx[c] = u;
        Pres[c] = 9810 * (1.0 - Czcenter[c]) + c;
        Cf[c] = 0.5 * c * c;
      }
      const std::vector<double> p0 = CellValues(Pres), q0 = CellValues(Cf);
      SupercriticalColumns();
      if (u == 3.0) {
        ExpectSame("Pres", CellValues(Pres), p0);
        ExpectSame("p'", CellValues(Cf), q0);
        return;
      }
      for (int b = 1; b <= NoColumns; ++b) {
        double p = 0.0, q = 0.0;
        for (int c = Bcell[b]; c > 0; c = Ccellt[c]) p += p0[(size_t)c - 1], q += q0[(size_t)c - 1];
        for (int c = Bcell[b]; c > 0; c = Ccellt[c]) {
          ExpectNear("Pres", Pres[c], p / 10, 1e-9);
          ExpectNear("p'", Cf[c], q / 10, 1e-9);
        }
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << "U = " << u << "\n" << r.failures;
  }
}

// "F 271" 1: the free-surface storage, spread over the column, on side faces
// only, and only in a transient run.
TEST(PressureChannel, WaterLevelStorageTerm) {
  for (const char* extra : {"F 271 1\nF 17 10\n", "F 271 1\n"}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      CHILD_EXPECT(LoadChannel(extra));
      InterpolateVariables();
      SetWholeRanges();
      for (int c = 1; c <= NoCells; ++c) CinvAp[c] = 1e-3;
      pressure_coeff();
      const double storage = TimeStep > 1e-8 ? 8 * 0.125 / (9.81 * 10) / 10 : 0.0;
      for (int c = 1; c <= NoCells; ++c) {
        const std::string at = " of cell " + std::to_string(c);
        // Side faces of 2 m x 0.1 m; faces in a column of 2 m x 2 m.
        if (Ccelle[c] > 0) ExpectNear("Cae" + at, Cae[c], 1000 * 0.04 * 1e-3 + storage, 1e-12);
        if (Ccelln[c] > 0) ExpectNear("Can" + at, Can[c], 1000 * 0.04 * 1e-3 + storage, 1e-12);
        if (Ccellt[c] > 0) ExpectNear("Cat" + at, Cat[c], 1000 * 16 * 1e-3, 1e-12);
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << extra << r.failures;
  }
}

}  // namespace
