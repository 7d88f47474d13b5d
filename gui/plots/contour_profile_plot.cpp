#include "gui/plots/contour_profile_plot.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gui/draw/contour_classes.h"
#include "gui/draw/legends.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/section_geometry.h"
#include "gui/plots/section_tracer.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr int kMaxColumnCells = 499;

bool IsOneOf(char letter, const char* letters) { return letter != 0 && std::strchr(letters, letter) != nullptr; }

// The largest column index that the working tables and the allocation of
// ContourGrid and ContourMarks hold (positions up to last + 1, levels up to
// nk + 1); 1 when not even one column fits.
int LastColumnHeld() {
  if (ContourGrid.empty() || ContourMarks.empty() || ContourMarks.dim(2) < 2) return 1;
  if (NoGridLinesK + 1 >= std::min(ContourGrid.dim(1), ContourMarks.dim(1))) return 1;
  const long long positions = std::min(ContourGrid.dim(0), ContourMarks.dim(0)) - 2;
  return (int)std::clamp<long long>(positions, 1, Section::kTable - 1);
}

// The cells of a column from its start end, at most 499 (and at most nk,
// the levels the section's numbering has); -1 when it holds more.
int ColumnCells(int start) {
  const int most = std::min(kMaxColumnCells, NoGridLinesK);
  int n = 0;
  for (int c = start; c != 0; c = NextCellInColumn(c))
    if (++n > most) return -1;
  return n;
}

// The columns of the section from the start cell of its
// first column, each outlined as it is recorded.
void BuildSection(Painter& p, const PlotFrame& frame, Section& s, int first) {
  const int most = LastColumnHeld();
  s.x[0] = s.x[1] = TruncInt(ViewState.profileOffsetX * frame.W());
  for (int start = first, c = 2; start != 0 && c <= most; start = NextAlongSection(start, s.direction), ++c) {
    const int cells = ColumnCells(start);
    if (cells < 0) break;
    s.x[c] = s.x[c - 1] + SectionColumnWidth(start, s.direction, s.scales.hs);
    s.count[c] = cells + 1;
    int end = start;
    for (int cell = start; cell != 0; cell = NextCellInColumn(cell)) {
      SectionQuad q;
      if (SectionQuadOf(s.scales, cell, s.direction, s.x[c - 1], s.x[c], q))
        DrawSectionBounds(p, frame, cell, s.direction, q);
      end = cell;
    }
    s.top[c] = s.structured ? start : end;
    s.bottom[c] = s.structured ? end : start;
    s.last = c;
  }
}

// A column's cells from its start end into `cells`; their number.
int CellsOfColumn(const Section& s, int c, std::array<int, kMaxColumnCells>& cells) {
  if (c < 2 || c > s.last) return 0;
  int n = 0;
  for (int cell = s.structured ? s.top[c] : s.bottom[c]; cell != 0 && n < s.count[c] - 1; cell = NextCellInColumn(cell))
    cells[n++] = cell;
  return n;
}

// Each section point the mean of the cells that meet there, from
// the columns on its left and right; the lowest and highest value.
void SetPointValues(const Section& s, double& low, double& high) {
  const ViewSelectors sel = ViewSelectorsNow();
  low = 100000000, high = -100000000;
  for (int p = 0; p <= s.last + 1; ++p)
    for (int k = 0; k <= s.nk + 1; ++k) ContourGrid[p][k] = 0;
  std::array<int, kMaxColumnCells> left, right;
  for (int p = 1; p <= s.last; ++p) {
    const int nl = CellsOfColumn(s, p, left), nr = CellsOfColumn(s, p + 1, right);
    const int m = s.count[std::max(p, 2)] - 1;
    // Cell index i counts from the column's start end; a level's cells just
    // above and just below it by the layout's numbering.
    for (int level = 0; level <= m; ++level) {
      const int k = s.structured ? s.nk - level : level + 1;
      const int above = s.structured ? level - 1 : level, below = s.structured ? level : level - 1;
      double sum = 0, n = 0;
      const auto add = [&](const std::array<int, kMaxColumnCells>& cells, int count, int i) {
        if (i < 0 || i >= count) return false;
        sum += ViewCellValue(cells[i], sel);
        ++n;
        return true;
      };
      if (s.structured && level == 0) {
        // The surface takes the two top cells.
        add(left, nl, 0);
        add(right, nr, 0);
      } else {
        add(left, nl, above);
        add(right, nr, above);
        if (below >= 0 && below < nl && below < nr) {
          add(left, nl, below);
          add(right, nr, below);
        }
      }
      const double value = sum / (n + 1e-10);
      ContourGrid[p][k] = value;
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
}

std::string ConstituentName() {
  if (ViewWqComponent < 0 || ViewWqComponent >= (int)std::size(WqNames)) return {};
  const char* name = WqNames[ViewWqComponent];
  return std::string(name, strnlen(name, WqNameSize));
}

// The letter's caption over the least and the greatest value of the section
// (the contour values are in the legend).
void DrawSectionCaption(Painter& p, double low, double high) {
  if (ViewModes.blackLines != 1) p.setTextColor(ColourOf(StdPen::Navy));
  switch (ViewVariable) {
    case 'c': return DrawCaption(p, "Concentration, size %d, min=%10.3e, max=%10.3e", ViewSedimentSize, low, high);
    case 'd': return DrawCaption(p, "Diffusivity, min=%10.3e, max=%10.3e", low, high);
    case 'e':
      if (TurbulenceModel == 15 || TurbulenceModel == 16)
        return DrawCaption(p, "Omega, min=%10.3e, max=%10.3e", low, high);
      return DrawCaption(p, "Epsilon, min=%10.3e, max=%10.3e", low, high);
    case 'k': return DrawCaption(p, "Turb. kin. en., min=%10.3e, max=%10.3e", low, high);
    case 'p': return DrawCaption(p, "Pressure, min=%10.3e Pa, max=%10.3e Pa", low, high);
    case 'q': return DrawCaption(p, "%30s, min=%12e, max=%12e", ConstituentName().c_str(), low, high);
    case 'u': return DrawCaption(p, "Horiz. velocity, min=%7.4lf m/s, max=%7.4lf m/s", low, high);
    case 'w': return DrawCaption(p, "Vert. velocity, min=%7.4lf m/s, max=%7.4lf m/s", low, high);
    default: return;
  }
}

}  // namespace

void DrawContourProfile(Painter& painter) {
  if (IsOneOf(ViewVariable, "abfmrstvyzFUVg")) return;
  PlotFrame frame(painter, ProfileArea{});
  if (frame.Empty()) return;
  if (ProfileDirection != 0) ProfileDirection = 1;
  if (!IsListedCell(ProfileCell)) return;
  Section s;
  s.direction = ProfileDirection;
  s.structured = StructuredColumns == 1;
  s.nk = NoGridLinesK;
  s.scales = SectionScalesOf(frame);
  painter.selectPen(frame.pen(StdPen::Black));
  ProfileCell = SectionColumnStart(ProfileCell);
  BuildSection(painter, frame, s, SectionColumnStart(FirstCellOfLine(ProfileCell, s.direction)));
  if (s.last < 2) return;

  double low, high;
  SetPointValues(s, low, high);
  SetUpContourValues(low, high);
  const int values = std::min(ViewModes.noContourClasses, (int)std::size(ContourValues));
  for (int i = 0; i < values; ++i) {
    SelectLinePen(painter, frame, i);
    TraceSectionValue(painter, s, ContourValues[i]);
  }
  DrawSectionCaption(painter, low, high);
  DrawContourLegend(painter, frame);
}

}  // namespace telvo
