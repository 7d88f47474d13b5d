/*
 * Gives the points of the cell list their grid node and ties the corner points of joined faces
 * together. FillPointIndices climbs each grid column from its bottom cell through Ccellt and hands
 * every corner of a cell the node it stands on. BuildPointMap starts from the identity and lets
 * connected faces override it; neither function reads what the other wrote.
 */
#include "files/point_map.h"

#include <algorithm>

#include "files/extra_var_values.h"
#include "model/model.h"

namespace telvo {

namespace {

// A point number that the per-point arrays hold.
bool IsPoint(int p) {
  return p >= 1 && p <= NoPoints && p < PointI.size() && p < PointJ.size() && p < PointMap.size();
}

void SetIndices(int p, int i, int j) {
  if (!IsPoint(p)) return;
  PointI[p] = i;
  PointJ[p] = j;
}

int FacePoint(const Array1<int>& corners, int s) {
  return s >= 1 && s <= NoSurfaces && s < corners.size() ? corners[s] : 0;
}

}  // namespace

void FillPointIndices() {
  if (NoGridLinesI < 2 || NoGridLinesJ < 2) return;
  for (int i = 2; i <= NoGridLinesI; ++i)
    for (int j = 2; j <= NoGridLinesJ; ++j) {
      int c = GridColumnBottom(i, j);
      // The step limit ends the climb even if the links never reach 0.
      for (int step = 0; c != 0 && step < NoCells; ++step) {
        SetIndices(Cpoint1[c], i - 1, j - 1);
        SetIndices(Cpoint5[c], i - 1, j - 1);
        SetIndices(Cpoint2[c], i, j - 1);
        SetIndices(Cpoint6[c], i, j - 1);
        SetIndices(Cpoint3[c], i, j);
        SetIndices(Cpoint7[c], i, j);
        SetIndices(Cpoint4[c], i - 1, j);
        SetIndices(Cpoint8[c], i - 1, j);
        c = LinkedCell(Ccellt, c);
      }
    }
}

void BuildPointMap() {
  const int points = (int)std::min<idx_t>(NoPoints, PointMap.size() - 1);
  for (int p = 1; p <= points; ++p) PointMap[p] = p;
  const int pairs = ConnSurfaces.empty() ? 0 : (int)std::min<idx_t>(NoConnSurfaces, ConnSurfaces.dim(0) - 1);
  // The map is one step deep: with pairs sending 5 to 9 and 9 to 12, point 5 stays at 9. A later
  // pair overrides an earlier one for the same point.
  for (int e = 1; e <= pairs; ++e) {
    const int s1 = ConnSurfaces[e][0], s2 = ConnSurfaces[e][1];
    for (const Array1<int>* corners : {&Fpoint1, &Fpoint3, &Fpoint2, &Fpoint4}) {
      const int from = FacePoint(*corners, s1), to = FacePoint(*corners, s2);
      if (IsPoint(from) && IsPoint(to)) PointMap[from] = to;
    }
  }
}

}  // namespace telvo
