// A real written into a text file that a reader takes back as the same
// double.
#pragma once

#include <string>

namespace telvo {

// "%lf" (six decimals) where it reads back as v, so that a file of such
// values stays as it was always written; else the shortest form that does
// ("0.019770609664000006", "1e-07").  Every "%lf" reader takes both.
std::string ExactReal(double v);

}  // namespace telvo
