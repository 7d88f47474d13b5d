/*
 * Carries seven cell fields and the concentrations over to a new division of the columns into
 * cells. CarryColumn copies, averages or interpolates, depending on the old and new cell counts;
 * columns without old cells get start values and then, in passes, values from their neighbours.
 * RemapColumnFields runs these steps in order and rescales each concentration to the total in
 * SuspVolume. Only then does it overwrite the old arrays, which are the source for all earlier
 * steps. Last, it marks the cells of wet-dry blocks by water level.
 */
#include "grid/remap_columns.h"

#include <cmath>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// The seven carried fields, new and previous.
constexpr int NoFields = 7;
// OldField must keep the same order, and FillNewlyWet relies on the positions: 0 to 2 are the
// velocities, 3 the pressure, 4 Ckinen, 5 Cepsilon and 6 CinvAp.
Array1<double>* NewField(int n) {
  static Array1<double>* const f[NoFields] = {&Cvelx, &Cvely, &Cvelz, &Pres, &Ckinen, &Cepsilon, &CinvAp};
  return f[n];
}
Array1<double>* OldField(int n) {
  static Array1<double>* const f[NoFields] = {&Cvelx_old, &Cvely_old, &Cvelz_old, &Pres_old,
                                              &Ckinen_old, &Cepsilon_old, &CinvAp_old};
  return f[n];
}

bool CellOk(int c) { return c >= 1 && c < MaxCeller; }

// Sizes are numbered from 1 and capped at 10; entry 0 of the concentrations is handled apart from
// them.
int Sizes() { return NoSizes < 10 ? NoSizes : 10; }

bool HasConcOld() { return !Cconc_old.empty() && !Cconc.empty(); }

// New cell = old cell, with the concentrations scaled.
void CopyCell(int to, int from, double r) {
  for (int n = 0; n < NoFields; ++n) (*NewField(n))[to] = (*OldField(n))[from];
  if (HasConcOld())
    for (int s = 1; s <= Sizes(); ++s) Cconc[s][to] = Cconc_old[s][from] * r;
}

void Blend(int to, int lo, int hi, double wlo, double whi) {
  for (int n = 0; n < NoFields; ++n) (*NewField(n))[to] = wlo * (*OldField(n))[lo] + whi * (*OldField(n))[hi];
  if (HasConcOld())
    for (int s = 1; s <= Sizes(); ++s) Cconc[s][to] = wlo * Cconc_old[s][lo] + whi * Cconc_old[s][hi];
}

// Needs k and m of at least 2. The bottom and top cells are copied from their old counterparts and
// only the cells between them are interpolated, by a rule that depends on RegridMode.
void CarryByMode(int b, int k, int a, int m) {
  CopyCell(b, a, 1.0);
  CopyCell(b + k - 1, a + m - 1, 1.0);
  if (HasConcOld()) Cconc[0][b + k - 1] = Cconc_old[0][a + m - 1];
  for (int j = 2; j <= k - 1; ++j) {
    const int cell = b + j - 1;
    if (RegridMode == 1) {
      // Mode 1 scales the cell number: with k = 4 and m = 6, cell 3 gives x = 4.5, half of old
      // cell 4 and half of old cell 5. The limit m - 1 keeps the upper partner inside the old
      // column.
      double x = (double)j * m / k;
      if (x < 1.0) x = 1.0;
      if (x > m - 1) x = m - 1;
      const int p = (int)std::floor(x);
      const double f = x - p;
      Blend(cell, a + p - 1, a + p, 1.0 - f, f);
    } else if (RegridMode == 2) {
      // Mode 2 matches the middles of equally thick cells: with k = 4 and m = 6, cell 2 gives x =
      // 2.75, a quarter of old cell 2 and three quarters of old cell 3.
      const double x = (j - 0.5) * m / k + 0.5;
      int p = (int)std::floor(x);
      if (p < 1) p = 1;
      if (p > m - 1) p = m - 1;
      double f = x - p;
      if (f < 0.0) f = 0.0;
      if (f > 1.0) f = 1.0;
      Blend(cell, a + p - 1, a + p, 1.0 - f, f);
    } else {
      if (Czcenter_old.empty()) continue;
      const double z = Czcenter[cell];
      // Mode 0 goes by real heights: q becomes the first old cell from the second up whose centre
      // is above z, or the top one if none is.
      int q = m;
      for (int t = 2; t <= m; ++t)
        if (Czcenter_old[a + t - 1] > z) {
          q = t;
          break;
        }
      const double zl = Czcenter_old[a + q - 2], zu = Czcenter_old[a + q - 1];
      double w = (zu - z) / (zu - zl);
      // The weight belongs to the lower cell: centres at 1 and 3 with z = 1.5 give 0.75. Outside
      // the old centres the limits hold the end value, and the negated test also catches a NaN
      // from 0 / 0.
      if (!(w >= 0.0)) w = 0.0;
      if (w > 1.0) w = 1.0;
      Blend(cell, a + q - 2, a + q - 1, w, 1.0 - w);
    }
  }
  // Mode 2 then restores the column's sum of concentration times Ckdist: 6 before and 4 after give
  // a factor of 1.5. This has to follow the interpolation of the whole column, end cells included.
  if (RegridMode == 2 && HasConcOld() && !Ckdist_old.empty()) {
    for (int s = 1; s <= Sizes(); ++s) {
      double before = 0.0, after = 0.0;
      for (int q = 0; q < m; ++q) before += Cconc_old[s][a + q] * Ckdist_old[a + q];
      for (int j = 0; j < k; ++j) after += Cconc[s][b + j] * Ckdist[b + j];
      const double factor = before / (after + 1e-30);
      for (int j = 0; j < k; ++j) Cconc[s][b + j] *= factor;
    }
  }
}

