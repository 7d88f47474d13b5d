// The Q data sets: water-quality process records and constituent names.
#include <cctype>
#include <cstdio>
#include <string>

#include "control/control_scan.h"
#include "control/dataset_registry.h"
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
enum class QRange {
  Fraction,     // -1 < p < 1: the base 1 - |p| of a power (codes 1 and 2)
  Positive,     // p > 0: a half-saturation constant, a time scale, a divisor
  NotNegative,  // p >= 0: a light saturation, a rate of pick-up
  Unit,         // 0 <= p <= 1: a reflected fraction, an emissivity
};
struct QParameterRange {
  int code, p;  // p: the real, from 1
  QRange range;
};
constexpr QParameterRange QParameterRanges[] = {
    {1, 1, QRange::Fraction},       {2, 1, QRange::Fraction},       {120, 2, QRange::Positive},
    {230, 2, QRange::Positive},     {230, 3, QRange::Positive},     {340, 2, QRange::Positive},
    {340, 3, QRange::Positive},     {340, 4, QRange::Positive},     {2030, 2, QRange::NotNegative},
    {2030, 3, QRange::Positive},    {1060, 3, QRange::NotNegative}, {1060, 4, QRange::Unit},
    {1060, 5, QRange::Unit},        {2149, 4, QRange::Positive},    {2149, 5, QRange::Positive},
    {42, 4, QRange::NotNegative},   {152, 3, QRange::NotNegative},  {162, 4, QRange::NotNegative},
    {281, 4, QRange::NotNegative},  {281, 6, QRange::Positive},     {281, 7, QRange::Positive},
    {291, 4, QRange::NotNegative},  {291, 6, QRange::Positive},     {291, 7, QRange::Positive},
    {272, 4, QRange::NotNegative},  {272, 5, QRange::NotNegative},  {361, 2, QRange::NotNegative},
    {361, 4, QRange::Positive},     {361, 5, QRange::Positive},     {252, 2, QRange::NotNegative},
    {252, 4, QRange::Positive},     {371, 2, QRange::NotNegative},  {371, 4, QRange::Positive},
    {371, 5, QRange::Positive},     {261, 2, QRange::NotNegative},  {261, 4, QRange::Positive},
    {151, 5, QRange::NotNegative},  {161, 6, QRange::NotNegative},  {282, 6, QRange::NotNegative},
    {132, 3, QRange::Positive},     {133, 3, QRange::Positive},     {113, 1, QRange::Positive},
    {131, 2, QRange::Positive},     {221, 2, QRange::Positive},     {81, 6, QRange::NotNegative},
    {81, 8, QRange::Positive},      {51, 5, QRange::Positive},
};
// The temperature factor theta of a rate, theta^(T - 20): it acts only with
// "F 67" 1 (constituent 0 the temperature), and is then held above 0 after
// the whole file is read.
constexpr QParameterRange QThetas[] = {
    {121, 2, QRange::Positive}, {122, 2, QRange::Positive}, {252, 5, QRange::Positive}, {261, 5, QRange::Positive},
    {281, 8, QRange::Positive}, {291, 8, QRange::Positive}, {361, 6, QRange::Positive}, {371, 6, QRange::Positive},
};

bool InRange(double v, QRange r) {
  switch (r) {
    case QRange::Fraction: return v > -1.0 && v < 1.0;
    case QRange::Positive: return v > 0.0;
    case QRange::NotNegative: return v >= 0.0;
    case QRange::Unit: return v >= 0.0 && v <= 1.0;
  }
  return false;
}

const char* RangeText(QRange r) {
  switch (r) {
    case QRange::Fraction: return "between -1 and 1, both excluded";
    case QRange::Positive: return "above 0";
    case QRange::NotNegative: return "not below 0";
    case QRange::Unit: return "from 0 to 1";
  }
  return "";
}

