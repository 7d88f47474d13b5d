// The chunk kernel of EddyViscosity, run on P chunks of a range (chunk
// bounds that cut columns) on parallel threads and followed by one finishing
// step, gives bit for bit what one whole-range call gives; so do the chunks
// of TurbulenceProduction.  The momentum equations' diffusivities that the
// files and views show, one cell at a time and as the whole field, are bit
// for bit the engine's own momentum call on 1 and on n threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "discret/eddy_viscosity.h"
#include "discret/momentum_diffusivities.h"
#include "discret/turbulence_case.h"
#include "discret/turbulence_production.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "support/allocation_count.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Fields that differ from cell to cell and from column to column: every
// other column slow (Re below 3000) with so small a friction velocity that
// the near-bed forms depend on each cell's height above the bed (the chunk
// cuts fall in slow and in fast columns), and column depths that take every
// rule of the shallow-column forms; top cells at 20 degrees over 10.
void VariedFields() {
  for (int c = 1; c <= NoCells; ++c) {
    const int col = (c - 1) / 10;
    const double speed = col % 2 == 1 ? 0.002 : 1.0;
    Cvelx[c] = 0.5 * speed * (1.0 + 0.1 * std::sin(c)) * Czcenter[c];
    Cvely[c] = 0.05 * speed * std::cos(0.1 * c);
    Cvelz[c] = 0.001 * std::sin(0.3 * c);
    Ckinen[c] = (speed < 1.0 ? 1e-9 : 1e-3) * (1.0 + 0.5 * std::sin(0.7 * c));
    Cepsilon[c] = 1e-4 * (1.0 + 0.5 * std::cos(0.3 * c));
    Ckdist[c] *= 0.1 + 0.9 * ((col * 7) % 10) / 9.0;
    Cwq[0][c] = Ccellt[c] == 0 ? 20.0 : 10.0;
  }
}

// Previous values that a step may keep.
void PresetGammas() {
  for (int c = 0; c <= NoCells; ++c) {
    Cgamma[c] = 0.01 + 1e-3 * (c % 13);
    Cgammaz[c] = 0.02 + 1e-3 * (c % 7);
  }
}

void RunChunks(int first, int last, int P) {
#pragma omp parallel for schedule(static) num_threads(P)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    EddyViscosityChunk(a, b, first, last);
  }
  EddyViscosityFinish(first, last);
}

struct Setting {
  std::string name;
  std::function<void()> set;
};

}  // namespace

