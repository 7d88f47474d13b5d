// Settings of the run: run letters, options, threads, time step, print letter.
// Defaults are set by the data-set readers' defaults step, not here.
#pragma once

namespace telvo {

inline char PrintLetter = 0;        // F 1
inline char RunChoice[20] = {};     // F 2: run letters, positions 0..19
inline int RunRepeats = 0;          // F 20
inline char RunOptions[9] = {};     // F 7: positions 1..8
inline int AllOutflowCorr = 0;      // F 7 option E
inline int F7OptionP = 0;           // F 7 options P / G
inline int NoThreads = 0;           // F 206
inline int ParallelRegionSwitch[10] = {};  // G 50, places 0..9
inline double TimeStep = 0.0;       // F 17 / F 33; <= 1e-8 means steady
inline int InnerIterMax = 0;        // F 33 second value
inline int FastSolver = 0;          // F 170
inline int Hydrostatic = 0;         // F 68
inline int NoGridLevels = 0;        // F 152
inline int StressFlag = 0;          // F 248
inline int WlinitReload = 0;        // F 262 first value
inline double WlinitCoupling = 0.0; // F 262 second value
inline int KeepResiduals = 0;       // F 153
inline int KeepOldVelocities = 0;  // F 208
inline int CoupledSolveMode = 0;    // F 171
inline int CyclicInflow = 0;        // F 174
inline int TurbulenceModel = 0;     // F 24
inline double AddEddyVisc = 0.0;    // F 14
inline double F23Values[2] = {};    // F 23 (kept for control.new; first value logged)

}  // namespace telvo
