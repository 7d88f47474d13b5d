/*
 * Scans values of a data set and refuses the set when one is missing or outside its accepted
 * range. The scan has to come before the check, because a refusal looks up the text and line of
 * the value by its place among those read. A failed range or order check ends in RefuseValue,
 * which joins what was expected to what was found; a missing value is refused by its count
 * instead.
 */
#include "control/value_ranges.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_values.h"
#include "control/value_scan.h"

namespace telvo {

bool InRange(double v, Range r) {
  const bool lo = r.loOpen ? v > r.lo : v >= r.lo;
  const bool hi = r.hiOpen ? v < r.hi : v <= r.hi;
  return lo && hi;
}

std::string NumberText(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e6) return Text("%.0f", v);
  std::string s;
  // Seventeen significant digits give any double back, so the loop ends with an exact text: 0.1
  // stops at one digit, 12.5 at three. An infinity stops at once as "inf", which has no exponent
  // to shorten.
  for (int digits = 1; digits <= 17; ++digits) {
    s = Text("%.*g", digits, v);
    if (std::strtod(s.c_str(), nullptr) == v) break;
  }
  // 1e+07 reads 1e7, 1e-05 reads 1e-5.
  const size_t e = s.find('e');
  if (e == std::string::npos) return s;
  std::string exponent = s.substr(e + 1);
  const bool negative = exponent[0] == '-';
  // %g writes no exponent of zero, so a digit is left after the sign and leading zeros go: "+07"
  // becomes "7".
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  return s.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

std::string RangeText(Range r) {
  const bool lo = r.lo > -kUnbounded, hi = r.hi < kUnbounded;
  const std::string a = NumberText(r.lo), b = NumberText(r.hi);
  if (lo && hi) {
    if (r.loOpen && r.hiOpen) return "between " + a + " and " + b + ", both excluded";
    if (!r.loOpen && !r.hiOpen) return "from " + a + " to " + b;
    return (r.loOpen ? "above " : "not below ") + a + " and " + (r.hiOpen ? "below " : "not above ") + b;
  }
  if (lo) return (r.loOpen ? "above " : "not below ") + a;
  if (hi) return (r.hiOpen ? "below " : "not above ") + b;
  return "a number";
}

void RefuseValue(const std::string& message, int k, double v, const std::string& expected) {
  RefuseDataSet(message, expected + " expected, found " + ValueText(k > 0 ? k : 1, v), 1, ValueLine(k > 0 ? k : 1));
}

void CheckValue(const std::string& message, int k, double v, Range r, const char* name) {
  if (InRange(v, r)) return;
  const std::string label = name ? name : k > 0 ? "value " + std::to_string(k) : "a value";
  RefuseValue(message, k, v, label + " " + RangeText(r));
}

void CheckOrder(const std::string& message, int kLow, double low, int kHigh, double high) {
  // Equal ends pass; the negated test also refuses a NaN at either end.
  if (!(high >= low))
    RefuseValue(message, kHigh, high, Text("value %d not below value %d (%s)", kHigh, kLow, NumberText(low).c_str()));
}

// The value just read is named by its place unless it is the first.
int ScanIntIn(Range r, const std::string& message) {
  // ValuesRead() already counts this value, so the second of a data set is checked as "value 2".
  const int n = ScanInt(message);
  CheckValue(message, ValuesRead() > 1 ? ValuesRead() : 0, n, r);
  return n;
}

double ScanRealIn(Range r, const std::string& message) {
  const double x = ScanReal(message);
  CheckValue(message, ValuesRead() > 1 ? ValuesRead() : 0, x, r);
  return x;
}

std::string FMessage(int n) { return Text("Error for F %d in control", n); }

void NeedValues(int got, int k, int n) {
  if (got < k) RefuseDataSet(FMessage(n), CountText(k, got));
}

void CheckF(int n, int k, double v, Range r) {
  if (!InRange(v, r)) CheckValue(FMessage(n), k, v, r);
}

void ScanIntF(int n, int& setting, Range r) {
  ScanControl("%d", &setting);
  CheckF(n, 0, setting, r);
}

void ScanRealF(int n, double& setting, Range r) {
  ScanControl("%lf", &setting);
  CheckF(n, 0, setting, r);
}

void ScanCountedIntF(int n, int& setting, Range r) {
  // The count comes first: a value not read would leave the old setting to pass the range check.
  NeedValues(ScanControl("%d", &setting), 1, n);
  CheckF(n, 0, setting, r);
}

void ScanCountedRealF(int n, double& setting, Range r) {
  NeedValues(ScanControl("%lf", &setting), 1, n);
  CheckF(n, 0, setting, r);
}

}  // namespace telvo