void CarryColumn(int c) {
  const int k = Bnocells[c], b = Bcell[c];
  const int m = Bnocells_old[c], a = Bcellt_old[c];
  // Newly wet columns (m = 0) leave here and are served by FillNewlyWet.
  if (k <= 0 || m <= 0) return;
  // A column's cells are numbered consecutively; refuse stale numbers.
  if (!CellOk(b) || !CellOk(b + k - 1) || !CellOk(a) || !CellOk(a + m - 1)) return;
  // The ratio keeps concentration times depth constant: a depth falling from 3 to 1.5 doubles the
  // concentration.
  const double r = ColumnDepth_old[c] / (Bdepth[c] + 1e-20);
  if (k == m) {
    for (int j = 0; j < k; ++j) CopyCell(b + j, a + j, r);
  } else if (m == 1) {
    for (int j = 0; j < k; ++j) CopyCell(b + j, a, r);
  } else if (k == 1) {
    // Several cells merging into one give a plain mean, not weighted by thickness.
    for (int n = 0; n < NoFields; ++n) {
      double sum = 0.0;
      for (int q = 0; q < m; ++q) sum += (*OldField(n))[a + q];
      (*NewField(n))[b] = sum / m;
    }
    if (HasConcOld())
      for (int s = 1; s <= Sizes(); ++s) {
        double sum = 0.0;
        for (int q = 0; q < m; ++q) sum += Cconc_old[s][a + q];
        Cconc[s][b] = sum / m * r;
      }
  } else if (RegridMode >= 0 && RegridMode <= 2) {
    // Both counts are at least 2 by now, which the pairs of old cells read there depend on.
    CarryByMode(b, k, a, m);
  }
}

// Returns the column across side 0 east, 1 west, 2 north or 3 south, or 0 when its number is not a
// valid column. sideCell receives the cell beside bottom cell b; the caller requires both, so a
// column without a cell connection does not count.
int Neighbour(int c, int side, int b, int& sideCell) {
  const int i = Bgridi[c], j = Bgridj[c];
  int x = 0;
  if (side == 0) x = pointbed[i + 1][j], sideCell = Ccelle[b];
  if (side == 1) x = pointbed[i - 1][j], sideCell = Ccellw[b];
  if (side == 2) x = pointbed[i][j + 1], sideCell = Ccelln[b];
  if (side == 3) x = pointbed[i][j - 1], sideCell = Ccells[b];
  return x >= 1 && x <= NoColumns ? x : 0;
}

// Gives the whole column one set of values and zero concentration, entry 0 included. Relies on the
// column's cells being numbered consecutively from b.
void SetColumn(int b, int k, const double v[NoFields]) {
  for (int j = 0; j < k; ++j) {
    const int cell = b + j;
    if (!CellOk(cell)) break;
    for (int n = 0; n < NoFields; ++n) (*NewField(n))[cell] = v[n];
    if (!Cconc.empty())
      for (int s = 0; s <= Sizes(); ++s) Cconc[s][cell] = 0.0;
  }
}

