// The data sets named by a single letter: T (title), L (contour values),
// M (sediment inflow per discharge group), N (initial bed fractions),
// S (sediment sizes), I (inflow values per size) and H (stored tables).
#include <algorithm>
#include <cstring>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/trim.h"

namespace telvo {

namespace {

void LetterDefaults() {
  std::memset(TitleText, 0, sizeof TitleText);
  TitleText[0] = ' ';
  NoContours = 0;
  for (double& d : Diameter) d = 0.0;
  for (double& w : FallVelocity) w = 0.0;
  for (double& c : SizeInflowConc) c = 0.0;
  for (HTable& h : HTables) h.Count = 0;
  const HTable t14 = {{-1.0, -0.1, -0.01, 0.01, 0.1, 1.0, 100.0}, {3, 1, 2, 4, 8, 5, 7}, {2, 2, 2, 2, 2, 2, 2}, 7};
  HTables[14] = t14;
}

// T: the bytes after the letter from place 1 on, up to the first byte that
// is not printable or up to place 69 (a tab reads as a blank); the last place
// stored becomes a blank.  A T given again replaces the whole title: the
// places after its own are cleared, else an earlier, longer title would go on
// after it in every file that writes the title.
void ReadT(const int*, int) {
  int place = 1;
  for (;; ++place) {
    int c = ControlTextGetc();
    TitleText[place] = c == EOF ? ' ' : (char)c;
    if (c == EOF || !IsPrintable(c) || place == 69) break;
  }
  TitleText[place] = ' ';
  std::memset(TitleText + place + 1, 0, sizeof TitleText - (size_t)place - 1);
  NoteTextValue(Trim(std::string(TitleText + 1, (size_t)place)));
}

void ReadL(const int* nums, int) {
  const int n = nums[0];
  // The table has room for 20 values; 0 is automatic.
  if (n < 0 || n > 20) DataSetFailAt("Input error for L in control", "0 to 20 contour values expected, found %d", n);
  NoContours = n;
  for (int p = 0; p < n; ++p) ScanControl("%lf", &ContourValues[p]);
}

void ReadM(const int* nums, int) {
  const int g = nums[0];
  int x = 0;
  double v = 0.0;
  ScanControl(" %d", &x);
  const int got = ScanControl("%lf", &v);
  if (g < 0 || g > 9)
    DataSetFailAt(Text("Error for M %d data set\nData points must not exceed 9\n", g),
                  "a discharge group from 0 to 9 expected, found %d", g);
  // The row is a sediment size (up to F 79's or G 1's count) or a constituent
  // (below F 50's).
  CheckValue(Text("Error for M %d %d data set\nSecond integer less than zero, or larger than what is given on F 50 "
                  "data set\n",
                  g, x),
             1, x, Within(0, std::max(NoWq - 1, NoSizes)), "a size or constituent");
  if (got < 1) RefuseDataSet(Text("Error for M %d %d data set\n", g, x), CountText(2, 1));
  // An inflow concentration below 0 takes sediment or a substance out with
  // the water that brings it.  Row 0 is left free: constituent 0 may be the
  // water temperature ("F 67"), and no sediment size has the number 0.
  if (x >= 1) CheckValue(Text("Error for M %d %d data set", g, x), 2, v, NotBelow(0), "a concentration");
  MValue[g][x] = v;
  MIndex[g][x] = NoM;
  ++NoM;
}

void ReadN(const int* nums, int) {
  const int k = nums[0], j = nums[1];
  double f = k >= 0 && k < 20 && j >= 0 && j < 20 ? Nfractions[k][j] : 0.0;
  ScanControl(" %lf", &f);
  const char* e = "Input error for N in control";
  if (!(k >= 0 && k <= 19 && j >= 0 && j <= 19))
    DataSetFailAt(e, "a fraction set and a size from 0 to 19 expected, found %d and %d", k, j);
  CheckValue(e, 1, f, Within(0, 19), "a fraction");
  if (k != 0)
    DataSetFailAt(
        "Input error for N in control\nIn TELVO 2, it is only possible to\n"
        "have one set of N fractions. They have to start with index 0\n",
        "the fraction set 0 expected, found %d", k);
  Nfractions[k][j] = f;
  ++NoNDataSets;
}

void ReadS(const int* nums, int) {
  const int i = nums[0];
  double d = 0.0, w = 0.0;
  const int got = ScanControl(" %lf %lf", &d, &w);
  if (i < 1 || i > NoSizes + 1)
    DataSetFailAt("Input error for S in control: incorrect first integer\n", "a size from 1 to %d expected, found %d",
                  NoSizes + 1, i);
  const std::string e = Text("Input error for S in control in second or third float for i=%d\n", i);
  if (got < 2) RefuseDataSet(e, CountText(2, got));
  CheckValue(e, 1, d, Within(0, 1e6), "a diameter");
  CheckValue(e, 2, w, Within(0, 1e6), "a fall velocity");
  if (i > 1 && d > Diameter[i - 1])
    RefuseValue(Text("Input error for S %d in control file: The coarsest sediment sizes have to be given first\n", i),
                1, d, Text("a diameter not above %s (size %d)", NumberText(Diameter[i - 1]).c_str(), i - 1));
  Diameter[i] = d;
  FallVelocity[i] = w;
}

void ReadI(const int* nums, int) {
  const int i = nums[0];
  double c = i >= 0 && i <= 20 ? SizeInflowConc[i] : 0.0;
  ScanControl(" %lf ", &c);
  if (BadValuePending()) return;
  if (i < 0 || i > NoSizes)
    DataSetFailAt("Input error for I in control", "a size from 0 to %d expected, found %d", NoSizes, i);
  BoogiePrintf("Warning, the values on the I data set in the control file are not used in TELVO 2\n");
  SizeInflowConc[i] = c;
}

// H: tables 0 to 14; a number of 15 or more is no data set (its values are
// read as top-level text), a negative number is refused.
void ReadH(const int* nums, int) {
  const int n = nums[0];
  if (n < 0)
    DataSetFailAt(Text("Input error for H %d in control\n", n), "a table from 0 to %d expected, found %d",
                  NoHTables - 1, n);
  if (n >= NoHTables) return WarnUnknownDataSet('H', n);
  HTable& h = HTables[n];
  ScanControl("%d", &h.Count);
  CheckValue(Text("Input error for H %d in control\nData points must not exceed 20\n", n), 1, h.Count, NotAbove(20));
  const std::string e = Text("Input error for H %d in control\n", n);
  for (int p = 0; p < h.Count; ++p) {
    ScanControl("%lf %d %d", &h.X[p], &h.A[p], &h.B[p]);
    CheckValue(e, 3 + 3 * p, h.A[p], Within(0, 16));
    CheckValue(e, 4 + 3 * p, h.B[p], Within(0, 16));
  }
}

}  // namespace

TELVO_REGISTER(RegisterDefaults(LetterDefaults));
TELVO_REGISTER(RegisterLetterReader('T', ReadT));
TELVO_REGISTER(RegisterLetterReader('L', ReadL));
TELVO_REGISTER(RegisterLetterReader('M', ReadM));
TELVO_REGISTER(RegisterLetterReader('N', ReadN));
TELVO_REGISTER(RegisterLetterReader('S', ReadS));
TELVO_REGISTER(RegisterLetterReader('I', ReadI));
TELVO_REGISTER(RegisterLetterReader('H', ReadH));
// N, S, I and H fill the record their name gives (the fraction set and size,
// the size, the table); M that of its group and of its first value, the size
// or constituent.
TELVO_REGISTER(RegisterKeyValues('M', -1, 1));

}  // namespace telvo
