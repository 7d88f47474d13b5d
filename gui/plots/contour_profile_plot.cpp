#include "gui/plots/contour_profile_plot.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "gui/draw/contour_classes.h"
#include "gui/draw/legends.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/field_captions.h"
#include "gui/plots/map_values.h"
#include "gui/plots/section_geometry.h"
#include "gui/plots/section_tracer.h"
#include "gui/plots/shown_variable.h"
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

// The columns of the section from the start cell of its first column: each
// one's top and bottom cell and level count, and the section's extent.
void CollectSection(Section& s, int first, SectionExtent& extent) {
  const int most = LastColumnHeld();
  for (int start = first, c = 2; start != 0 && c <= most; start = NextAlongSection(start, s.direction), ++c) {
    const int cells = ColumnCells(start);
    if (cells < 0) break;
    s.count[c] = cells + 1;
    int end = start;
    for (int cell = start; cell != 0; cell = NextCellInColumn(cell)) end = cell;
    s.top[c] = s.structured ? start : end;
    s.bottom[c] = s.structured ? end : start;
    s.last = c;
    AddSectionColumn(extent, start, s.direction, cells);
  }
}

// The columns' x positions at the section's scales, each column's cells
// outlined where they end the section.
void DrawSectionOutline(Painter& p, const PlotFrame& frame, Section& s) {
  s.x[0] = s.x[1] = TruncInt(ViewState.profileOffsetX * frame.W());
  SectionEdges edges(s.x[1], s.scales.hs);
  for (int c = 2; c <= s.last; ++c) {
    const int start = s.structured ? s.top[c] : s.bottom[c];
    s.x[c] = edges.Next(start, s.direction);
    for (int cell = start, n = 1; cell != 0 && n < s.count[c]; cell = NextCellInColumn(cell), ++n) {
      SectionQuad q;
      if (SectionQuadOf(s.scales, cell, s.direction, s.x[c - 1], s.x[c], q))
        DrawSectionBounds(p, frame, cell, s.direction, q);
    }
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

// Each section point the mean of the cells that meet there: of the columns
// on its left and right, the cells just above and just below its level,
// each where it exists.  (Counting the cells below only where both columns
// have one, as the plot once did, left the points at the section's ends
// with the cells above them alone, so that contour lines hooked at the end
// walls, and the top corners with no cell at all, valued 0.)  The levels
// run up to the taller of the two columns, so that every corner of a quad
// has its value; a point without any cell, or whose cells hold none of the
// field (kNoCellValue: a residual where its equation is not solved), has
// none (kNoPointValue) and is neither taken into the range nor crossed by a
// contour line.  low and high are those of the points with a value (low
// above high when no point has one).
void SetPointValues(const Section& s, double& low, double& high) {
  const ViewSelectors sel = ViewSelectorsNow();
  low = 100000000, high = -100000000;
  for (int p = 0; p <= s.last + 1; ++p)
    for (int k = 0; k <= s.nk + 1; ++k) ContourGrid[p][k] = kNoPointValue;
  std::array<int, kMaxColumnCells> left, right;
  for (int p = 1; p <= s.last; ++p) {
    const int nl = CellsOfColumn(s, p, left), nr = CellsOfColumn(s, p + 1, right);
    // Cell index i counts from the column's start end (the top when
    // structured, the bed when adaptive); point level 0 is that end.
    for (int level = 0; level <= std::max(nl, nr); ++level) {
      const int k = s.structured ? s.nk - level : level + 1;
      double sum = 0;
      int n = 0;
      const auto add = [&](int cell) {
        const double v = ViewCellValue(cell, sel);
        if (HasCellValue(v)) sum += v, ++n;
      };
      for (const int i : {level - 1, level}) {
        if (i >= 0 && i < nl) add(left[i]);
        if (i >= 0 && i < nr) add(right[i]);
      }
      if (n == 0) continue;
      const double value = sum / n;
      ContourGrid[p][k] = value;
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
}

// The least and the greatest value of the section's cells.
void SectionCellRange(const Section& s, double& low, double& high) {
  const ViewSelectors sel = ViewSelectorsNow();
  low = 1e300, high = -1e300;
  std::array<int, kMaxColumnCells> cells;
  for (int c = 2; c <= s.last; ++c) {
    const int n = CellsOfColumn(s, c, cells);
    for (int i = 0; i < n; ++i) {
      const double v = ViewCellValue(cells[i], sel);
      if (!HasCellValue(v)) continue;
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
}

// The caption, the Map's without its level, followed by the grid line the
// section lies on: the F11 and F12 keys move it, and the picture alone does
// not tell which it is.  Where the section's cells hold none of the field,
// that they hold none.
void DrawSectionCaption(Painter& p, const std::string& line, double low, double high, bool none) {
  if (ViewModes.blackLines != 1) p.setTextColor(ColourOf(StdPen::Navy));
  const std::string caption = none ? NoneCaption(ViewVariable, false) : FieldCaption(ViewVariable, low, high, false);
  if (caption.empty()) return;
  DrawCaption(p, "%s, %s%s", caption.c_str(), line.c_str(), SectionLevelsNote().c_str());
}

}  // namespace

// A column letter (IsColumnLetter) has no value of its own in a cell of the
// section: drawn, a value the same in every cell of a column gave vertical
// lines between the columns, and roughness over the water above each cell,
// or the cells above it, is not the field the Map shows.  Nor do the cells
// hold the grid-point letters, the vectors or the cells themselves (the
// grid, their numbers, the debug classes).
bool ContourProfileDrawsLetter(char letter) {
  return letter != 0 && !IsColumnLetter(letter) && !IsGridPointLetter(letter) && !IsOneOf(letter, "UVgnG");
}

void DrawContourProfile(Painter& painter) {
  if (!ContourProfileDrawsLetter(ViewVariable)) return;
  PlotFrame frame(painter, ProfileArea{});
  if (frame.Empty()) return;
  if (ProfileDirection != 0) ProfileDirection = 1;
  if (!IsListedCell(ProfileCell)) return;
  Section s;
  s.direction = ProfileDirection;
  s.structured = StructuredColumns == 1;
  s.nk = NoGridLinesK;
  ProfileCell = SectionColumnStart(ProfileCell);
  SectionExtent extent;
  CollectSection(s, SectionColumnStart(FirstCellOfLine(ProfileCell, s.direction)), extent);
  if (s.last < 2) return;
  // A field the case does not keep: the outline alone (the variable
  // commands say why in the status line).
  if (!FieldKept(ViewVariable)) {
    s.scales = SectionScalesOf(frame, extent, CaptionBand(), 0);
    painter.selectPen(frame.pen(StdPen::Black));
    return DrawSectionOutline(painter, frame, s);
  }

  // The values first: the legend's width, which the picture leaves free,
  // depends on them.
  double low, high;
  SetPointValues(s, low, high);
  const std::string line = SectionLineName(s.structured ? s.top[2] : s.bottom[2], s.direction);
  // Cells that hold none of the field (a residual where its equation is not
  // solved): the outline, and the caption says so.
  if (low > high) {
    NoteNoValuesOf(ViewContourProfile, line);
    s.scales = SectionScalesOf(frame, extent, CaptionBand(), 0);
    painter.selectPen(frame.pen(StdPen::Black));
    DrawSectionOutline(painter, frame, s);
    return DrawSectionCaption(painter, line, 0, 0, true);
  }
  SetUpContourValues(low, high);
  NoteContourValuesOf(ViewContourProfile, line);
  const ValueUnit unit = FieldUnit(ViewVariable);
  s.scales = SectionScalesOf(frame, extent, CaptionBand(), LegendRoom(ContourLegendWidth(unit)));
  painter.selectPen(frame.pen(StdPen::Black));
  DrawSectionOutline(painter, frame, s);
  const int values = std::min(ViewModes.noContourClasses, (int)std::size(ContourValues));
  for (int i = 0; i < values; ++i) {
    SelectLinePen(painter, frame, i);
    TraceSectionValue(painter, s, ContourValues[i]);
  }
  SectionCellRange(s, low, high);
  DrawSectionCaption(painter, line, low, high, false);
  DrawContourLegend(painter, frame, unit);
}

}  // namespace telvo
