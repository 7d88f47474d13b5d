// VegetationSource: the porosity of every cell from the column profiles of
// `vegdata`, in height and in time, and the plants' drag built from it.
#include "discret/vegetation.h"

#include <cmath>

#include "files/vegdata.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

double VegetationProfileValue(int b, int s, double z) {
  const auto level = Bveg[b][s][0];
  const auto value = Bveg[b][s][1];
  const int n = NoVegLevels;
  if (z < level[0]) return value[0];
  if (z >= level[n - 1]) return 0.0;
  int l = 1;
  while (!(z < level[l])) ++l;
  const double w = std::fmax(level[l] - z, 0.0) / (level[l] + 1e-20 - level[l - 1]);
  return w * value[l - 1] + (1 - w) * value[l];
}

void ChooseVegetationSets(double t, int& s, double& a, bool& single) {
  const int last = NoVegSets - 1;
  s = 0;
  a = 1.0;
  single = true;
  if (last == 0) return;
  if (t >= VegTime[last]) {
    s = last;
    single = false;
    return;
  }
  // Before the first set's time there is no earlier set: the first alone.
  for (int k = 1; k <= last; ++k)
    if (VegTime[k - 1] <= t && t < VegTime[k]) {
      s = k;
      single = false;
      a = (t - VegTime[k - 1]) / (VegTime[k] + 1e-20 - VegTime[k - 1]);
    }
}

namespace {

void ReportOddPorosity(int c, int i, int j, int b, int s, double a, bool several) {
  BoogiePrintf("Error in setting porosity: value (%d) = %le \n", c, Cporosity[c]);
  BoogiePrintf("i=%d,j=%d,b=%d,nx=%d,ny=%d,iTime=%d\n", i, j, b, NoGridLinesI + 2, NoGridLinesJ + 2, iTime);
  BoogiePrintf("midt = %le,\n", a);
  const int shown = NoVegLevels < 4 ? NoVegLevels : 4;
  for (int l = 0; l < shown; ++l) {
    BoogiePrintf("Bveg[b][iTime][0][%d] = %le,Bveg[b][iTime][1][%d] = %le\n", l, Bveg[b][s][0][l], l, Bveg[b][s][1][l]);
    if (several)
      BoogiePrintf("Bveg[b][iTime-1][0][%d] = %le,Bveg[b][iTime-1][1][%d] = %le\n", l, Bveg[b][s - 1][0][l], l,
                   Bveg[b][s - 1][1][l]);
  }
}

void UpdatePorosity() {
  int s;
  double a;
  bool single;
  ChooseVegetationSets(stime, s, a, single);
  iTime = s;
  const bool diagnose = PrintLetter == 'D';
  for (int i = 2; i <= NoGridLinesI + 1; ++i)
    for (int j = 2; j <= NoGridLinesJ + 1; ++j) {
      const int b = VegetationColumn(i, j);
      if (b == 0) continue;
      for (int c = (int)GridZ[i][j][0]; c > 0; c = Ccellt[c]) {
        const double z = Czcenter[c];
        Cporosity[c] = single ? VegetationProfileValue(b, s, z)
                              : a * VegetationProfileValue(b, s, z) + (1 - a) * VegetationProfileValue(b, s - 1, z);
        if (diagnose && (Cporosity[c] < -1e7 || Cporosity[c] > 1e6)) ReportOddPorosity(c, i, j, b, s, a, !single);
      }
    }
}

// Bed area of the cell when the file held only C and A records, else 1.
double DragArea(int c) {
  if (VegRecordKind != 2) return 1.0;
  const int f = Csurfb[c];
  return f > 0 ? Fareas[f] : 0.0;
}

void AddDrag() {
  const int eq = Equation;
  if (eq < 1 || eq > 3) return;
  const Array1<double>& u = eq == 1 ? Cvelx : eq == 2 ? Cvely : Cvelz;
  if (VegetationMode == 1) {
    for (int c = 1; c <= NoCells; ++c)
      Cap[c] += 1000 * Ckdist[c] * std::fabs(u[c]) * Cporosity[c] * DragArea(c);
  } else if (VegetationMode == 2 && eq != 3) {
    // Against the flow, as the implicit form: the same force in both modes.
    for (int c = 1; c <= NoCells; ++c)
      Csource[c] -= 1000 * Ckdist[c] * u[c] * std::fabs(u[c]) * Cporosity[c] * DragArea(c);
  }
}

}  // namespace

void VegetationSource() {
  if (VegetationMode < 1 || Bveg.empty() || Cporosity.empty() || Ccolumn.empty()) return;
  if (VegdataRead == 0) ReadVegdata();
  UpdatePorosity();
  AddDrag();
}

}  // namespace telvo
