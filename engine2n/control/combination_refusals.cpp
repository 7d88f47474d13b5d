// The combinations of data sets refused after the first pass, when the whole
// file has been read: each refusal names the line of the data set at fault.
#include "control/combination_refusals.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// A combination of data sets refused after reading whose message is one
// sentence over two lines: the sentence goes on with the line of the data set
// at fault and what was expected and found.
[[noreturn]] void RefuseCombination(int code, const std::string& message, int line, const std::string& what) {
  const size_t end = message.find_last_not_of('\n') + 1;
  const std::string place = line > 0 ? Text(", line %d: ", line) + what : ", " + what;
  FatalStop(code, "%s", (message.substr(0, end) + place + message.substr(end)).c_str());
}

}  // namespace

void RefuseCombinationsBeforeArrays() {
  // These refusals end with -1: they are failures, not a normal end.
  if (NoNDataSets == 0) {
    // Only whether it is there counts: it is not opened (a FIFO would wait).
    // A file there that cannot be read is refused when letter O reads it.
    if (access("fracres", F_OK) == 0) NoNDataSets = -1;
    if (NoNDataSets == 0 && SedimentMode > 0 && NoSizes > 1)
      RefuseCombination(-1,
                        "For sediment computations (F 37) it is necessary to specify N data sets\n"
                        "in the control file, or use a 'fracres' file with an 'O' in the F 2 data set\n",
                        LastLineOf('F', 37),
                        Text("N data sets or a 'fracres' file for the %d sizes expected, found neither", NoSizes));
  }
  if (AllOutflowCorr == 1 && NoThreads > 0)
    RefuseCombination(
        -1,
        "The combination F 206 > 0 and F 7 E will give inconsistent results in the\n"
        "pressure-correction function\n\n",
        LastLineOf('F', 206),
        Text("F 206 0 with the option E of F 7%s expected, found %d", OfLine(LastLineOf('F', 7)).c_str(), NoThreads));
}

void RefuseCombinationsAfterArrays() {
  if (SedimentMode > 0 && GridAlgorithm == 0)
    RefuseDataSet(
        "Error in control file: When the F 37 data set is used, the F 64 data set must also be given\n"
        "Often F 64 11 is used in combination with F 37\n",
        Text("an F 64 above 0 with F 37 %d expected, found %s", SedimentMode,
             LastLineOf('F', 64) > 0 ? "F 64 0" : "none"),
        -1, LastLineOf('F', 37));
  if (BedChangeVariant > 0 && (F205Option > 0 || SlideSwitch > 0 || BedViscMode > 0)) {
    const int other = F205Option > 0 ? 205 : SlideSwitch > 0 ? 266 : 144;
    RefuseDataSet(
        "Error in control file: Remove the F 255 data set when using one of the F 144, F 205 or F 266 data sets\n",
        Text("F 255 0 with the F %d%s expected, found %d", other, OfLine(LastLineOf('F', other)).c_str(),
             BedChangeVariant),
        -1, LastLineOf('F', 255));
  }
}

void RefuseFractionSum() {
  double sum = 0.0;
  for (int s = 1; s <= NoSizes && s < 21; ++s) sum += Nfractions[0][s];
  if (std::fabs(sum - 1.0) > 0.0001) {
    // The first N data set, or the data set that set the number of sizes.
    const int line =
        FirstLineOfLetter('N') > 0 ? FirstLineOfLetter('N') : std::max(LastLineOf('G', 1), LastLineOf('F', 79));
    const std::string what =
        NoSizes < 1 ? "fractions that add up to 1 expected, found no sediment size"
                    : Text("fractions of the sizes 1 to %d that add up to 1 expected, found %g", NoSizes, sum);
    RefuseDataSet(Text("Error, N - data sets : Sum of fractions = %e\n", sum), what, -4, line);
  }
}

}  // namespace telvo
