// Residuals of the flow equation just assembled (`Equation` 1 U, 2 V, 3 W,
// 4 pressure correction, 5 k, 6 epsilon): the sum over cells of |R|,
// R = sum a_nb f_nb + source - a_P f_P (for the pressure correction the
// mass defect `Csource`), divided by `ResidualRef`[Equation].
#pragma once

namespace telvo {

enum class ResidualStencil {
  Pressure,              // |Csource|
  SevenPoint,            // six neighbours
  ThirteenPoint,         // and the six second neighbours
  MultiConnection,       // "F 137" extra neighbours on the lateral sides
  MultiConnectionSecond, // the same with second neighbours
  Nothing                // no cell counted
};

struct ResidualPlan {
  ResidualStencil stencil;
  bool field;   // the cell values go to the equation's residual field
  bool logged;  // large cell residuals are written to `boogie`
};

// The path of the present equation and settings ("F 153", second-order
// flag, "F 137").
ResidualPlan ChooseResidualPlan();

// Adds the residual of cells first..last to MaxResidual[Equation].
void ComputeResidual(int first, int last);
// The same for one chunk of a parallel region: returns its share.
double ComputeResidualRegion(int first, int last);

// The one stop for a residual reference that was never set: `line` to
// `boogie`, then the end of the process with -4 (inconsistent input).
[[noreturn]] void ResidualReferenceStop(const char* line);

}  // namespace telvo
