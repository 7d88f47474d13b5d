/*
 * Picks the monitor group for the current time, decides whether a row is due and reads item values
 * behind range checks, so that an index outside the model gives 0 instead of reading past an
 * array.
 */
#include "files/timeo_items.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

const char* TimeoRowLetters(TimeoRows rows) {
  switch (rows) {
    case TimeoRows::Flow: return "dehkmpquvwz";
    case TimeoRows::Sediment: return "hzf";
    case TimeoRows::None: break;
  }
  return "";
}

const TimeoGroup& TimeoGroupInForce() {
  int g = 0;
  // The last match in list order wins: times 0, 100 and 100 at `stime` 100 give group 2.
  for (int n = 0; n < NoTimeoGroups && n < MaxTimeoGroups; ++n)
    if (TimeoGroups[n].Time <= stime) g = n;
  return TimeoGroups[g];
}

bool TimeoRowDue() {
  if (NoTimeoGroups <= 0 || stime < TimeoGroups[0].Time) return false;
  // An interval of 0 must not reach fmod, which would return NaN. With 5, rows fall at Iter 2, 5,
  // 10.
  const bool multiple = TimeoInterval != 0 && std::fabs(std::fmod((double)Iter, (double)TimeoInterval)) < 0.001;
  return multiple || Iter == 2;
}

bool TimeoIsCell(int c) { return c >= 1 && c <= NoCells; }

double TimeoCellValue(const Array1<double>& a, int c) { return TimeoIsCell(c) && c < a.size() ? a[c] : 0.0; }

double TimeoGridLevel(int i, int j, int k) {
  if (GridZ.empty() || i < 0 || j < 0 || k < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1) || k >= GridZ.dim(2))
    return 0.0;
  return GridZ[i][j][k];
}

bool TimeoIsConstituent(int q) { return q >= 0 && q < NoWq && !Cwq.empty() && q < Cwq.dim(0); }

double TimeoConstituent(int q, int c) {
  return TimeoIsConstituent(q) && TimeoIsCell(c) && c < Cwq.dim(1) ? Cwq[q][c] : 0.0;
}

}  // namespace telvo
