/*
 * Cleans the wet and dry state of one grid block in place, in two stages. The first edits the
 * level counts of grid points, where a count above 1 means wet, by filling narrow dry gaps and
 * drying lone points. The second reads those counts to find columns with too few open faces,
 * empties them, and then deepens shallow faces between the columns left. Column (i, j) has the
 * points (i - 1, j - 1) to (i, j) as its corners. Because sweeps write into the arrays they read,
 * their direction can affect the result.
 */
#include "grid/wetdry_masks.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

namespace {

// The arrays have NoGridLinesI + 2 by NoGridLinesJ + 2 entries, so both upper bounds are valid
// indices.
bool Inside(int i, int j) { return i >= 0 && i <= NoGridLinesI + 1 && j >= 0 && j <= NoGridLinesJ + 1; }

// Level count of a grid point; 1 (dry) outside the grid.
int P(int i, int j) { return Inside(i, j) ? ColNoCells[i][j] : 1; }
void SetP(int i, int j, int v) {
  if (Inside(i, j)) ColNoCells[i][j] = v;
}

// Cell count of a column; 0 outside the grid.
int C(int i, int j) { return Inside(i, j) ? ColNoCellsUsed[i][j] : 0; }
void SetC(int i, int j, int v) {
  if (Inside(i, j)) ColNoCellsUsed[i][j] = v;
}

// Negative where level 1 lies above the top level, which the sign test in FixWetDryMasks relies
// on.
double D(int i, int j) {
  if (!Inside(i, j)) return 0.0;
  return GridZ[i][j][NoGridLinesK] - GridZ[i][j][1];
}

// zb = min(zb, zs - t)
void LowerTo(int i, int j, double t) {
  if (!Inside(i, j)) return;
  double& zb = GridZ[i][j][1];
  zb = std::min(zb, GridZ[i][j][NoGridLinesK] - t);
}

// A count of 2 is the smallest that reads as wet; the bed goes down with it so that the depth ends
// just above MinDepth1.
void WetPair(int ia, int ja, int ib, int jb) {
  SetP(ia, ja, 2);
  SetP(ib, jb, 2);
  LowerTo(ia, ja, 1e-6 + MinDepth1);
  LowerTo(ib, jb, 1e-6 + MinDepth1);
}

bool Wet(int i, int j) { return P(i, j) > 1; }
// A count of 0 is neither wet nor dry, so such points never form a gap to be filled.
bool Dry(int i, int j) { return P(i, j) == 1; }

// A face is open when the neighbour column has cells and at least one of the face's two points is
// wet.
int OpenFaces(int i, int j) {
  int n = 0;
  if (C(i + 1, j) > 0 && (Wet(i, j) || Wet(i, j - 1))) ++n;
  if (C(i - 1, j) > 0 && (Wet(i - 1, j) || Wet(i - 1, j - 1))) ++n;
  if (C(i, j + 1) > 0 && (Wet(i, j) || Wet(i - 1, j))) ++n;
  if (C(i, j - 1) > 0 && (Wet(i - 1, j - 1) || Wet(i, j - 1))) ++n;
  return n;
}

// A quarter of the mean depth at the four corners of column (i, j).
double QuarterMeanDepth(int i, int j) {
  return 0.25 * ((D(i - 1, j - 1) + D(i, j - 1) + D(i, j) + D(i - 1, j)) / 4.0);
}

// One face between columns (ia, ja) (low side) and (ib, jb), with face points
// a = (i, j) and b; (ba, bb) the columns beyond each on the far side.
void ShallowFace(int ia, int ja, int ib, int jb, int pai, int paj, int pbi, int pbj, int fai, int faj, int fbi,
                 int fbj) {
  if (C(ia, ja) <= 0 || C(ib, jb) <= 0) return;
  const double s = D(pai, paj) + D(pbi, pbj);
  auto lower = [&](double t, bool onlyWet) {
    if (!onlyWet || Wet(pai, paj)) LowerTo(pai, paj, t);
    if (!onlyWet || Wet(pbi, pbj)) LowerTo(pbi, pbj, t);
  };
  switch (AdaptOption2) {
    case 1:
      if (s < 1.6 * MinDepth1) lower(0.8 * MinDepth1, false);
      break;
    case 4:
      if (s < 4 * MinDepth1) lower(2 * MinDepth1, false);
      break;
    case 7:
      // The sum is tested but each point gets the full depth: with MinDepth2 0.2, depths 0.05 and
      // 0.1 add up to 0.15, so both become 0.2.
      if (s < MinDepth2) lower(MinDepth2, false);
      break;
    case 5:
    case 8:
    case 6: {
      double t = AdaptOption2 == 8 ? MinDepth2 : MinDepth1;
      const bool always = AdaptOption2 == 6;
      // Options 5 and 8 raise the target only for a column one cell deep with an empty column
      // behind it; corner depths of 4 then give a target of 1.
      if (always || (C(ia, ja) == 1 && C(fai, faj) == 0)) t = std::max(t, QuarterMeanDepth(ia, ja));
      if (always || (C(ib, jb) == 1 && C(fbi, fbj) == 0)) t = std::max(t, QuarterMeanDepth(ib, jb));
      // Half of s is the face's mean depth.
      if (t > 0.5 * s) lower(t, AdaptOption2 == 8);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void FixWetDryMasks(int i0, int i1, int j0, int j1) {
  const int a2 = AdaptOption2;
  // Fills a dry pair only when both points have wet neighbours on both sides.
  if (a2 == 2 || a2 == 3 || a2 == 11) {
    for (int j = j0 + 1; j <= j1 - 1; ++j)
      for (int p = i0 + 1; p <= i1; ++p)
        if (Dry(p + 1, j) && Dry(p, j) && Wet(p + 1, j - 1) && Wet(p + 1, j + 1) && Wet(p, j - 1) && Wet(p, j + 1))
          WetPair(p + 1, j, p, j);
    for (int j = j0 + 1; j <= j1; ++j)
      for (int i = i0 + 1; i <= i1 - 1; ++i)
        if (Dry(i, j + 1) && Dry(i, j) && Wet(i - 1, j + 1) && Wet(i + 1, j + 1) && Wet(i - 1, j) && Wet(i + 1, j))
          WetPair(i, j + 1, i, j);
  }
  if (a2 == 3) {
    auto dryBoth = [](int ia, int ja, int ib, int jb) {
      const double d1 = D(ia, ja), d2 = D(ib, jb);
      // One depth is positive and the other negative: with MinDepth1 0.1, 0.05 and -0.045 add up
      // to 0.005, below 0.01, so both points become dry. The bed stays as it is.
      if (d1 * d2 < 0 && 0.1 * MinDepth1 > d1 + d2) {
        SetP(ia, ja, 1);
        SetP(ib, jb, 1);
      }
    };
    for (int j = j0 + 1; j <= j1 - 1; ++j)
      for (int p = i0 + 1; p <= i1; ++p) dryBoth(p, j, p + 1, j);
    for (int j = j0 + 1; j <= j1; ++j)
      for (int i = i0 + 1; i <= i1 - 1; ++i) dryBoth(i, j, i, j + 1);
  }
  // Looser than the test above: one wet point on each side is enough, but the points beyond the
  // pair's two ends must not be wet.
  if (a2 == 11 || a2 == 12) {
    for (int j = j0 + 1; j <= j1 - 1; ++j)
      for (int p = i0 + 1; p <= i1; ++p)
        if (Dry(p + 1, j) && Dry(p, j) && P(p - 1, j) <= 1 && P(p + 2, j) <= 1 && (Wet(p + 1, j + 1) || Wet(p, j + 1)) &&
            (Wet(p, j - 1) || Wet(p + 1, j - 1)))
          WetPair(p + 1, j, p, j);
    for (int j = j0 + 1; j <= j1; ++j)
      for (int i = i0 + 1; i <= i1 - 1; ++i)
        if (Dry(i, j + 1) && Dry(i, j) && P(i, j - 1) <= 1 && P(i, j + 2) <= 1 && (Wet(i - 1, j + 1) || Wet(i - 1, j)) &&
            (Wet(i + 1, j + 1) || Wet(i + 1, j)))
          WetPair(i, j + 1, i, j);
  }
  // Caps the count at 1 where no direct neighbour is wet, keeping a 0. One sweep is enough, since
  // a point dried here had no wet neighbour that could lose its support.
  if (DebugNeighbourDump != 2) {
    for (int j = j0 - 1; j <= j1; ++j)
      for (int i = i0 - 1; i <= i1; ++i)
        if (P(i + 1, j) <= 1 && P(i - 1, j) <= 1 && P(i, j - 1) <= 1 && P(i, j + 1) <= 1)
          SetP(i, j, std::min(P(i, j), 1));
  }
}

void RemoveIsolatedColumns(int i0, int i1, int j0, int j1) {
  // Eats dead ends back. A one-wide channel closed at its high i end loses one column per pass,
  // while one closed at its low i end can vanish in a single pass, as the sweep follows it.
  if (AdaptOption1 == 1)
    for (int pass = 0; pass < 30; ++pass)
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
          if (OpenFaces(i, j) <= 1) SetC(i, j, 0);

  if (AdaptOption4 == 1) {
    long previous = 0;
    for (int pass = 0; pass < 30; ++pass) {
      long sum = 0;
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          if (C(i, j) > 0 && OpenFaces(i, j) == 0) SetC(i, j, 0);
          sum += C(i, j);
        }
      // Counts only fall here, so an equal sum means that nothing was removed.
      if (sum == previous) break;
      previous = sum;
    }
  }

  // Faces between columns (i, j) and (i, j + 1), then (i, j) and (i + 1, j).
  for (int j = j0; j <= j1 - 1; ++j)
    for (int i = i0; i <= i1; ++i) ShallowFace(i, j, i, j + 1, i, j, i - 1, j, i, j - 1, i, j + 2);
  // This sweep measures depths after the first one has lowered beds, so shared points may already
  // be deep enough.
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1 - 1; ++i) ShallowFace(i, j, i + 1, j, i, j, i, j - 1, i - 1, j, i + 2, j);

  // Runs last, so that wet corners of the remaining columns have at least MinDepth2 whatever the
  // face option did.
  if (AdaptiveGridMode == 1)
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        if (C(i, j) <= 0) continue;
        const int ci[4] = {i, i - 1, i - 1, i}, cj[4] = {j, j, j - 1, j - 1};
        for (int n = 0; n < 4; ++n)
          if (Wet(ci[n], cj[n])) LowerTo(ci[n], cj[n], MinDepth2);
      }
}

}  // namespace telvo
