// Test support of the two-layer bed tests on the fixture block: the layers
// of one column set and checked as a whole.
#pragma once

namespace telvo::test {

// Active layer (thickness T1, fractions f1 of sizes 1 and 2) over the
// inactive one (T0, f0); entry 0 of the fractions is unused.
struct TwoLayerBed {
  double T1, T0, f1[3], f0[3];
};

void SetTwoLayerBed(int b, const TwoLayerBed& bed);
void ExpectTwoLayerBed(int b, const TwoLayerBed& want, double tol);
// Every column but b keeps the layers of SetColumnState (0.1 m over 1.0 m)
// and moves 0.
void ExpectOtherColumnsAtRest(int b);

}  // namespace telvo::test
