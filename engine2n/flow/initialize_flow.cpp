// InitializeFlow: the steps in the order of a driver's start.  The inflow
// and wind turbulence, the working relaxation, the residual references,
// block 0's range, the constituents, the roughness and the reference
// columns are set on every call; the field start values, the cleared face
// fluxes, the reference-index line and the regression reset only while the
// arrays have not been used (`ArraysReady` 0).
#include "flow/initialize_flow.h"

#include <algorithm>
#include <cmath>

#include "discret/start_diffusivities.h"
#include "model/boogie.h"
#include "model/inflow_roughness.h"
#include "model/model.h"

namespace telvo {

namespace {

// Start values of k and epsilon and the two references that the groups and
// the wind build up.
struct StartTurbulence {
  double k0 = 0.0, eps0 = 0.0;
  double M = 0.1, Q = 10.0;
};

bool IsCellNumber(int c) { return c >= 1 && c <= NoCells; }

// The group areas, then the inflow turbulence of every active
// inflow group in slot order; the last one gives the start values.  A group
// without a face brings no water: its discharge through the 1e-5 m2 of the
// formula would be a jet of some 1e5 m/s, whose start values and residual
// scales no flow recovers from.
void InflowTurbulence(StartTurbulence& t) {
  for (int g = 0; g < NoDischargeGroupRecords; ++g)
    if (std::fabs(DischargeGroups[g].Discharge) > 1e-20) DischargeGroups[g].Area = GroupFaceArea(DischargeGroups[g]);
  for (int g = 0; g < NoDischargeGroupRecords; ++g) {
    DischargeGroup& d = DischargeGroups[g];
    const double q = d.Discharge;
    if (d.Inflow != 1 || !(std::fabs(q) > 1e-20) || d.NoSurfaces <= 0) continue;
    t.Q += q;
    const double U = 0.001 * q / (d.Area + 1e-5);
    t.M += q * U;
    double k = 0.0025 * U * U;
    if (!(k > 1e-6)) k = 1e-6;
    double eps = 0.8 * k * std::sqrt(k / (d.Area + 1e-10));
    if (KEpsScaleFlag != 0) {
      k = KScale;
      eps = EpsScale;
    }
    d.InflowK = k;
    d.InflowEpsilon = eps;
    ResidualRef[5] = t.Q * k;
    ResidualRef[6] = t.Q * eps;
    t.k0 = k;
    t.eps0 = eps;
  }
}

// The wind on the free surface (the top faces of the surface cells).
void WindTurbulence(StartTurbulence& t) {
  const double W = WindSpeed;
  if (!(W > 1e-10)) return;
  double A = 0.0;
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellt[c] == 0) {
      const int f = Csurft[c];
      if (f >= 1 && f <= NoSurfaces) A += Fareas[f];
    }
  if (W > 1e-5) {
    const double F = 0.001 * 1000 * W * W * A;
    t.M += F;
    t.Q += 0.1 * F;
    t.k0 = 0.0033333 * 1.2 * 0.5 * 0.001 * std::pow(std::fabs(W), 2.5);
    t.eps0 = 0.164317 * 2.5 * std::sqrt(t.k0) / ((NoCells >= 1 ? Ckdist[1] : 0.0) + 1e-20);
    if (KEpsScaleFlag != 0) {
      t.k0 = KScale;
      t.eps0 = EpsScale;
    }
    ResidualRef[5] = t.Q * t.k0;
    ResidualRef[6] = t.Q * t.eps0;
  } else {
    t.M += 1e-4 * A;
    t.Q += 1e-5 * A;
    t.k0 = KEpsScaleFlag != 0 ? KScale : 1.99998e-11;
    t.eps0 = KEpsScaleFlag != 0 ? EpsScale : 3.59992800036e-17;
    ResidualRef[5] = ResidualRef[6] = 1e-4 * t.Q;
  }
}

// Walks down from the top cell t: each cell gets 9810 x the depth of its
// centre below the column top added to (or, with `add` false, put into) its
// pressure.
void HydrostaticColumn(int t, bool add) {
  double d = 0.0;
  int steps = 0;
  for (int c = t; IsCellNumber(c) && steps <= NoCells; c = Ccellb[c], ++steps) {
    d += Ckdist[c];
    Pres[c] = add ? Pres[c] + 9810 * d : 9810 * d;
    d += Ckdist[c];
  }
}

// The columns of one block of the wetting and drying rules.
void HydrostaticBlock(int b) {
  const BlockRecord& r = Blocks[b];
  for (int c = std::max(r.FirstCell, 1); c <= r.LastCell && c <= NoCells; ++c)
    if (Ccellt[c] < r.FirstCell) HydrostaticColumn(c, true);
}

// The fields of the first computation on these arrays.
void FirstStartValues(const StartTurbulence& t) {
  BoogiePrintf("Relaxation: %lf %lf %lf %lf\n", RelaxU, RelaxP, RelaxK, RelaxEps);
  if (NoThreads > 0 && PrintLetter == 'D') {
    BoogiePrintf("OpenMP G 50");
    for (int v = 0; v < 10; ++v) BoogiePrintf(" %d", ParallelRegionSwitch[v]);
    BoogiePrintf("\n");
  }
  if (NoInitValues == 0)
    for (int c = 0; c <= NoCells; ++c) {
      CinvAp[c] = Pres[c] = Cvelx[c] = Cvely[c] = Cvelz[c] = 0.0;
      Cconc[0][c] = 0.0;
      Ckinen[c] = t.k0;
      Cepsilon[c] = t.eps0;
    }
  if ((SurfaceAlgorithm == 1 || (SurfaceAlgorithm >= 11 && SurfaceAlgorithm <= 39)) && CellActivityMode == 0)
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellt[c] == 0) HydrostaticColumn(c, false);
  if (CellActivityMode >= 2 && NoBlocks >= 2 && Blocks[2].WetDryBlock >= 1)
    HydrostaticBlock(2);
  else if (CellActivityMode == 1 && NoBlocks >= 1)
    HydrostaticBlock(1);
  if (NoInitValues > 0) {
    const InitValueRow& r = InitValues[NoInitValues];
    for (int c = 0; c <= NoCells; ++c) {
      CinvAp[c] = 0.0;
      Cvelx[c] = r.U;
      Cvely[c] = r.V;
      Cvelz[c] = r.W;
      Ckinen[c] = r.K;
      Cepsilon[c] = r.Eps;
      Cconc[0][c] = 0.0;
    }
    if (r.P > 0)
      for (int c = 0; c <= NoCells; ++c) Pres[c] = r.P;
  }
  // As a result file read back starts them: a restart from this field
  // computes what this run does.
  StartDiffusivities(1, NoCells);
}