TEST(TurbulenceChunks, EddyViscosityChunksGiveTheWholeRangeCall) {
  std::vector<Setting> settings = {
      {"model 0 with wind", [] { TurbulenceModel = 0, WindSpeed = 10.0; }},
      {"model 5 with wind", [] { TurbulenceModel = 5, WindSpeed = 10.0; }},
      {"model 7 with wind", [] { TurbulenceModel = 7, WindSpeed = 10.0; }},
      {"model 8", [] { TurbulenceModel = 8; }},
      {"model 9", [] { TurbulenceModel = 9; }},
      {"model 10", [] { TurbulenceModel = 10; }},
      {"model 11", [] { TurbulenceModel = 11; }},
      {"model 12", [] { TurbulenceModel = 12; }},
      {"model 13", [] { TurbulenceModel = 13; }},
      {"model 12, epsilon, F 235 24", [] { TurbulenceModel = 12, Equation = 6, CornerMode = 24; }},
      {"F 236 1 0.5", [] { CellActivityMode = 1, CellActivityValue = 0.5; }},
      {"F 144 2 0.1", [] { BedViscMode = 2, BedViscCoef = 0.1; }},
      {"F 144 4 0.1, model 9", [] { TurbulenceModel = 9, BedViscMode = 4, BedViscCoef = 0.1; }},
      {"F 71 1, F 40 1, F 67 1", [] { TurbDensFlag = 1, DensityFlag = 1.0; }},
      {"F 71 1, F 40 1, F 67 1, k", [] { TurbDensFlag = 1, DensityFlag = 1.0, Equation = 5; }},
      {"F 14 0.002, F 149 0.9 1.1", [] { AddEddyVisc = 0.002, VertViscFactor = 0.9, ViscFactor = 1.1; }},
      {"model 5, F 235 24", [] { TurbulenceModel = 5, CornerMode = 24; }},
      {"model 7, F 235 24", [] { TurbulenceModel = 7, CornerMode = 24; }},
  };
  // Every model without wind, in the epsilon equation (its factor 1/1.3).
  for (int m = 0; m <= 20; ++m)
    settings.push_back({"model " + std::to_string(m) + ", epsilon", [m] { TurbulenceModel = m, Equation = 6; }});
  // The whole list, and a range that starts and ends inside columns.
  const int ranges[][2] = {{1, 2500}, {95, 2406}};
  ExpectCleanChild([&] {
    turb::LoadChannel("F 24 12\nF 50 1\nF 67 1\n");
    CHILD_EXPECT(!Ccolumn.empty() && !Cwq.empty());
    VariedFields();
    std::vector<double> gamma(NoCells + 1), gammaz(NoCells + 1);
    for (const Setting& s : settings) {
      turb::ResetTurbulenceSettings();
      s.set();
      for (const auto& r : ranges) {
        PresetGammas();
        EddyViscosity(r[0], r[1]);
        for (int c = 0; c <= NoCells; ++c) gamma[c] = Cgamma[c], gammaz[c] = Cgammaz[c];
        // The fields reach both branches of the vertical forms: columns that
        // keep Cgammaz = Cgamma and columns that take the form, for forms 8
        // and 9 with a damping that reaches above the bottom cells, where it
        // depends on the height above the bed.
        const int m = TurbulenceModel;
        if (m >= 8 && m <= 13) {
          int kept = 0, formed = 0, damped = 0;
          for (int c = r[0]; c <= r[1]; ++c) {
            if (Cgammaz[c] == Cgamma[c]) {
              ++kept;
              continue;
            }
            ++formed;
            if (Ccellb[c] != 0 && Cgammaz[c] < 0.99 * Cgamma[c] + 0.001) ++damped;
          }
          if (kept == 0 || formed == 0 || (m <= 9 && damped == 0))
            ChildFail(__FILE__, __LINE__, s.name + ": " + std::to_string(kept) + " cells keep Cgamma, " +
                                              std::to_string(formed) + " take the form, " + std::to_string(damped) +
                                              " damped above a bottom cell");
        }
        for (int P : {1, 3, 4, 7}) {
          PresetGammas();
          RunChunks(r[0], r[1], P);
          const int dg = turb::FirstBitDifference(Cgamma, gamma.data(), 1, NoCells);
          const int dz = turb::FirstBitDifference(Cgammaz, gammaz.data(), 1, NoCells);
          if (dg || dz)
            ChildFail(__FILE__, __LINE__,
                      s.name + ", range " + std::to_string(r[0]) + ".." + std::to_string(r[1]) +
                          ", P = " + std::to_string(P) + ": cell " + std::to_string(dg ? dg : dz) + " differs");
        }
      }
    }
  });
}

TEST(TurbulenceChunks, ProductionChunksGiveTheWholeRangeCall) {
  ExpectCleanChild([] {
    turb::LoadChannel("F 50 1\nF 67 1\n");
    VariedFields();
    std::vector<double> cap(NoCells + 1), source(NoCells + 1);
    for (int model : {0, 1, 16}) {
      for (int e : {5, 6}) {
        TurbulenceModel = model;
        Equation = e;
        EddyViscosity(1, NoCells);
        TurbulenceProduction(1, NoCells);
        for (int c = 0; c <= NoCells; ++c) cap[c] = Cap[c], source[c] = Csource[c];
        for (int P : {1, 3, 7}) {
          for (int c = 0; c <= NoCells; ++c) Cap[c] = Csource[c] = -1.0;
#pragma omp parallel for schedule(static) num_threads(P)
          for (int t = 1; t <= P; ++t) {
            int a, b;
            SolverChunk(1, NoCells, P, t, a, b);
            TurbulenceProduction(a, b);
          }
          if (int d = turb::FirstBitDifference(Cap, cap.data(), 1, NoCells) + turb::FirstBitDifference(Csource, source.data(), 1, NoCells))
            ChildFail(__FILE__, __LINE__,
                      "model " + std::to_string(model) + ", equation " + std::to_string(e) + ", P = " +
                          std::to_string(P) + ": cell " + std::to_string(d));
        }
      }
    }
  });
}

