// Bed-column arrays (room for (ni + 3) x (nj + 3)) and the column tables of
// the structured grid ([i][j], i = 0..ni+1, j = 0..nj+1).
#pragma once

#include "model/array.h"

namespace telvo {

inline Array1<int> Bcell, Bgridi, Bgridj, Bnocells, Bcellt_old, Bnocells_old, BnestLink, Bnolayers;
inline Array1<double> Barea, Bdepth, ColumnDepth_old, Bzcenter, Bformheight, Broughness;
inline Array1<double> BShearFactor, Bfroude, BedMove, Bdischarge, Bwaterlevel_rel, Bwaterlevel;
inline Array1<double> Bpressure, SurfSolverWork, WlinitColumn;
inline Array1<double> BD90;            // d90 of the top bed layer (m)
inline Array3<double> BSedDistrib;     // [layer][size][column]
inline Array2<double> BSolidFraction;  // [layer][column]
inline Array2<double> Bconc, Berosion, BSizeWork, BSizeChange;  // [size][column]
inline Array2<double> BwqBed;          // [plane][column]
inline Array4<double> Bveg;            // [column][set][parameter][level]
inline Array1<double> VegTime;

inline Array2<int> ColNoCells, ColNoCellsUsed, ColWorkA, ColWorkB, ColWorkC;
inline Array2<int> ColMarkI, ColMarkJ, ColMarkK;
inline Array3<int> GridCell;  // [i][j][k]

}  // namespace telvo

namespace telvo {
// What the vegetation file held: 0 nothing, 1 V records only, 2 C and A
// records only, 3 both.  Only 2 scales the drag by the bed area.
inline int VegRecordKind = 0;
// The vegetation data set: -1 before the file is read, the set receiving
// records while it is read, then the set of the latest time interpolation.
inline int iTime = -1;
}  // namespace telvo