// The constituents from their vertical start profiles.
void ConstituentStartValues() {
  if (Cwq.empty()) return;
  const int rows = (int)Cwq.dim(0);
  if (WaterTemperature == 1 && NoWqProfile > 0 && WqInitMode == 0)
    for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = ProfileValue(&WqProfile[1], NoWqProfile, Czcenter[c]);
  for (int s = 0; s < NoProfileSets; ++s) {
    const int q = ProfileSetKey[s];
    if (q < 0 || q >= rows) continue;
    const bool old = TimeStep > 1e-8 && !Cwq_old.empty() && q < Cwq_old.dim(0);
    for (int c = 1; c <= NoCells; ++c) {
      Cwq[q][c] = ProfileValue(G41Table[s], ProfileSetCount[s], Czcenter[c]);
      if (old) Cwq_old[q][c] = Cwq[q][c];
    }
  }
  if (WaterTemperature == 1 && WqInitMode == 1)
    for (int b = 1; b <= NoBlocks; ++b) {
      const BlockRecord& r = Blocks[b];
      for (int c = std::max(r.FirstCell, 1); c <= r.LastCell && c <= NoCells; ++c)
        Cwq[0][c] = c > r.FirstCell + (r.LastCell - r.FirstCell) / 2 ? 20.0 : 10.0;
    }
  if (WaterTemperature == 1 && WqInitMode == 2)
    for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = InitialLevel - Czcenter[c] > 2.0 ? 10.0 : 20.0;
}

int BottomCell(int i, int j) { return (int)GridZ[i][j][0]; }

}  // namespace

