// The value of a variable letter (the view's alphabet, the entries of "G 24")
// at a cell or at a structured grid point, for every exporter: the result
// writer's Tecplot and VTK files and the desktop's exports.  The two differ
// only in the selections they hand on (ExtraVarSelections).  Every array a
// letter reads may be absent in a run, and every index it takes (cell, bed
// column, layer, size, constituent, stress component, grid point) may lie
// outside it: the value is then 0, never a read of element 0 as a cell.
#pragma once

#include "model/array.h"

namespace telvo {

struct ExtraVarSelections {
  int level = 0;                // the entry's level: only the names print it
  int size = 0;                 // sediment size of c, O, f
  int bedLayer = 0;             // bed layer of L, N, a, f
  int wqComponent = 0;          // constituent of q
  int stressComponent = 0;      // component of T
  double sieveFraction = 0.5;   // fraction finer than the diameter of a
  bool columnRoughness = true;  // r and h from the bed column (result writer) or the cell
};

// The result writer's form for an entry: the bed layer is ViewBedLayer, q the
// first constituent whatever the size, T ViewStressComponent, a SieveFraction,
// r and h the column roughness.
ExtraVarSelections WriterSelections(int level, int size);
// The result writer's VTK files: the same, but q takes the constituent given
// by the entry's size (none, so 0, when the size is not below NoWq).
ExtraVarSelections VtkWriterSelections(int level, int size);
// The desktop exporters' form: every selection from the view, r and h the
// cell roughness.
ExtraVarSelections ExporterSelections();

// The bed layer that an N entry ("Bed solid fraction") writes and names in
// every file: the layer its level gives, the last one of the bed
// (NoBedLayers - 1) for a level at or above the layer count, which holds
// none of its own.
int EntryBedLayer(int level);
// The result writer's selections of one entry: WriterSelections, or
// VtkWriterSelections for the VTK files, with an N entry's bed layer
// (EntryBedLayer); the other letters keep ViewBedLayer.
ExtraVarSelections EntrySelections(char letter, int level, int size, bool vtk = false);

// The name of stress component k of T ("Sxx", "Syy", "Szz", "Txy", "Txz",
// "Tyx"); "?" for another number.
const char* StressComponentName(int k);

// The value of `letter` at cell c; 0 when c is not a cell of the list or the
// letter has no cell value.  d and I are the momentum equations' eddy
// viscosity and vertical diffusivity (WrittenEddyViscosity).
double ExtraVarCellValue(char letter, int c, const ExtraVarSelections& s);

// True when `letter` has a value at a cell (ExtraVarCellValue) or at a grid
// point (ExtraVarGridValue); any other letter gives 0 wherever it is asked.
bool ExtraVarHasValue(char letter);

// The value of a bed letter (L, N, O, a, b, f, l, r) at bed column col, with
// no cell involved: r is the column's roughness alone; 0 for other letters
// and columns outside the bed arrays.
double ExtraVarBedValue(char letter, int col, const ExtraVarSelections& s);
bool IsBedLetter(char letter);

// The value of a grid-point letter (s, t, v, y, z) at grid point (i, j); 0 for
// other letters and points outside the grid.
double ExtraVarGridValue(char letter, int i, int j);
bool IsGridLetter(char letter);

// Column walks of the writers, each bounded by the cell count: the bottom
// cell of grid column (i, j) (0 when it has none or (i, j) lies outside the
// grid), and the cell at `level` of the column from `bottom` (level 0 and 1
// the bottom cell, a level above the column its top cell; 0 for bottom 0).
int GridColumnBottom(int i, int j);
int ColumnCellAtLevel(int bottom, int level);
// A neighbour number of cell c from one of the link arrays; 0 when c is not a
// cell or the number stored is not one (negative markers included).
int LinkedCell(const Array1<int>& links, int c);

}  // namespace telvo
