// The parallel form of the face fluxes and of the correction: the range
// parts once per chunk from an OpenMP loop, then the finishing parts once
// over the whole range, give the serial call's results bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/correct_pressure_velocity.h"
#include "flow/face_fluxes.h"
#include "flow/residual.h"
#include "flow_box.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// 5 x 4 columns of four layers over a bed sloping both ways, fields without
// a pattern, marked edge cells, block-boundary faces and extra neighbours.
void BuildChunkCase() {
  BuildFlowBox(5, 4, 4, [](int i, int j, int k) {
    const double x = (i - 1) * 2.0, y = (j - 1) * 1.5, bed = 0.05 * x + 0.03 * y;
    return Corner3{x, y, bed + (2.0 - bed) * (k - 1) / 4};
  });
  SetRelaxation(0.6, 0.3);
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.3 + 0.01 * (c % 11);
    Cvely[c] = 0.02 * (c % 5) - 0.04;
    Cvelz[c] = 0.001 * (c % 7) - 0.003;
    Pres[c] = 9810 * (2.0 - Czcenter[c]) + 3.0 * (c % 13);
    CinvAp[c] = 1e-3 * (1 + 0.1 * (c % 3));
    Cf[c] = 0.7 * (c % 17) - 4.0;
    Ctrekant[c] = c % 9 == 0;
    Croughness[c] = 0.05;
    Ckinen[c] = 1e-3;
    Cbaro1[c] = 1e-5 * (c % 4);
    Cbaro2[c] = 2e-5 * (c % 3);
  }
  for (int f = 1; f <= NoSurfaces; ++f) {
    Fflux[f] = 5.0 + f % 7;
    Fbaro[f] = 1e-5 * (f % 5);
  }
  NoNestEntries = 3;
  NestSurf[1] = 7;
  NestSurf[2] = 40;
  NestSurf[3] = NoSurfaces - 3;
  if (!Cnomulte.empty()) {
    // Cell (1, 2, 2) with the two cells of column (2, 2) above layer 1 to
    // its east; cell (5, 4, 1) with two to its west, (3, 1, 1) two to its
    // north, (3, 4, 3) two to its south.
    auto list = [](Array1<int>& count, Array2<int>& first, int cell, int m0) {
      count[cell] = 2;
      first[cell][0] = m0;
    };
    list(Cnomulte, Cmulte, FlowCell(1, 2, 2), FlowCell(2, 2, 2));
    list(Cnomultw, Cmultw, FlowCell(5, 4, 1), FlowCell(4, 4, 1));
    list(Cnomultn, Cmultn, FlowCell(3, 1, 1), FlowCell(3, 2, 1));
    list(Cnomults, Cmults, FlowCell(3, 4, 3), FlowCell(3, 3, 2));
  }
}

struct State {
  std::vector<double> flux, u, v, w, p, field;
  double residual = 0.0;
};

State Capture() {
  return {FaceValues(Fflux), CellValues(Cvelx), CellValues(Cvely), CellValues(Cvelz), CellValues(Pres),
          CellValues(Cvelx_res)};
}

void Restore(const State& s) {
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = s.flux[(size_t)f - 1];
  SetCellValues(Cvelx, s.u);
  SetCellValues(Cvely, s.v);
  SetCellValues(Cvelz, s.w);
  SetCellValues(Pres, s.p);
  SetCellValues(Cvelx_res, s.field);
}

// A U equation over the cells, solved for the values in Cf.
void PrepareResidual() {
  Equation = 1;
  ResidualRef[1] = 0.5;
  for (int c = 1; c <= NoCells; ++c) {
    Cae[c] = Caw[c] = Can[c] = Cas[c] = 0.2;
    Cat[c] = Cab[c] = 0.1;
    Cap[c] = c % 10 == 0 ? 1e15 : 1.3;
    Csource[c] = 0.01 * c;
  }
}

State Serial() {
  FaceFluxes(SurfStart, SurfEnd);
  CorrectPressureVelocity(1, SurfStart, SurfEnd, CellFirst, CellLast);
  return Capture();
}

State Chunked(int P) {
  const int f1 = SurfStart, f2 = SurfEnd, c1 = CellFirst, c2 = CellLast;
#pragma omp parallel for schedule(static) num_threads(P)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(f1, f2, P, t, a, b);
    FaceFluxesRange(a, b);
  }
  FaceFluxesFinish(f1, f2);
#pragma omp parallel for schedule(static) num_threads(P)
  for (int t = 1; t <= P; ++t) {
    int a, b, c, d;
    SolverChunk(f1, f2, P, t, a, b);
    SolverChunk(c1, c2, P, t, c, d);
    CorrectPressureVelocityRange(1, a, b, c, d);
  }
  CorrectPressureVelocityFinish(c1, c2);
  return Capture();
}

double SerialResidual() { return ComputeResidualRegion(CellFirst, CellLast); }

double ChunkedResidual(int P) {
  double sum = 0.0;
#pragma omp parallel for schedule(static) num_threads(P) reduction(+ : sum)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(CellFirst, CellLast, P, t, a, b);
    sum += ComputeResidualRegion(a, b);
  }
  return sum;
}

TEST(FlowChunks, ChunksMatchTheSerialCall) {
  const char* rows[] = {
      "F 137 1\nF 203 4\nF 226 1\n",
      "F 137 1\nF 36 11\n",
      "F 113 5\nF 157 3\n",
      "F 69 0 0 0 0 0 1 0\nF 40 1\nF 157 6\n",
      "F 113 7\nF 157 2\nF 235 16\n",
  };
  for (const char* control : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(control);
      BuildChunkCase();
      const State start = Capture();
      const State serial = Serial();
      PrepareResidual();
      const std::vector<double> field0 = CellValues(Cvelx_res);
      const double residual = SerialResidual();
      const std::vector<double> field = CellValues(Cvelx_res);
      for (int P : {1, 3, 7}) {
        const std::string at = std::string("chunks ") + std::to_string(P) + ", ";
        Restore(start);
        const State chunked = Chunked(P);
        ExpectSame(at + "fluxes", chunked.flux, serial.flux);
        ExpectSame(at + "U", chunked.u, serial.u);
        ExpectSame(at + "V", chunked.v, serial.v);
        ExpectSame(at + "W", chunked.w, serial.w);
        ExpectSame(at + "pressure", chunked.p, serial.p);
        SetCellValues(Cvelx_res, field0);
        ExpectNear(at + "residual", ChunkedResidual(P), residual, 1e-12 * residual);
        ExpectSame(at + "residual field", CellValues(Cvelx_res), field);
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << control << r.failures;
  }
}

}  // namespace