// The roughness of every cell.
void SetCellRoughness(bool firstTime) {
  Roughness = BedRoughness(Roughness, Strickler);
  for (int c = 1; c <= NoCells; ++c) Croughness[c] = Roughness;
  if (!firstTime && BedDataMode >= 2 && BedDataMode <= 5 && !Broughness.empty() && !Bcell.empty())
    for (int b = std::max(ColumnStart, 0); b <= ColumnEnd && b < Broughness.size() && b < Bcell.size(); ++b) {
      if (!(Broughness[b] > 1e-10)) continue;
      int steps = 0;
      for (int c = Bcell[b]; IsCellNumber(c) && steps <= NoCells; c = Ccellt[c], ++steps) Croughness[c] = Broughness[b];
    }
  // A column the map does not name keeps the base roughness: without a
  // `bedrough` file the map stays unfilled, and its 0 would take the bed's
  // friction away (a value of 1e-10 or less is left out of the export too).
  if (BedDataMode == 1 && !RoughnessGrid.empty())
    for (int i = 2; i <= NoGridLinesI; ++i)
      for (int j = 2; j <= NoGridLinesJ; ++j) {
        const int c = BottomCell(i, j);
        if (!IsCellNumber(c)) continue;
        const double ks = RoughnessGrid[i][j] > 1e-10 ? RoughnessGrid[i][j] : Roughness;
        Croughness[c] = ks;
        if (!Ccolumn.empty() && !Broughness.empty() && Ccolumn[c] >= 0 && Ccolumn[c] < Broughness.size())
          Broughness[Ccolumn[c]] = ks;
      }
  if (NoGridLevels > 0 && !Cchildren.empty()) {
    for (int i = 2; i <= NoGridLinesI; ++i)
      for (int j = 2; j <= NoGridLinesJ; ++j) {
        const int c = BottomCell(i, j);
        if (!IsCellNumber(c)) continue;
        const int parent = Cchildren[c][0];
        if (IsCellNumber(parent)) Croughness[parent] = Croughness[c];
      }
    const int b = NoBlocks - NoGridLevels + 2;
    if (NoGridLevels > 2 && b >= 1 && b < MaxBlockRecords)
      for (int c = std::max(Blocks[b].FirstCell, 1); c <= NoCells; ++c) {
        double s = 0.0;
        for (int k = 1; k <= 4; ++k) {
          const int child = Cchildren[c][k];
          s += Croughness[IsCellNumber(child) ? child : 0];
        }
        Croughness[c] = 0.25 * s;
      }
  }
}

namespace {

constexpr const char* kFirstReferenceWrong = "Error in G 6 data set, first cell index is wrong\n";
constexpr const char* kSecondReferenceWrong = "Error in G 6 data set, second cell index is wrong\n";

// The grid column whose bottom cell is the one under `cell` (which becomes
// that bottom cell): false when no column has it.
bool FindReferenceColumn(int& cell, int& i0, int& j0) {
  int steps = 0;
  while (IsCellNumber(cell) && IsCellNumber(Ccellb[cell]) && steps++ <= NoCells) cell = Ccellb[cell];
  for (int i = 1; i <= NoGridLinesI && i0 == 0; ++i)
    for (int j = 1; j <= NoGridLinesJ; ++j)
      if (BottomCell(i, j) == cell) {
        i0 = i;
        j0 = j;
        break;
      }
  return i0 != 0 && j0 != 0;
}

// The surface methods that take their levels at the reference cells, while
// no column has been found for them.
bool FirstReferenceWanted() {
  const int s = SurfaceAlgorithm;
  return iPres == 0 && (s == 1 ? RefCell > 0 : (s >= 2 && s <= 10) || s >= 41);
}
bool SecondReferenceWanted() {
  const int s = SurfaceAlgorithm;
  return s >= 2 && s <= 10 && RefCell2 > 0 && iPres2 == 0;
}

void ReferenceColumns() {
  if (FirstReferenceWanted() && !FindReferenceColumn(RefCell, iPres, jPres))
    FatalStop(-1, "%s", kFirstReferenceWrong);
  if (SecondReferenceWanted() && !FindReferenceColumn(RefCell2, iPres2, jPres2))
    FatalStop(-1, "%s", kSecondReferenceWrong);
}

// The sums of the surface-trend regression.
void ClearTrendSums() {
  RegCount = 0;
  if (RegSumT.empty() || RegSumT2.empty() || RegN.empty() || RegSumP.empty() || RegSumTP.empty()) return;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type != 0) continue;
    for (int i = std::max(r.IFirst, 0); i <= r.ILast && i < RegN.dim(0); ++i)
      for (int j = std::max(r.JFirst, 0); j <= r.JLast && j < RegN.dim(1); ++j) {
        RegSumT[i][j] = RegSumT2[i][j] = RegN[i][j] = 0;
        RegSumP[i][j] = RegSumTP[i][j] = 0.0;
      }
  }
}

}  // namespace

