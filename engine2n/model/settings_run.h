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
inline int OutputInterval[5] = {};  // F 101: [1..4] as read, [0] the smallest positive

}  // namespace telvo

namespace telvo {
// F 1 to F 136: run, output and kept values.
inline double F3Value = 0.0;        // F 3 (kept)
inline double F5Sine = 0.0;         // F 5: sine of the angle read (kept)
inline double F8Value = 0.0;        // F 8 (kept for control.new)
inline double F9Value = 0.0;        // F 9 (kept for control.new)
inline double F12Value = 0.0;       // F 12 (kept for control.new)
inline double F13Value = 0.0;       // F 13 (kept)
inline double F19Value = 0.0;       // F 19 (kept)
inline double F25Values[4] = {};    // F 25 a..d; a, b also F 22 (kept for control.new)
inline int F25Fifth = 0;            // F 25 fifth value (kept for control.new)
inline int F27Value = 0;            // F 27 (kept for control.new)
inline int F28Ints[3] = {};         // F 28 first three values (kept)
inline double F28Fourth = 0.0;      // F 28 fourth value (kept)
inline double F32Value = 0.0;       // F 32 (kept)
inline double F35Value = 0.0;       // F 35 (kept)
inline double F39Value = 0.0;       // F 39 (kept)
inline int ResultFormat = 0;        // F 48
inline int PrintInterval = 0;       // F 53 first value
inline int F53Second = 0;           // F 53 second value (kept)
inline int F53Third = 0;            // F 53 third value (kept)
inline int TimeoInterval = 0;       // F 53 fourth value
inline int F58Ints[3] = {};         // F 58 first three values (kept)
inline double F58Values[6] = {};    // F 58 reals (kept)
inline int F125Value = 0;           // F 125 (kept)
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
