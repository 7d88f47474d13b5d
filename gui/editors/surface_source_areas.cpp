/*
 * Edits the surface source records in SurfSources, always the one that ViewModes.surfaceSource
 * selects. Each record keeps its cells from index 1 up to NoCells, used as a stack: a press pushes
 * the nearest top cell and the remove command pops the last one. OK in the values dialog sets
 * EditMode to 103, which the remove command requires. The record number is checked against
 * NoSurfSourceRecords before any record is touched.
 */
#include "gui/editors/surface_source_areas.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "gui/commands/command_guard.h"
#include "gui/commands/discharge_group.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/csurfdis.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_frame.h"
#include "gui/editors/boundary_sides.h"
#include "gui/editors/group_checks.h"
#include "gui/plots/column_walk.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/repeated_entries.h"
#include "model/runstate.h"

namespace telvo {

using areas::At;

// Relies on StorePress having set clickX and clickY for this press. The search has no pick radius,
// so even a press well away from the grid adds a cell.
void SurfaceSourcePress() {
  CommandGuard guard;
  if (!guard.Held()) return;
  const int r = ViewModes.surfaceSource;
  const ViewStateRecord& v = ViewState;
  int best = 0;
  double bestD = 100000;
  for (int c = 1; IsListedCell(c); ++c) {
    // The size tests keep c inside both centre arrays, which may be shorter than the cell list.
    if (At(Ccellt, c) != 0 || c >= Cxcenter.size() || c >= Cycenter.size()) continue;
    const int X = TruncInt((Cxcenter[c] - v.xMin) * v.pixelScale + v.dischargeEdOffsetX * v.drawWidth);
    const int Y = TruncInt((Cycenter[c] - v.yMin) * v.pixelScale + v.dischargeEdOffsetY * v.drawHeight);
    // Distance is the sum of both offsets: a press at (100, 50) and a centre at (103, 46) give 7.
    // On a tie the lower cell number stays.
    const double d = std::fabs((double)ViewModes.clickX - X) + std::fabs((double)ViewModes.clickY - Y);
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  if (best == 0) {
    SetMessageText("nothing added: no top cell to add");
  } else if (r < 0 || r >= NoSurfSourceRecords) {
    SetMessageText("nothing added: no surface source %d (0 to %d)", r, NoSurfSourceRecords - 1);
  } else {
    SurfSource& source = SurfSources[r];
    // A cell listed twice would take a second share of the source.
    if (SourceCellCount(r, best) > 0) {
      SetMessageText("nothing added: column %s (cell %d) is in surface source %d already", ColumnName(best).c_str(),
                     best, r);
    } else if (source.NoCells >= MaxSurfSourceCells || source.NoCells < 0) {
      char text[100];
      std::snprintf(text, sizeof text, "Error: Too many cells for surface source %d, at most %d", r,
                    MaxSurfSourceCells);
      // A negative count also lands in this branch but gets only the status line, not the box.
      if (source.NoCells >= MaxSurfSourceCells) ShowWarning(text);
      SetMessageText("nothing added: surface source %d holds %d cells, at most %d", r, source.NoCells,
                     MaxSurfSourceCells);
    } else {
      // The count rises before the store: with 3 cells held, the new one goes to Cells[4].
      source.Cells[++source.NoCells] = best;
      SetMessageText("column %s (cell %d) added to surface source %d", ColumnName(best).c_str(), best, r);
    }
  }
  Redraw();
}

void SurfaceSourceValues() {
  CommandGuard guard;
  if (!guard.Held()) return;
  CSurfDis dialog;
  // Read before the dialog runs, so OK stores into the record selected when it opened.
  const int r = ViewModes.surfaceSource;
  if (dialog.exec() != 1) return;
  EditMode = 103;
  if (r >= 0 && r < NoSurfSourceRecords) {
    SurfSources[r].Component = dialog.component;
    SurfSources[r].Discharge = dialog.discharge;
  }
  SayAreaMode("Surface source values stored");
  Redraw();
}

void RemoveLastSourceCell() {
  if (EditMode == 103) {
    CommandGuard guard;
    const int r = ViewModes.surfaceSource;
    if (!guard.Held()) return;
    if (r < 0 || r >= NoSurfSourceRecords) {
      SetMessageText("nothing removed: no surface source %d (0 to %d)", r, NoSurfSourceRecords - 1);
    } else {
      std::string text;
      if (SurfSources[r].NoCells <= 0) {
        text = "nothing removed: surface source " + std::to_string(r) + " has no cells";
      } else {
        SurfSource& source = SurfSources[r];
        // A count above the maximum names cell 0 rather than reading past the list; the count
        // still drops by one.
        const int c = source.NoCells <= MaxSurfSourceCells ? source.Cells[source.NoCells] : 0;
        --source.NoCells;
        text = "column " + ColumnName(c) + " (cell " + std::to_string(c) + ") removed from surface source " +
               std::to_string(r);
      }
      // A source that keeps its discharge with no cell releases nothing.
      if (const std::string empty = SourceLeftWithoutCells(r); !empty.empty()) text += "; " + empty;
      SetMessageText("%s", text.c_str());
    }
  } else {
    SetMessageText("nothing removed: Remove last area of the surface source acts in its mode (Surface source > "
                   "Add areas)");
  }
  Redraw();
}

}  // namespace telvo
