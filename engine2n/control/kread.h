// kread: the one reader of `control`, in stages so that tests can set
// settings between the defaults and the checks.  kread() runs them all.
#pragma once

namespace telvo {

void kread();

void KreadOpen();          // boogie afresh, control opened, first lines
void KreadDefaults();      // every registered default and the reset state
void KreadFirstPass();     // top-level scanner over control
void KreadAfterPass();     // geodata, thread count, checks, structured arrays, B pass, companions
void KreadSecondPass();    // B data sets (called by KreadAfterPass)
void KreadStartCoordinates();
void KreadGeodataRange();  // level range of `geodata` when no "W 1" was read
void KreadCyclic();
void KreadInflow();

// Set by the W 1 reader when a W 1 data set passed its checks.
inline int W1DataSetRead = 0;
// Set when the level range of `geodata` replaced the levels of G 3.
inline int LevelsFromGeodata = 0;
// The OpenMP thread count fixed by kread, applied at every engine thread entry.
inline int EngineThreadCount = 1;
void ApplyEngineThreadCount();

constexpr int FirstPassTurns = 30000;
constexpr int SecondPassTurns = 10000;

}  // namespace telvo
