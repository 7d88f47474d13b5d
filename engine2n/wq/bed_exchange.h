// The bed exchange of code 2149: each bed column keeps three values of its
// own in `BwqBed` (rows a2, a3, a4 of the record), which an iteration of at
// most 100 steps renews from the water above the bed in every call.
#pragma once

#include "model/model.h"

namespace telvo {

// Columns m = 1..`NoColumns` with a bed cell b = `Bcell`[m]: reads the water
// at b, keeps the state at m, takes from `Csource`[b] the flux into the bed.
// Nothing without `BwqBed` (the first "F 79" value 0).
void BedExchangeWithState(const QRecord& q);

// One column's iteration, as a value: the state after it and the flux factor
// f of its last step; `steps` the number of steps made.
struct BedExchangeStep {
  double T, U, Cn, f;
  int steps;
};
BedExchangeStep IterateBedExchange(const QRecord& q, double waterFeed, double waterF, double Tstate, double Ustate,
                                   double P);

}  // namespace telvo