// The first real of the record outside its range in `ranges`, as the
// refusal's words after the data set ("real 1 = 10, between -1 and 1, both
// excluded expected"); "" when there is none.
template <size_t N>
std::string OutOfRange(const QRecord& r, const QParameterRange (&ranges)[N]) {
  const double reals[10] = {r.R1, r.R2, r.R3, r.R4, r.R5, r.R6, r.R7, r.R8, r.R9, r.R10};
  for (const QParameterRange& q : ranges)
    if (q.code == r.Code && !InRange(reals[q.p - 1], q.range)) {
      char text[120];
      std::snprintf(text, sizeof text, "real %d = %g, %s expected", q.p, reals[q.p - 1], RangeText(q.range));
      return text;
    }
  return "";
}

const QCodeShape* FindShape(int code) {
  for (const QCodeShape& s : QCodeShapes)
    if (s.code == code) return &s;
  return nullptr;
}

// A name of up to 39 characters; a longer word is refused.
void ReadName(int c, int k) {
  char word[WqNameSize] = {};
  if (ScanControl("%39s", word) < 1) DataSetFailf(1, "Input error for Q %d %d in control\n", c, k);
  const int next = ControlGetc();
  if (next != EOF) {
    std::ungetc(next, ControlFile());
    if (!std::isspace(next)) DataSetFailf(1, "Input error for Q 0 %d in control\n", k);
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

bool IntsSound(QRecord& r, int ints) {
  if (r.Code == 6100 && !(r.I1 >= 0 && r.I1 <= 5)) return false;
  const ConstituentInts k = ConstituentsOf(r, ints);
  for (int a = k.first; a <= k.last; ++a)
    if (*RecordInts(r, a) < 0 || *RecordInts(r, a) >= NoWq) return false;
  return true;
}

void ReadQ(const int* nums, int count) {
  const int c = nums[0];
  const int k = count >= 2 ? nums[1] : 0;
  if (c < 0 || c > 10000 || k < 0 || k >= NoWq) DataSetFailf(1, "Input error for Q %d in control\n", c);
  if (c == 0) {
    ReadName(c, k);
    return;
  }
  const QCodeShape* shape = FindShape(c);
  // Other codes are no data set: their values are read as top-level text.
  if (!shape) return WarnUnknownDataSet('Q', c);
  if (NoQ >= MaxQRecords) DataSetFailf(1, "Input error for Q %d %d in control\nData sets must not exceed 200\n", c, k);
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
  if (got < n) DataSetFailf(1, "Input error for Q %d %d in control\n", c, k);
  r.Component = k;
  r.Code = c;
  // The integers index the constituent rows.
  if (!IntsSound(r, shape->ints)) DataSetFailf(1, "Input error for Q %d %d in control\n", c, k);
  if (const std::string out = OutOfRange(r, QParameterRanges); !out.empty())
    DataSetFailf(1, "Input error for Q %d %d in control, line %d: %s\n", c, k, TextLineAt(ControlFile()), out.c_str());
  ++NoQ;
}

// After reading, against the final "F 50" and "F 79": a later "F 50" (or
// "F 67") may have lowered the count the records were read against, and the
// bed-state rows of 2149 exist only as "F 79" gives them.
void CheckQRecords() {
  const int n = NoQ < MaxQRecords ? NoQ : MaxQRecords;
  for (int q = 0; q < n; ++q) {
    QRecord& r = QRecords[q];
    if (r.Component < 0 || r.Component >= NoWq) DataSetFailf(1, "Input error for Q %d in control\n", r.Code);
    const QCodeShape* shape = FindShape(r.Code);
    if (shape && !IntsSound(r, shape->ints))
      DataSetFailf(1, "Input error for Q %d %d in control\n", r.Code, r.Component);
    if (r.Code == 2149)
      for (int a = 1; a <= 3; ++a)
        if (*RecordInts(r, a) < 0 || *RecordInts(r, a) >= F79Option)
          DataSetFailf(1, "Input error for Q 2149 %d in control\n", r.Component);
    if (WaterTemperature == 1)
      if (const std::string out = OutOfRange(r, QThetas); !out.empty())
        DataSetFailf(1, "Input error for Q %d %d in control: %s (the temperature factor of F 67)\n", r.Code,
                     r.Component, out.c_str());
  }
}

}  // namespace

TELVO_REGISTER(RegisterLetterReader('Q', ReadQ));
TELVO_REGISTER(RegisterAfterReadCheck('Q', 0, CheckQRecords));

}  // namespace telvo
