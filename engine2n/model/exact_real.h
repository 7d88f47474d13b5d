// A real written into a text file that a reader takes back as the same
// double.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

namespace telvo {

// "%lf" (six decimals) where it reads back as v, so that a file of such
// values stays as it was always written; else the shortest form that does
// ("0.019770609664000006", "1e-07").  Every "%lf" reader takes both.  Every
// real that the system reads back from a file it wrote is written so.
std::string ExactReal(double v);

// The values as ExactReal writes them, one blank between two, then `after`
// ("1.500000 0.30000000000000004\n").
void PrintExactReals(FILE* f, std::initializer_list<double> values, const char* after);

// The shortest text that reads back as v ("0.1", "1e+20", "nan").
std::string ShortestReal(double v);

// Whether the whole of `text` reads back as the same double as v.
bool ReadsBackAs(const char* text, double v);

}  // namespace telvo
