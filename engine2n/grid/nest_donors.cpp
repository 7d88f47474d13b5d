/*
 * Couples nested blocks to the cells around them in two separate ways. FindNestDonors searches
 * block 1 for up to four cells near each listed boundary face and stores them with unit vectors
 * from the face; with the coupling off it only flags the blocks of nest level 1.
 * BuildNearestCellMap fills Cnearest, through the column links in BnestLink where these exist and
 * by comparing cell centres otherwise. Both work on finished cell geometry, and the column route
 * also needs the links to be set beforehand.
 */
#include "grid/nest_donors.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

bool CellOk(int c) { return c >= 1 && c < MaxCeller; }

// Bottom cell of column (i, j), 0 when it has none or the slot is unusable.
int BottomCell(int col) {
  if (col < 1 || col >= Bgridi.size()) return 0;
  const int i = Bgridi[col], j = Bgridj[col];
  if (i < 0 || i >= GridZ.dim(0) || j < 0 || j >= GridZ.dim(1)) return 0;
  const int c = (int)GridZ[i][j][0];
  return CellOk(c) ? c : 0;
}

void DonorsOfEntry(int e) {
  for (int k = 0; k < 4; ++k) {
    NestDonor[e][k] = 0;
    for (int d = 0; d < 3; ++d) NestDir[e][k][d] = 0.0;
  }
  // The entry was zeroed first, so an unusable face number leaves it with no donors.
  const int f = NestSurf[e];
  if (f < 1 || f >= MaxFlater) return;
  const int p[4] = {Fpoint1[f], Fpoint2[f], Fpoint3[f], Fpoint4[f]};
  double xc = 0.0, yc = 0.0, zc = 0.0;
  for (int n = 0; n < 4; ++n) {
    xc += Pointx[p[n]];
    yc += Pointy[p[n]];
    zc += Pointz[p[n]];
  }
  xc *= 0.25;
  yc *= 0.25;
  zc *= 0.25;
  int first = Blocks[1].FirstCell, last = Blocks[1].LastCell;
  if (first < 1) first = 1;
  if (last >= MaxCeller) last = MaxCeller - 1;

  // A top face gets a single donor, the nearest centre in space that lies higher than the face;
  // slots 1 to 3 stay 0.
  if (NestTopSurfaces >= 1 && Ftype1[f] == 6) {
    double best = 1e30;
    int cell = 0;
    for (int g = first; g <= last; ++g) {
      if (!(Czcenter[g] > zc)) continue;
      const double dx = Cxcenter[g] - xc, dy = Cycenter[g] - yc, dz = Czcenter[g] - zc;
      const double h = dx * dx + dy * dy + dz * dz;
      if (h < best) best = h, cell = g;
    }
    NestDonor[e][0] = cell;
  } else {
    // The face vector is reversed when the face has no Fcell1, so the test q > 0 below accepts
    // centres on one side of the face only.
    const double sign = Fcell1[f] == 0 ? -1.0 : 1.0;
    for (int k = 0; k < 4; ++k) {
      double best = 1e30;
      int cell = 0;
      for (int g = first; g <= last; ++g) {
        // Only cells with nothing above them compete, so each column is judged once, by plan
        // distance.
        if (Ccellt[g] != 0) continue;
        bool taken = false;
        // Skipping the donors already chosen makes slot k the (k + 1)-th nearest column; a slot
        // stays 0 when no further column qualifies.
        for (int m = 0; m < k; ++m) taken = taken || NestDonor[e][m] == g;
        if (taken) continue;
        const double dx = Cxcenter[g] - xc, dy = Cycenter[g] - yc;
        const double h = dx * dx + dy * dy;
        const double q = sign * (dx * Fvec_x[f] + dy * Fvec_y[f]);
        if (h < best && q > 0.0) best = h, cell = g;
      }
      NestDonor[e][k] = cell;
    }
    // Down the donor's column to the cell at the level of the face.
    for (int k = 0; k < 4; ++k) {
      // With the face at height 2 and centres at 5, 3 and 1.5 down the column, the distances are
      // 3, 1 and 0.5, so the lowest cell is picked. On a tie the upper cell stays.
      int g = NestDonor[e][k];
      if (g == 0) continue;
      int pick = g;
      double best = std::fabs(Czcenter[g] - zc);
      for (int guard = 0; guard < MaxCeller && CellOk(Ccellb[g]); ++guard) {
        g = Ccellb[g];
        const double d = std::fabs(Czcenter[g] - zc);
        if (d < best) best = d, pick = g;
      }
      NestDonor[e][k] = pick;
    }
  }
  for (int k = 0; k < 4; ++k) {
    const int g = NestDonor[e][k];
    if (g == 0) continue;
    const double d[3] = {Cxcenter[g] - xc, Cycenter[g] - yc, Czcenter[g] - zc};
    // The small term avoids dividing by zero when donor and face centre coincide; the vector is
    // then 0.
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + 1e-20);
    for (int m = 0; m < 3; ++m) NestDir[e][k][m] = d[m] / len;
  }
}

