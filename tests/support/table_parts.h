// Test support: a long table of cases split among the tests of a
// parameterised suite, which CTest runs as processes of their own, side by
// side, each within its time.  Part p of n takes the rows p, p + n, p + 2n,
// ..., so that every part has rows of every kind and the parts together
// have every row once.
#pragma once

#include <cstddef>

namespace telvo::test {

inline bool InPart(size_t row, int part, int parts) { return row % (size_t)parts == (size_t)part; }

}  // namespace telvo::test
