#include "files/point_list.h"

#include <cmath>
#include <cstdio>

#include "control/control_scan.h"
#include "model/model.h"

namespace telvo {

int ReadPointList(long maxChars, int maxPoints) {
  FILE* f = OpenTextForReading("interpol");
  if (!f) return -1;
  if (maxPoints > MaxListPoints) maxPoints = MaxListPoints;
  int n = 0;
  long chars = 0;
  for (int ch; n < maxPoints && chars < maxChars && (ch = std::fgetc(f)) != EOF;) {
    ++chars;
    if (ch != 'M') continue;
    double x, y;
    // An M without its two numbers gives no point.
    if (std::fscanf(f, "%lf %lf", &x, &y) != 2) continue;
    PointListX[n] = x;
    PointListY[n] = y;
    ++n;
  }
  std::fclose(f);
  return n;
}

int ListCell(int c) { return c >= 1 && c <= NoCells && c < Ccellt.size() ? c : 0; }

int NearestTopCell(double x, double y) {
  int best = 0;
  double bestDistance = 10000.0;
  const idx_t points = Pointx.size();
  for (int c = 1; ListCell(c) != 0; ++c) {
    if (Ccellt[c] != 0) continue;
    const int p = Cpoint1[c];
    if (p < 0 || p >= points) continue;
    const double d = std::sqrt((Pointx[p] - x) * (Pointx[p] - x) + (Pointy[p] - y) * (Pointy[p] - y));
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

PointCells CellsAroundTop(int c, double x, double y) {
  PointCells p;
  c = ListCell(c);
  if (c == 0) return p;
  const int s = ListCell(Ccells[c]), w = ListCell(Ccellw[c]);
  int sw = w != 0 ? ListCell(Ccells[w]) : 0;
  if (sw == 0 && s != 0) sw = ListCell(Ccellw[s]);
  const int cells[4] = {c, s, w, sw};
  for (int k = 0; k < 4; ++k) {
    p.cell[k] = cells[k];
    if (cells[k] == 0) continue;
    const double dx = Cxcenter[cells[k]] - x, dy = Cycenter[cells[k]] - y;
    p.weight[k] = 1.0 / (std::sqrt(dx * dx + dy * dy) + 1e-6);
  }
  return p;
}

void StepDownToBottom(PointCells& p) {
  for (int k = 0; k < 4; ++k) {
    const int below = p.cell[k] != 0 ? ListCell(Ccellb[p.cell[k]]) : 0;
    if (below != 0)
      p.cell[k] = below;
    else
      p.weight[k] = 0.0;
  }
}

}  // namespace telvo
