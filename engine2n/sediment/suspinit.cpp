/*
 * Checks the formula letter and the grain diameters, logs the choice and then fills the bed
 * concentrations. The checks come first because the formulas divide by the diameter. The log is
 * closed before the computation, since TransportFormula opens `boogie` itself.
 */
#include "sediment/suspinit.h"

#include "model/boogie.h"
#include "model/model.h"
#include "sediment/conc_rijn.h"
#include "sediment/transport_formula.h"

namespace telvo {

namespace {

// The formula line of a letter; null for a letter without a formula.
const char* FormulaLine(char letter) {
  switch (letter) {
    case 'A': return "Using Ackers and White's formula\n";
    case 'E': return "Using Engelund-Hansen's total load formula\n";
    case 'I': return "Using Einstein's beload formula\n";
    case 'M': return "Using Mayer-Peter-Mueller's bedload formula\n";
    case 'R': return "Using van Rijn's method ";
    case 'S': return "Using Shen and Hung's formula\n";
    case 'Y': return "Using Yang's streampower formula\n";
    default: return nullptr;
  }
}

void OpenLog() {
  // A log that cannot be opened ends the process with code -3.
  if (BoogieOpenAppend()) return;
  SetBoogieUnopenedText();
  FatalExit(-3);
}

}  // namespace

void suspinit() {
  // The letter N keeps the start of the routine out of the log.
  const bool log = PrintLetter != 'N';
  if (log) {
    OpenLog();
    SetMessageText(" Initializing sediment conc.");
    SetModeText(" In suspinit                ");
    BoogiePrintf(" In suspinit\n\n");
  }
  const char* line = FormulaLine(SedimentFormula);
  if (!line) {
    if (log) BoogiePrintf("Error in bed concentration calling - suspinit\n");
    BoogieClose();
    FatalExit(1);
  }
  if (log) BoogiePrintf("%s", line);
  // The van Rijn line has no line break of its own; the parameters complete it.
  if (log && SedimentFormula == 'R') BoogiePrintf("with parameters: %f %f %f\n", RijnCoef, RijnExpT, RijnExpD);
  // At most sizes 1 to 20 are checked, and the first one below 1e-30 leaves the bed concentrations
  // uncomputed.
  for (int s = 1; s <= NoSizes && s < 21; ++s)
    if (Diameter[s] < 1e-30) {
      if (log) BoogiePrintf("Error, diameter for size %d = %lf\n", s, Diameter[s]);
      BoogieClose();
      return;
    }
  BoogieClose();
  // Letters without a formula have already ended the process above.
  if (F111Option == 0) {
    if (SedimentFormula == 'R')
      concRijn();
    else
      TransportFormula();
  }
  BoogiePrintf("Have calculated bed sediment concentration\n");
}

}  // namespace telvo