void NearestBruteForce() {
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.NestLevel <= 0) continue;
    const int last = r.LastCell < MaxCeller ? r.LastCell : MaxCeller - 1;
    // Candidates are all cells numbered before this block, whichever earlier block they belong to.
    const int before = r.FirstCell - 1 < MaxCeller ? r.FirstCell - 1 : MaxCeller - 1;
    for (int i = r.FirstCell < 1 ? 1 : r.FirstCell; i <= last; ++i) {
      const double di = 2.0 * Cidist[i], dj = 2.0 * Cjdist[i], dk = 2.0 * Ckdist[i];
      // The limit starts at the squared diagonal of twice the cell's distances: 1, 1 and 0.5 give
      // 4 + 4 + 1 = 9, so only centres closer than 3 count. Without one, Cnearest keeps its value.
      double reach = di * di + dj * dj + dk * dk;
      for (int l = 1; l <= before; ++l) {
        const double dx = Cxcenter[l] - Cxcenter[i], dy = Cycenter[l] - Cycenter[i], dz = Czcenter[l] - Czcenter[i];
        const double d = dx * dx + dy * dy + dz * dz;
        if (d < reach) Cnearest[i] = l, reach = d;
      }
    }
  }
}

void NearestByColumns() {
  // With no nested block the range stays empty (jhi is 0). Otherwise it may span columns without a
  // link, which the loop passes over.
  int jlo = NoColumns, jhi = 0;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.NestLevel <= 0) continue;
    if (r.FirstColumn < jlo) jlo = r.FirstColumn;
    if (r.LastColumn > jhi) jhi = r.LastColumn;
  }
  if (jlo < 1) jlo = 1;
  if (jhi > NoColumns) jhi = NoColumns;
  for (int j = jlo; j <= jhi; ++j) {
    const int o = BottomCell(j);
    const int p = BnestLink[j];
    const int a = p >= 1 && p < BnestLink.size() ? BottomCell(p) : 0;
    if (o < 1 || a < 1) continue;
    auto dist = [&](int c) {
      if (c < 1) return 1e30;
      const double dx = Cxcenter[c] - Cxcenter[o], dy = Cycenter[c] - Cycenter[o];
      return dx * dx + dy * dy;
    };
    // The diagonal candidate is reached north then east, or east then north when the first route
    // gives 0.
    int ne = Ccelle[Ccelln[a]];
    if (ne == 0) ne = Ccelln[Ccelle[a]];
    const int cand[4] = {a, Ccelln[a], Ccelle[a], ne};
    int chosen = a;
    double best = dist(a);
    for (int k = 1; k < 4; ++k)
      if (dist(cand[k]) < best) best = dist(cand[k]), chosen = cand[k];
    // The parent column is chosen once, at the bottom; each cell going up then takes the cell of
    // that column closest in height. The counters end the walk should the upward links form a
    // loop.
    for (int c = o, g1 = 0; CellOk(c) && g1 < MaxCeller; c = Ccellt[c], ++g1) {
      int pick = chosen;
      double near = std::fabs(Czcenter[chosen] - Czcenter[c]);
      for (int g = Ccellt[chosen], g2 = 0; CellOk(g) && g2 < MaxCeller; g = Ccellt[g], ++g2) {
        const double d = std::fabs(Czcenter[g] - Czcenter[c]);
        if (d < near) near = d, pick = g;
      }
      Cnearest[c] = pick;
    }
  }
}

}  // namespace

void FindNestDonors() {
  if (NestCouplingOff >= 1) {
    for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) BlockCoupled[b] = Blocks[b].NestLevel == 1 ? 1 : 0;
    return;
  }
  if (NestSurf.empty() || NestDonor.empty() || NestDir.empty()) return;
  const int n = NoNestEntries < MaxNested ? NoNestEntries : MaxNested - 1;
  for (int e = 1; e <= n; ++e) DonorsOfEntry(e);
}

void BuildNearestCellMap() {
  if (Cnearest.empty()) return;
  // The column variant needs the links to the parent columns.
  if (NoColumns < 1 || BnestLink.empty() || Bgridi.empty())
    NearestBruteForce();
  else
    NearestByColumns();
}

}  // namespace telvo