// Every "F 24" model and every setting around it: the per-cell form
// (MomentumDiffusivitiesAt) and the writers' whole field
// (WrittenEddyViscosity) against the engine's own call with `Equation` 1 over
// the whole list, serial and in P chunks on P threads, started from the same
// shared arrays (the previous values that "F 235" 24 averages with and that
// models 14 to 20 keep in Cgammaz).  Neither form changes the shared arrays,
// and the per-cell form allocates nothing.
TEST(TurbulenceChunks, MomentumDiffusivitiesAreTheEnginesMomentumCall) {
  std::vector<Setting> settings = {
      {"model 5 with wind", [] { TurbulenceModel = 5, WindSpeed = 10.0; }},
      {"model 7 with wind", [] { TurbulenceModel = 7, WindSpeed = 10.0; }},
      {"model 0, F 235 24", [] { CornerMode = 24; }},
      {"model 5, F 235 24", [] { TurbulenceModel = 5, CornerMode = 24; }},
      {"model 12, F 235 24", [] { TurbulenceModel = 12, CornerMode = 24; }},
      {"F 236 1 0.5", [] { CellActivityMode = 1, CellActivityValue = 0.5; }},
      {"block 2 constant", [] { Blocks[2].WetDryBlock = 1, CellActivityValue = 0.25; }},
      {"F 144 2 0.1", [] { BedViscMode = 2, BedViscCoef = 0.1; }},
      {"F 144 4 0.1, model 9", [] { TurbulenceModel = 9, BedViscMode = 4, BedViscCoef = 0.1; }},
      {"F 144 4 0.1, model 16", [] { TurbulenceModel = 16, BedViscMode = 4, BedViscCoef = 0.1; }},
      {"F 71 1, F 40 1", [] { TurbDensFlag = 1, DensityFlag = 1.0; }},
      {"F 71 1, F 40 1, model 3", [] { TurbulenceModel = 3, TurbDensFlag = 1, DensityFlag = 1.0; }},
      {"F 71 1, F 40 1, model 11", [] { TurbulenceModel = 11, TurbDensFlag = 1, DensityFlag = 1.0; }},
      {"F 14 0.002, F 149 0.9 1.1", [] { AddEddyVisc = 0.002, VertViscFactor = 0.9, ViscFactor = 1.1; }},
      {"F 14 0.002, model 14", [] { TurbulenceModel = 14, AddEddyVisc = 0.002; }},
      {"F 149 0.5 2, model 8", [] { TurbulenceModel = 8, VertViscFactor = 0.5, ViscFactor = 2.0; }},
      {"F 88 0.5, F 72 0.002, F 34 0.01", [] { MaxGamma = 0.5, MinGamma = 0.002, ArtEddyVisc = 0.01; }},
      {"F 121 1", [] { FreezeEddyVisc = 1; }},
      {"F 121 1, model 13, F 144 4 0.1", [] { TurbulenceModel = 13, FreezeEddyVisc = 1, BedViscMode = 4; }},
  };
  // Model 6's faces take "F 77", which the writers show (test_face_diffusivities):
  // here the floor the kernel gives, so that both forms are the kernel's.
  for (int m = 0; m <= 20; ++m)
    settings.push_back({"model " + std::to_string(m), [m] {
                          TurbulenceModel = m;
                          DampingConst1 = DampingConst2 = MinGamma + ArtEddyVisc;
                        }});
  ExpectCleanChild([&] {
    turb::LoadChannel("F 24 12\nF 50 1\nF 67 1\n");
    CHILD_EXPECT(!Ccolumn.empty() && !Cwq.empty() && !CgammaWritten.empty());
    VariedFields();
    // Block 2 of the "block 2 constant" row: a part of the list.
    Blocks[2].FirstCell = 1201, Blocks[2].LastCell = 1300;
    Blocks[1].FirstCell = 1, Blocks[1].LastCell = NoCells;
    const int n = NoCells + 1;
    std::vector<double> g0(n), gz0(n), cellG(n), cellGz(n), wholeG(n), wholeGz(n), engineG(n), engineGz(n);
    auto keep = [n](std::vector<double>& to, const Array1<double>& a) { std::copy(a.data(), a.data() + n, to.begin()); };
    auto restore = [n](Array1<double>& a, const std::vector<double>& from) {
      std::copy(from.begin(), from.begin() + n, a.data());
    };
    for (const Setting& s : settings) {
      turb::ResetTurbulenceSettings();
      s.set();
      // The arrays as another equation left them: arbitrary, cell by cell.
      PresetGammas();
      keep(g0, Cgamma), keep(gz0, Cgammaz);
      // Whatever equation and range the computation was at.
      Equation = 6, CellFirst = 101, CellLast = 2400;
      for (int c = 1; c <= NoCells; ++c) {
        const MomentumDiffusivities d = MomentumDiffusivitiesAt(c);
        cellG[c] = d.horizontal, cellGz[c] = d.vertical;
      }
      keep(wholeG, WrittenEddyViscosity()), keep(wholeGz, WrittenVerticalDiffusivity());
      auto fail = [&](const std::string& what, int cell) {
        ChildFail(__FILE__, __LINE__, s.name + ": " + what + " differs at cell " + std::to_string(cell));
      };
      if (int d = turb::FirstBitDifference(Cgamma, g0.data(), 0, NoCells) +
                  turb::FirstBitDifference(Cgammaz, gz0.data(), 0, NoCells))
        fail("the shared arrays after the writers' forms", d);
      if (Equation != 6 || CellFirst != 101 || CellLast != 2400) fail("the equation or range", 0);
      ExpectSecondCallAllocatesNothing((s.name + ": a cell").c_str(), [] { MomentumDiffusivitiesAt(1234); });
      // The engine's momentum call over the whole list: serial, then on P threads.
      Equation = 1, CellFirst = 1, CellLast = NoCells;
      EddyViscosity(1, NoCells);
      keep(engineG, Cgamma), keep(engineGz, Cgammaz);
      if (int d = turb::FirstBitDifference(Cgamma, cellG.data(), 1, NoCells)) fail("the eddy viscosity of a cell", d);
      if (int d = turb::FirstBitDifference(Cgammaz, cellGz.data(), 1, NoCells))
        fail("the vertical diffusivity of a cell", d);
      if (int d = turb::FirstBitDifference(Cgamma, wholeG.data(), 1, NoCells)) fail("the whole field's eddy viscosity", d);
      if (int d = turb::FirstBitDifference(Cgammaz, wholeGz.data(), 1, NoCells))
        fail("the whole field's vertical diffusivity", d);
      for (int P : {1, 3, 8}) {
        restore(Cgamma, g0), restore(Cgammaz, gz0);
        RunChunks(1, NoCells, P);
        if (int d = turb::FirstBitDifference(Cgamma, engineG.data(), 1, NoCells) +
                    turb::FirstBitDifference(Cgammaz, engineGz.data(), 1, NoCells))
          fail("the momentum call on " + std::to_string(P) + " threads", d);
      }
      // The rows change something: every form differs from the arrays it started from.
      if (FreezeEddyVisc < 1 && turb::FirstBitDifference(Cgamma, g0.data(), 1, NoCells) == 0)
        fail("a call that changed nothing", 0);
    }
  });
}