void FillNewlyWet() {
  // Columns that no pass reaches still get defined start values.  They are
  // given first: a pass overwrites them, and their pressure 0 keeps them from
  // serving as filled neighbours, so nothing has to remember which were filled.
  const double kmin = MinK > 1e-20 ? MinK : 1e-20;
  const double start[NoFields] = {0.0, 0.0, 0.0, 0.0, kmin, kmin, 0.0};
  for (int c = 1; c <= NoColumns; ++c) {
    const int k = Bnocells[c], b = Bcell[c];
    if (Bnocells_old[c] == 0 && k > 0 && CellOk(b)) SetColumn(b, k, start);
  }
  // With RegridValue1 at 0 or less no pass runs and the start values remain.
  for (int pass = 0; pass < RegridValue1; ++pass) {
    for (int c = 1; c <= NoColumns; ++c) {
      const int k = Bnocells[c], b = Bcell[c];
      if (Bnocells_old[c] != 0 || k <= 0 || !CellOk(b)) continue;
      double sum[NoFields] = {};
      int n = 0;
      for (int side = 0; side < 4; ++side) {
        int sideCell = 0;
        const int x = Neighbour(c, side, b, sideCell);
        if (x == 0 || sideCell <= 0) continue;
        const int now = Bcell[x];
        // A neighbour that had cells before supplies the old values of its bottom cell. One that
        // is newly wet itself serves only from the second pass on, if RegridValue3 is 1 and its
        // pressure shows it was filled. Values thus spread inwards from the old wet area.
        if (now > 0 && Bnocells_old[x] > 0 && CellOk(Bcellt_old[x])) {
          for (int f = 0; f < NoFields; ++f) sum[f] += (*OldField(f))[Bcellt_old[x]];
          ++n;
        } else if (RegridValue3 == 1 && pass >= 1 && CellOk(now) && std::fabs(Pres[now]) > 1e-8) {
          for (int f = 0; f < NoFields; ++f) sum[f] += (*NewField(f))[now];
          ++n;
        }
      }
      // With no usable neighbour the column keeps its present values and may be filled in a later
      // pass.
      if (n == 0) continue;
      double v[NoFields];
      v[3] = sum[3] / n;
      v[4] = sum[4] * RegridFactor1 / n;
      v[5] = sum[5] * RegridFactor2 / n;
      v[6] = sum[6] / n;
      // The velocities are the factor times the sum, not the mean.
      for (int f = 0; f < 3; ++f) v[f] = RegridLimit * sum[f];
      SetColumn(b, k, v);
    }
  }
}

// Appends one report and closes the file again; failing to open it ends the program. A side of -1
// leaves out the neighbour's pressure, while 0 to 3 select south, north, east and west in the
// order of the headings in CheckPressures.
void PressureReport(const char* head, int c, double grad, int side, int t) {
  static const char* const tail[4] = {"Pres = %lf, Pres_old = %lf, Pres_s = %lf\n",
                                      "Pres = %lf, Pres_old = %lf, Pres_n = %lf\n",
                                      "Pres = %lf, Pres_old = %lf, Pres_e = %lf\n",
                                      "Pres = %lf, Pres_old = %lf, Pres_w = %lf\n"};
  const int i = Bgridi[c], j = Bgridj[c], b = Bcell[c];
  const int old = CellOk(Bcellt_old[c]) ? Bcellt_old[c] : 0;
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    FatalExit(-3);
  }
  BoogiePrintf("%s", head);
  BoogiePrintf("BCell = %d, pointbed = %d, Cellno = %d, grad = %lf\n", c, pointbed[i][j], b, grad);
  if (side < 0)
    BoogiePrintf("Pres = %lf, Pres_old = %lf\n", Pres[b], Pres_old[old]);
  else
    BoogiePrintf(tail[side], Pres[b], Pres_old[old], Pres[t]);
  BoogiePrintf("Iter %d, Grid no. [%d,%d]\n", Iter, i, j);
  BoogiePrintf("Bcellt_old(%d) = %d, Bnocells_old = %d, Bnocells = %d\n", c, Bcellt_old[c], Bnocells_old[c],
               Bnocells[c]);
  const int xs[4] = {pointbed[i][j + 1], pointbed[i][j - 1], pointbed[i + 1][j], pointbed[i - 1][j]};
  const char* const line[4] = {"Bcellt_old, Pres_old, n = %d, %lf\n", "Bcellt_old, Pres_old, s = %d, %lf\n",
                               "Bcellt_old, Pres_old, e = %d, %lf\n", "Bcellt_old, Pres_old, w = %d, %lf\n"};
  for (int n = 0; n < 4; ++n) {
    // Numbers outside the column range fall back to entry 0, so the report can be printed at the
    // edge of the grid too.
    const int x = xs[n] >= 0 && xs[n] <= NoColumns ? xs[n] : 0;
    const int cell = CellOk(Bcellt_old[x]) ? Bcellt_old[x] : 0;
    BoogiePrintf(line[n], Bcellt_old[x], Pres_old[cell]);
  }
  BoogiePrintf("\n");
  BoogieClose();
}

