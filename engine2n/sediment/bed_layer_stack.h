// A net deposition on a column's stack of more than two bed layers (layer 0
// the deepest, `Bnolayers` the top, at most "F 134" - 1).
#pragma once

namespace telvo {

// The changes dz[1..n] (m) of column c: every eroded size is taken from the
// top layer downwards, what no layer holds going to `ErosionDefectMass`; the
// deposited sizes then form one deposit, which opens a new top layer while
// there is room, else takes the place freed by merging the most alike pair
// of neighbouring layers, or joins the top layer when that is more alike.
// Returns the thickness taken from layer 0.
double DepositOnLayerStack(int c, int n, const double* dz);

}  // namespace telvo
