// The F data sets of 137 to 273 that do more than one counted scan and a
// range check: two scans (F 139, F 200, F 218), two-line messages (F 159,
// F 242, F 256), the runtime's thread count (F 206), the pause number
// (F 156), the per-group tables (F 237, F 263), derived constants (F 247),
// and the warning of F 260 once the whole file is read.  Values go straight
// into their settings: a refused row ends the process.
#include <omp.h>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/kept_as_given.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// The threads the runtime offers before the first F 206 of the file sets
// them (0: not asked yet): a second F 206 is lowered to them, not to the
// count of the first.
int ThreadsAvailable = 0;

void DefaultsSpecial() {
  UplusMin1 = 1.0;
  UplusMin = 1.0;
  PauseFlag = 0;
  F156Given = 0;
  AdaptOption1 = 1;
  AdaptOption2 = 0;
  AdaptOption3 = 0;
  AdaptOption4 = 1;
  AdaptiveGridMode = 0;
  KEpsScaleFlag = 0;
  KScale = 1e-4;
  EpsScale = 1e-4;
  G63Value1 = 0.001;
  G63Value2 = 0.001;
  NoThreads = 0;
  ThreadsAvailable = 0;
  F218First = -10;
  F218Second = 0;
  for (double& q : GroupDischarge) q = -1.0;
  for (int& z : GroupZeroGradient) z = -1;
  F242Count = 100;
  YoungModulus = 6.5e7;
  PoissonRatio = 0.4;
  StressFactor = 6.5e7;
  LameLambda = 0.0;
  LameTwoMu = 0.0;
  MaxBedConc = 0.1;
}

// Both values are required, each with its own message.
void F139(int) {
  UplusMin1 = ScanRealIn(NotBelow(0), "Error for F 139 in control, 1st. parameter\n");
  UplusMin = ScanRealIn(NotBelow(0), "Error for F 139 in control, 2nd. parameter\n");
}

// The user interface and the compute threads start from this pause number.
void F156(int) {
  F156Given = ScanIntIn(NotBelow(0), "Error for F 156 in control\n");
  PauseFlag = F156Given;
}

void F159(int) {
  const char* e = "Error for F 159 in control\nDefault F 159: 1 0 0 1 0\n";
  ScanCounted(5, e, "%d %d %d %d %d", &AdaptOption1, &AdaptOption2, &AdaptOption3, &AdaptOption4, &AdaptiveGridMode);
  const int values[5] = {AdaptOption1, AdaptOption2, AdaptOption3, AdaptOption4, AdaptiveGridMode};
  for (int k = 0; k < 5; ++k) CheckValue(e, k + 1, values[k], NotBelow(0));
}

// With the flag 2 two more values follow: the residual references.
void F200(int) {
  const char* e = "Error for F 200 in control";
  ScanCounted(3, e, " %d %lf %lf", &KEpsScaleFlag, &KScale, &EpsScale);
  CheckValue(e, 1, KEpsScaleFlag, NotBelow(1));
  CheckValue(e, 2, KScale, NotBelow(0));
  CheckValue(e, 3, EpsScale, NotBelow(0));
  if (KEpsScaleFlag == 2) {
    ScanCounted(2, e, " %lf %lf", &G63Value1, &G63Value2);
    CheckValue(e, 4, G63Value1, NotBelow(0));
    CheckValue(e, 5, G63Value2, NotBelow(0));
  }
}

// Sets the runtime's thread count at once.  A negative count would leave the
// parallel solvers with no chunks at all, so it is refused before anything
// is asked of the runtime.
void F206(int) {
  const int n = ScanIntIn(NotBelow(0), "Error for F 206 in control");
  if (ThreadsAvailable == 0) ThreadsAvailable = omp_get_max_threads();
  const int available = ThreadsAvailable;
  BoogiePrintf("Max. number of threads: %d, value F 206: %d\n", available, n);
  NoThreads = n < available ? n : available;
  omp_set_num_threads(NoThreads);
  omp_set_dynamic(0);
  // Given again, the warning names the count taken, not only the one given.
  if (n > available) NoteInForce(Text("%d threads taken, the most this machine runs", NoThreads));
  if (n == 0) NoteInForce("0 runs one thread, every step in its serial form");
}

