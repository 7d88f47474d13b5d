// The Q data sets: water-quality process records and constituent names.
#include "control/qdata.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/model.h"

namespace telvo {

namespace {

struct QCodeShape {
  int code, ints, reals;
};

// The values each process code reads: its integers, then its reals.
constexpr QCodeShape QCodeShapes[] = {
    {1, 0, 1},    {5, 0, 1},    {11, 0, 1},   {1001, 0, 1}, {2001, 0, 1}, {1102, 0, 2},  {2030, 0, 3},
    {42, 0, 4},   {51, 0, 5},   {1060, 0, 6}, {81, 0, 8},   {2, 1, 1},    {113, 1, 1},   {1002, 1, 1},
    {1012, 1, 1}, {2002, 1, 1}, {120, 1, 2},  {121, 1, 2},  {122, 1, 2},  {123, 1, 2},   {131, 1, 3},
    {132, 1, 3},  {133, 1, 3},  {151, 1, 5},  {152, 1, 5},  {161, 1, 6},  {162, 1, 6},   {17, 1, 7},
    {3, 2, 1},    {1003, 2, 1}, {2003, 2, 1}, {4, 2, 2},    {221, 2, 2},  {1004, 2, 2},  {2004, 2, 2},
    {230, 2, 3},  {251, 2, 5},  {252, 2, 5},  {261, 2, 6},  {272, 2, 7},  {281, 2, 8},   {282, 2, 8},
    {291, 2, 9},  {340, 3, 4},  {361, 3, 6},  {371, 3, 7},  {2149, 4, 9}, {6100, 6, 10},
};

// Where the terms of the codes are defined.  A rate may have either sign;
// what is held here are the parameters that a formula divides by, raises a
// value to, or takes as a fraction: outside these the term is not a number,
// or grows without bound from step to step.
constexpr Range Fraction = Between(-1, 1);  // the base 1 - |p| of a power (codes 1 and 2)
constexpr Range Positive = Above(0);        // a half-saturation constant, a time scale, a divisor
constexpr Range NotNegative = NotBelow(0);  // a light saturation, a rate of pick-up
constexpr Range Unit = Within(0, 1);        // a reflected fraction, an emissivity
struct QParameterRange {
  int code, p;  // p: the real, from 1
  Range range;
};
constexpr QParameterRange QParameterRanges[] = {
    {1, 1, Fraction},       {2, 1, Fraction},      {120, 2, Positive},    {230, 2, Positive},     {230, 3, Positive},
    {340, 2, Positive},     {340, 3, Positive},    {340, 4, Positive},    {2030, 2, NotNegative}, {2030, 3, Positive},
    {1060, 3, NotNegative}, {1060, 4, Unit},       {1060, 5, Unit},       {2149, 4, Positive},    {2149, 5, Positive},
    {42, 4, NotNegative},   {152, 3, NotNegative}, {162, 4, NotNegative}, {281, 4, NotNegative},  {281, 6, Positive},
    {281, 7, Positive},     {291, 4, NotNegative}, {291, 6, Positive},    {291, 7, Positive},     {272, 4, NotNegative},
    {272, 5, NotNegative},  {361, 2, NotNegative}, {361, 4, Positive},    {361, 5, Positive},     {252, 2, NotNegative},
    {252, 4, Positive},     {371, 2, NotNegative}, {371, 4, Positive},    {371, 5, Positive},     {261, 2, NotNegative},
    {261, 4, Positive},     {151, 5, NotNegative}, {161, 6, NotNegative}, {282, 6, NotNegative},  {132, 3, Positive},
    {133, 3, Positive},     {113, 1, Positive},    {131, 2, Positive},    {221, 2, Positive},     {81, 6, NotNegative},
    {81, 8, Positive},      {51, 5, Positive},
};
// The temperature factor theta of a rate, theta^(T - 20): it acts only with
// "F 67" 1 (constituent 0 the temperature), and is then held above 0 after
// the whole file is read.
constexpr QParameterRange QThetas[] = {
    {121, 2, Positive}, {122, 2, Positive}, {252, 5, Positive}, {261, 5, Positive},
    {281, 8, Positive}, {291, 8, Positive}, {361, 6, Positive}, {371, 6, Positive},
};

double RecordReal(const QRecord& r, int p) {
  const double reals[10] = {r.R1, r.R2, r.R3, r.R4, r.R5, r.R6, r.R7, r.R8, r.R9, r.R10};
  return reals[p - 1];
}

// The first real of the record outside its range in `ranges`; null when
// there is none.
template <size_t N>
const QParameterRange* OutOfRange(const QRecord& r, const QParameterRange (&ranges)[N]) {
  for (const QParameterRange& q : ranges)
    if (q.code == r.Code && !InRange(RecordReal(r, q.p), q.range)) return &q;
  return nullptr;
}

// A constituent as F 50 (or F 67) gives them.
std::string ConstituentExpected() { return Text("a constituent below %d (F 50)", NoWq); }

// The line of each record, for the checks after reading.
int QRecordLine[MaxQRecords] = {};

const QCodeShape* FindShape(int code) {
  for (const QCodeShape& s : QCodeShapes)
    if (s.code == code) return &s;
  return nullptr;
}

// A name of up to 39 characters; a longer word is refused.
void ReadName(int c, int k) {
  char word[WqNameSize] = {};
  if (ScanControl("%39s", word) < 1)
    DataSetFailAt(Text("Input error for Q %d %d in control\n", c, k), "a name expected, found the end of the file");
  const int next = ControlGetc();
  if (next != EOF) {
    std::ungetc(next, ControlFile());
    if (!std::isspace(next))
      DataSetFailAt(Text("Input error for Q 0 %d in control\n", k),
                    "a name of at most %d characters expected, found '%s%c...'", WqNameSize - 1, word, next);
  }
  std::snprintf(WqNames[k], WqNameSize, "%s", word);
}

int* RecordInts(QRecord& r, int a) {
  int* ints[6] = {&r.I1, &r.I2, &r.I3, &r.I4, &r.I5, &r.I6};
  return ints[a];
}

// Which of a record's integers name constituents: every one, but for the
// light field (6100), whose first integer counts the constituents that
// follow it (at most five, as many as its coefficient pairs), and the bed
// exchange (2149), whose second to fourth integers are rows of the bed state.
struct ConstituentInts {
  int first, last;  // 0-based, inclusive
};
ConstituentInts ConstituentsOf(const QRecord& r, int ints) {
  if (r.Code == 6100) return {1, r.I1};
  if (r.Code == 2149) return {0, 0};
  return {0, ints - 1};
}

// The first integer of a record that is not what its place holds (its
// place from 0, and what was expected there); place -1 when all are sound.
struct IntFault {
  int a = -1;
  std::string expected;
};
IntFault UnsoundInt(QRecord& r, int ints) {
  if (r.Code == 6100 && !(r.I1 >= 0 && r.I1 <= 5)) return {0, "a count of constituents from 0 to 5"};
  const ConstituentInts k = ConstituentsOf(r, ints);
  for (int a = k.first; a <= k.last; ++a)
    if (*RecordInts(r, a) < 0 || *RecordInts(r, a) >= NoWq) return {a, ConstituentExpected()};
  return {};
}

void ReadQ(const int* nums, int count) {
  const int c = nums[0];
  const int k = count >= 2 ? nums[1] : 0;
  const std::string codeOnly = Text("Input error for Q %d in control\n", c);
  if (c < 0 || c > 10000) DataSetFailAt(codeOnly, "a process code from 0 to 10000 expected, found %d", c);
  if (k < 0 || k >= NoWq) DataSetFailAt(codeOnly, "%s expected, found %d", ConstituentExpected().c_str(), k);
  if (c == 0) {
    ReadName(c, k);
    return;
  }
  const QCodeShape* shape = FindShape(c);
  // Other codes are no data set: their values are read as top-level text.
  if (!shape) return WarnUnknownDataSet('Q', c);
  if (NoQ >= MaxQRecords)
    RefuseTableFull(Text("Input error for Q %d %d in control\nData sets must not exceed 200\n", c, k), "Q records",
                    MaxQRecords);
  QRecord& r = QRecords[NoQ];
  double* reals[10] = {&r.R1, &r.R2, &r.R3, &r.R4, &r.R5, &r.R6, &r.R7, &r.R8, &r.R9, &r.R10};
  std::string fmt;
  void* args[16] = {};
  int n = 0;
  for (int a = 0; a < shape->ints; ++a) {
    fmt += n ? " %d" : "%d";
    args[n++] = RecordInts(r, a);
  }
  for (int a = 0; a < shape->reals; ++a) {
    fmt += n ? " %lf" : "%lf";
    args[n++] = reals[a];
  }
  const int got = ScanControl(fmt.c_str(), args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7],
                              args[8], args[9], args[10], args[11], args[12], args[13], args[14], args[15]);
  const std::string e = Text("Input error for Q %d %d in control\n", c, k);
  if (got < n) RefuseDataSet(e, CountText(n, got));
  r.Component = k;
  r.Code = c;
  // The integers index the constituent rows.
  if (const IntFault f = UnsoundInt(r, shape->ints); f.a >= 0) RefuseValue(e, f.a + 1, *RecordInts(r, f.a), f.expected);
  if (const QParameterRange* q = OutOfRange(r, QParameterRanges))
    CheckValue(e, shape->ints + q->p, RecordReal(r, q->p), q->range, Text("real %d", q->p).c_str());
  QRecordLine[NoQ] = DataSetLine();
  ++NoQ;
}

// After reading, against the final "F 50" and "F 79": a later "F 50" (or
// "F 67") may have lowered the count the records were read against, and the
// bed-state rows of 2149 exist only as "F 79" gives them.
void CheckQRecords() {
  const int n = NoQ < MaxQRecords ? NoQ : MaxQRecords;
  for (int q = 0; q < n; ++q) {
    QRecord& r = QRecords[q];
    const int line = QRecordLine[q];
    if (r.Component < 0 || r.Component >= NoWq)
      RefuseDataSet(Text("Input error for Q %d in control\n", r.Code),
                    ConstituentExpected() + Text(" expected, found %d", r.Component), 1, line);
    const std::string e = Text("Input error for Q %d %d in control\n", r.Code, r.Component);
    const QCodeShape* shape = FindShape(r.Code);
    if (shape)
      if (const IntFault f = UnsoundInt(r, shape->ints); f.a >= 0)
        RefuseDataSet(e, Text("%s expected, found %d", f.expected.c_str(), *RecordInts(r, f.a)), 1, line);
    if (r.Code == 2149)
      for (int a = 1; a <= 3; ++a)
        if (*RecordInts(r, a) < 0 || *RecordInts(r, a) >= F79Option)
          RefuseDataSet(Text("Input error for Q 2149 %d in control\n", r.Component),
                        Text("a bed-state row below %d (the first value of F 79) expected, found %d", F79Option,
                             *RecordInts(r, a)),
                        1, line);
    if (WaterTemperature == 1)
      if (const QParameterRange* t = OutOfRange(r, QThetas))
        RefuseDataSet(e,
                      Text("real %d (the temperature factor of F 67) %s expected, found %s", t->p,
                           RangeText(t->range).c_str(), NumberText(RecordReal(r, t->p)).c_str()),
                      1, line);
  }
}

}  // namespace

bool QRecordShape(int code, int& ints, int& reals) {
  const QCodeShape* s = FindShape(code);
  if (!s) return false;
  ints = s->ints;
  reals = s->reals;
  return true;
}

TELVO_REGISTER(RegisterLetterReader('Q', ReadQ));
// Every process record acts, its terms added to those of the others; a name
// (code 0) replaces the constituent's name.
TELVO_REGISTER(RegisterRows('Q', -1));
TELVO_REGISTER(RegisterKeyValues('Q', 0, 0));
TELVO_REGISTER(RegisterAfterReadCheck('Q', 0, CheckQRecords));

}  // namespace telvo
