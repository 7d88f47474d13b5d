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

namespace telvo {
// F 137 - F 273: run, solver choice, diagnostics and views.
inline int SolverVariant = 0;         // F 164
inline int DebugNeighbourDump = 0;    // F 183
inline int KeepActiveRange = 0;       // F 188
inline int SpecialOutput = 0;         // F 212
inline int F218First = 0;             // F 218 first value
inline int F218Second = 0;            // F 218 second value
inline int F219Count = 0;             // F 219
inline int F221Flag = 0;              // F 221
inline int DebugCoefFill = 0;         // F 223
inline double UpdateResidualLimit = 0.0;  // F 224
inline int F253Option = 0;            // F 253
inline int DivergenceDump = 0;        // F 257
inline int SolverSelect = 0;          // F 258
inline int ContourMode = 0;           // F 267
inline int NestedBlockView = 0;       // F 268
// Read, checked and stored; no computation uses them.
inline int F140Value = 0;             // F 140
inline double F141Value = 0.0;        // F 141
inline int F150First = 0;             // F 150 first value
inline int F177Value = 0;             // F 177
inline int F210Value = 0;             // F 210
inline int F213First = 0;             // F 213
inline double F213Second = 0.0;
inline int F260Value = 0;             // F 260
}  // namespace telvo