// The second value may be missing: it is then 0, and the byte that stopped
// the scan is the next one of the top-level scanner.
void F218(int) {
  F218First = ScanInt("Error for F 218 in control");
  if (ScanControl("%d", &F218Second) < 1) F218Second = 0;
}

// The group's discharge in m3/s: ten million is beyond any river, and a
// larger value would overflow the group's kg/s in the grid file.
void F237(int) {
  const char* e = "Error for F 237 in control\n";
  int g = 0;
  double q = 0.0;
  ScanCounted(2, e, "%d %lf", &g, &q);
  CheckValue(e, 1, g, Within(1, 9));
  CheckValue(e, 2, q, Within(0, MaxGroupDischarge));
  if (q < 1e-20)
    RefuseValue(Text("Error for F 237, group %d: discharge is too low\n", g), 2, q, "value 2 not below 1e-20");
  GroupDischarge[g] = q;
}

void F242(int) {
  if (ScanControl("%d", &F242Count) < 1)
    RefuseDataSet("Error for F 242 in control\nHave not read any integer\n", CountText(1, 0));
  CheckValue(Text("Error for F 242 in control\nInvalid number on data set: %d\n", F242Count), 0, F242Count, Above(0));
}

// Both derived constants stay finite: nu = 0 and nu = 0.5 are refused.
void F247(int) {
  const char* e = "Error for F 247 in control\n";
  double E = 0.0, nu = 0.0;
  ScanCounted(2, e, "%lf %lf", &E, &nu);
  CheckValue(e, 2, nu, Between(0, 0.5));
  CheckValue(e, 1, E, Within(1e7, 5e8));
  YoungModulus = E;
  PoissonRatio = nu;
  StressFactor = E / (nu * (1.0 + nu));
  LameLambda = E * nu / ((1.0 + nu) * (1.0 - 2.0 * nu));
  LameTwoMu = E / (1.0 + nu);
}

void F256(int) {
  if (ScanControl("%lf", &MaxBedConc) < 1)
    RefuseDataSet("Error for F 256 in control\nHave not read any integer\n", CountText(1, 0));
  CheckValue("Error for F 256 in control\n", 0, MaxBedConc, NotBelow(0));
}

void F263(int) {
  const char* e = "Error for F 263 in control\n";
  int g = 0, v = 0;
  ScanCounted(2, e, "%d %d", &g, &v);
  CheckValue(e, 1, g, Within(1, 9));
  CheckValue(e, 2, v, NotBelow(0));
  GroupZeroGradient[g] = v;
}

// F 260 works only with the surface algorithm 2; the run goes on regardless.
// Tested on the whole file, so the order of F 260 and F 36 does not matter.
void CheckF260() {
  if (F260Value > 0 && SurfaceAlgorithm != 2)
    BoogiePrintf(
        "Error in control file. The F 260 data set will only work\n"
        "when the F 36 data set is set to 2\n\n");
}

}  // namespace

TELVO_REGISTER(RegisterDefaults(DefaultsSpecial));
TELVO_REGISTER(RegisterReader('F', 139, F139));
TELVO_REGISTER(RegisterReader('F', 156, F156));
TELVO_REGISTER(RegisterReader('F', 159, F159));
TELVO_REGISTER(RegisterReader('F', 200, F200));
TELVO_REGISTER(RegisterReader('F', 206, F206));
TELVO_REGISTER(RegisterReader('F', 218, F218));
TELVO_REGISTER(RegisterReader('F', 237, F237));
TELVO_REGISTER(RegisterReader('F', 242, F242));
TELVO_REGISTER(RegisterReader('F', 247, F247));
TELVO_REGISTER(RegisterReader('F', 256, F256));
TELVO_REGISTER(RegisterReader('F', 263, F263));
// A discharge and a boundary type per group: the group is the key.
TELVO_REGISTER(RegisterKeyValues('F', 237, 1));
TELVO_REGISTER(RegisterKeyValues('F', 263, 1));
TELVO_REGISTER(RegisterAfterReadCheck('F', 260, CheckF260));

}  // namespace telvo