void CheckPressures() {
  if (PrintLetter != 'D') return;
  double grad = 0.0;
  static const char* const head[4] = {"Warning in extrapolation, too high pressure gradients-south\n",
                                      "Warning in extrapolation, too high pressure gradients-north\n",
                                      "Warning in extrapolation, too high pressure gradients-east\n",
                                      "Warning in extrapolation, too high pressure gradients-west\n"};
  for (int c = 1; c <= NoColumns; ++c) {
    const int b = Bcell[c];
    if (!CellOk(b)) continue;
    // A pressure still at 0 in a column without old cells means that no pass reached it.
    if (Bcellt_old[c] == 0 && std::fabs(Pres[b]) < 1e-8)
      PressureReport("Error in extrapolation, non-interpolated pressure\n", c, grad, -1, 0);
    if (Bnocells_old[c] != 0) continue;
    const int side[4] = {Ccells[b], Ccelln[b], Ccelle[b], Ccellw[b]};
    for (int n = 0; n < 4; ++n) {
      const int t = side[n];
      if (t <= 0) continue;
      // The distance between centres is the sum of both cells' extents along j for south and
      // north, along i for east and west. A pressure difference of 5000 over a distance of 2 gives
      // 5000 * 0.0001 / 2 = 0.25, above 0.2, and is reported.
      const double dist = n < 2 ? Cjdist[b] + Cjdist[t] : Cidist[b] + Cidist[t];
      grad = std::fabs(Pres[t] - Pres[b]) * 0.0001 / dist;
      if (grad > 0.2) PressureReport(head[n], c, grad, n, t);
    }
  }
}

}  // namespace

void RemapColumnFields() {
  if (Bnocells.empty() || Cvelx_old.empty()) return;
  const int sizes = Cconc.empty() ? 0 : Sizes();
  // Cells that no later step reaches must end with concentration 0, or they would count in the
  // totals below.
  for (int s = 1; s <= sizes; ++s)
    for (int c = 1; c <= NoCells; ++c) Cconc[s][c] = 0.0;

  for (int c = 1; c <= NoColumns; ++c) CarryColumn(c);

  // Pressure 0 is the mark for "not filled yet" that FillNewlyWet and CheckPressures test, so it
  // has to be set before both.
  for (int c = 1; c <= NoColumns; ++c) {
    if (Bnocells_old[c] != 0) continue;
    for (int b = Bcell[c], g = 0; CellOk(b) && g < MaxCeller; b = Ccellt[b], ++g) Pres[b] = 0.0;
  }

  FillNewlyWet();
  CheckPressures();

  for (int s = 1; s <= sizes; ++s) {
    // With 10 in SuspVolume and 8 found in the cells, every concentration of the size is
    // multiplied by 1.25. The tiny start value avoids dividing by zero when a size is absent
    // everywhere.
    double total = 1e-30;
    for (int c = 1; c <= NoCells; ++c) total += Cconc[s][c] * Volume[c];
    const double factor = SuspVolume[s] / total;
    for (int c = 1; c <= NoCells; ++c) Cconc[s][c] *= factor;
  }

  // Copied only now, because carrying and filling still read the old values.
  for (int c = 1; c <= NoCells; ++c) {
    if (!Cconc_old.empty())
      for (int s = 1; s <= sizes; ++s) Cconc_old[s][c] = Cconc[s][c];
    Cvelx_old[c] = Cvelx[c];
    Cvely_old[c] = Cvely[c];
    Cvelz_old[c] = Cvelz[c];
    Pres_old[c] = Pres[c];
    Ckinen_old[c] = Ckinen[c];
    Cepsilon_old[c] = Cepsilon[c];
  }

  // The present division becomes the old one for the next call. Doing this earlier would lose the
  // zero counts by which the steps above recognise newly wet columns.
  for (int c = 1; c <= NoColumns; ++c) {
    Bcellt_old[c] = Bcell[c];
    Bnocells_old[c] = Bnocells[c];
    ColumnDepth_old[c] = Bdepth[c];
  }

  if (!Bwaterlevel_rel.empty() && !Cactive.empty() && Iter > 0) {
    for (int n = 1; n <= NoBlocks && n < MaxBlockRecords; ++n) {
      const BlockRecord& r = Blocks[n];
      if (r.WetDryBlock <= 0) continue;
      for (int i = r.IFirst; i <= r.ILast; ++i)
        for (int j = r.JFirst; j <= r.JLast; ++j) {
          const int b = (int)GridZ[i][j][0];
          if (!CellOk(b)) continue;
          const int c = Ccolumn[b];
          // Climbs from the bottom cell: a centre above the column's level gets 4, one at or below
          // it gets -2.
          for (int cell = b, g = 0; CellOk(cell) && g < MaxCeller; cell = Ccellt[cell], ++g)
            Cactive[cell] = Czcenter[cell] > Bwaterlevel_rel[c] ? 4 : -2;
        }
    }
  }
}

}  // namespace telvo
