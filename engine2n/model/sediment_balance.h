// The sediment mass balance of a sediment run (kg).  The driver sets them to
// 0 when the run starts and prints them; the source, bed-layer and bed-change
// routines only add to them.  Per-size entries are indexed by the size,
// 1..NoSizes (entry 0 unused).
#pragma once

namespace telvo {

inline double InflowMass = 0.0;          // brought in by the inflow groups
inline double OutflowMass = 0.0;         // carried out by the outflow groups
inline double BedChangeMass = 0.0;       // the driver's bed-change sum
inline double ErosionDefectMass = 0.0;   // erosion the bed layers could not give
inline double SuspChangeDefect = 0.0;    // suspended volume change defect
inline double BedOutflowDefect = 0.0;    // bed moves lost at outflow columns
inline double BedMoveDefAbs = 0.0;       // per-cell bed change, absolute
inline double BedMoveDefMove = 0.0;      // per-cell bed change, signed

constexpr int BalanceSizes = 21;
inline double SizeInflowMass[BalanceSizes] = {};
inline double SizeOutflowMass[BalanceSizes] = {};
inline double SizeSuspMass1[BalanceSizes] = {};     // suspension before the bed change
inline double SizeSuspMass2[BalanceSizes] = {};     // suspension after the bed change
inline double SizeBedLayerChange[BalanceSizes] = {};  // bed mass now minus the initial one
inline double SizeBedChangeMass[BalanceSizes] = {};   // summed by the bed-layer routines
inline double SizeInitialBedMass[BalanceSizes] = {};

}  // namespace telvo
