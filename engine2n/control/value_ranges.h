// The accepted ranges of the values of `control`, their checks and the
// rules of the F rows: a value outside its range refuses its data set.
#pragma once

#include <limits>
#include <string>

namespace telvo {

// The accepted range of a value, as its refusal names it ("from 0 to 20",
// "above 0", "not below 1e-10 and below 1", "between 0 and 0.5, both
// excluded").  Written as the accepted one, so that a NaN is never in it.
struct Range {
  double lo, hi;
  bool loOpen, hiOpen;
};
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr Range Within(double lo, double hi) { return {lo, hi, false, false}; }
constexpr Range NotBelow(double lo) { return {lo, kUnbounded, false, false}; }
constexpr Range Above(double lo) { return {lo, kUnbounded, true, false}; }
constexpr Range NotAbove(double hi) { return {-kUnbounded, hi, false, false}; }
constexpr Range AboveUpTo(double lo, double hi) { return {lo, hi, true, false}; }
constexpr Range FromBelow(double lo, double hi) { return {lo, hi, false, true}; }
constexpr Range Between(double lo, double hi) { return {lo, hi, true, true}; }
bool InRange(double v, Range r);
std::string RangeText(Range r);
// A number as a refusal shows it: whole numbers below a million without a
// point, others in the fewest digits that give the value back ("0.1",
// "1e-20", "1e7", "5e10").
std::string NumberText(double v);

// Refuses the data set with `message` unless value k lies in `r`:
// "value 2 from 0 to 10 expected, found 11"; k 0 names the data set's only
// value ("a value not below 0 expected, found -1"); a `name` stands for
// either ("a level from 0 to 11 expected, found 12").
void CheckValue(const std::string& message, int k, double v, Range r, const char* name = nullptr);
// Refuses the data set with `message`, naming value k and what it should
// have been: "<expected> expected, found <value k>" (k 0: the only value).
[[noreturn]] void RefuseValue(const std::string& message, int k, double v, const std::string& expected);
// Refuses it unless value kHigh is not below value kLow, the two ends of an
// area or a range: "value 3 not below value 2 (5) expected, found 3".
void CheckOrder(const std::string& message, int kLow, double low, int kHigh, double high);

// The common value rules.  Each value comes from one counted scan; a value
// that is missing or outside its accepted range refuses the data set with
// `message` (code 1).
int ScanIntIn(Range r, const std::string& message);
double ScanRealIn(Range r, const std::string& message);

// "Error for F n in control": the message of the F rows that have none of
// their own.
std::string FMessage(int n);
// Refuses F n unless a scan read `got` of the `k` values the row needs.
void NeedValues(int got, int k, int n);
// Value k of F n checked with the row's message.
void CheckF(int n, int k, double v, Range r);

// One value of F n scanned straight into its setting and refused with the
// row's message unless it lies in `r`.  Uncounted, a value the scan does not
// reach leaves the setting as it was, and that is what is checked; counted,
// the row is refused unless it was read.
void ScanIntF(int n, int& setting, Range r);
void ScanRealF(int n, double& setting, Range r);
void ScanCountedIntF(int n, int& setting, Range r);
void ScanCountedRealF(int n, double& setting, Range r);

}  // namespace telvo
