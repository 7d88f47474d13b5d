// The horizontal momentum equations (U, then V) of the multi-block drivers.
#pragma once

namespace telvo {

// Mode 2: the depth-averaged stage, on the cells of the depth-averaged block,
// each gathering the boundary and density terms of its column.  Mode 3: the
// hydrostatic stage on the ordinary blocks' cells, each with its own terms.
// The caller has set CellFirst..CellLast and SurfStart..SurfEnd and computed
// the neighbour coefficients, which U and V share.  A U centre coefficient
// below 1e-30 writes the "Error 4" report, sets `ErrorFlag` 1 and returns
// false before V.
bool HorizontalMomentumMB(int mode);

// Mode 2's gather: each ordinary column's sums of `Cap` and `Csource`
// (top cell down) added to its depth-averaged cell.
void GatherColumnTerms();

// Test hook: called with the equation once its centre coefficient and source
// are complete, before the centre coefficient is checked.
inline void (*HorizontalMomentumMBHook)(int equation) = nullptr;

// The density term of the columns: 0 unless "F 67" 1 and "F 40" above 0.
void ColumnDensityTerms(int mode, int equation);

}  // namespace telvo
