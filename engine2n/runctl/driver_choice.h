// The flow driver that letter W and the Waterflow command run, chosen by
// "F 170", "F 152" and "F 68".  The two choices differ in "F 68" 3, which only
// the letter runs (the depth-averaged multi-block driver).
#pragma once

namespace telvo {

enum class FlowDriver { None, WaterSolve, WaterSolveFast, WaterSolveMB, WaterSolveMB2D, WaterSolveMultiLevel };
// The Waterflow command's choice ("F 170", "F 68", "F 152").
FlowDriver EntryDriverChoice();
// Run letter W's choice, which also runs the depth-averaged driver for "F 68" 3.
FlowDriver LetterWDriverChoice();
const char* FlowDriverName(FlowDriver d);

}  // namespace telvo