double GroupFaceArea(const DischargeGroup& g) {
  double a = 0.0;
  for (int s = 0; s < g.NoSurfaces && s < MaxGroupSurfaces; ++s) {
    const int f = g.Surfaces[s];
    if (f >= 1 && f <= NoSurfaces) a += Fareas[f];
  }
  return a;
}

void SetWorkingRelaxation() {
  RelaxU = Relax[1] > 0.001 && Relax[1] < 2.0 ? Relax[1] : 0.001;
  RelaxUInverse = 1.0 / RelaxU;
  RelaxP = Relax[4] > 0.001 && Relax[4] < 2.0 ? Relax[4] : 0.001;
  RelaxK = Relax[5] > 0.01 && Relax[5] < 2.0 ? Relax[5] : 0.01;
  RelaxEps = Relax[6] > 0.01 && Relax[6] < 2.0 ? Relax[6] : 0.01;
}

double ProfileValue(const LevelValue* top, int n, double z) {
  if (n < 1) return 0.0;
  for (int m = 1; m < n; ++m)
    if (top[m].Level <= z && z < top[m - 1].Level) {
      const double w = (top[m - 1].Level - z) / (top[m - 1].Level + 1e-20 - top[m].Level);
      return (1 - w) * top[m - 1].Value + w * top[m].Value;
    }
  int nearest = 0;
  for (int m = 1; m < n; ++m)
    if (std::fabs(top[m].Level - z) < std::fabs(top[nearest].Level - z)) nearest = m;
  return top[nearest].Value;
}

std::string ReferenceColumnRefusal() {
  int cell = RefCell, i = 0, j = 0;
  if (FirstReferenceWanted() && !FindReferenceColumn(cell, i, j)) return kFirstReferenceWrong;
  cell = RefCell2;
  i = j = 0;
  if (SecondReferenceWanted() && !FindReferenceColumn(cell, i, j)) return kSecondReferenceWrong;
  return "";
}

void InitializeFlow() {
  // The log stays with whoever had it open.
  const bool mine = !BoogieIsOpen();
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    return;
  }
  const bool firstTime = ArraysReady == 0;
  StartTurbulence t;
  if (KEpsScaleFlag != 0) {
    t.k0 = KScale;
    t.eps0 = EpsScale;
  }
  InflowTurbulence(t);
  WindTurbulence(t);
  SetWorkingRelaxation();
  if (firstTime) FirstStartValues(t);
  ResidualRef[1] = t.M;
  ResidualRef[4] = t.Q;
  if (KEpsScaleFlag == 2) {
    ResidualRef[5] = KScale;
    ResidualRef[6] = EpsScale;
    ResidualRef[1] = G63Value1;
    ResidualRef[4] = G63Value2;
  }
  ResidualRef[2] = ResidualRef[3] = ResidualRef[1];
  Blocks[0].FirstCell = 1;
  Blocks[0].LastCell = NoCells;
  if (firstTime)
    for (int s = 0; s <= NoSurfaces; ++s) Fflux[s] = 0.0;
  ConstituentStartValues();
  SetCellRoughness(firstTime);
  ReferenceColumns();
  if (firstTime) {
    BoogiePrintf("G 6 reference indexes: %d %d %d %d\n", iPres, jPres, iPres2, jPres2);
    if (SurfTrendMode > 0) ClearTrendSums();
  }
  if (mine) BoogieClose();
}

}  // namespace telvo
