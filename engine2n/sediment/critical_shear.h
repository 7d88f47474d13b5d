// The critical Shields parameter of a grain from its particle Reynolds
// number X = u* d / ν.
#pragma once

namespace telvo {

// Curve 0 (the default) is a log10 polynomial between X = 0.2 and 500;
// curves 1 to 3 ("F 251") are exponential fits on X limited to
// 0.01..100000.  Other curve numbers take the default.
double ShieldsParameter(int curve, double X);

}  // namespace telvo
