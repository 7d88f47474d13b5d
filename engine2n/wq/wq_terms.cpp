/*
 * Computes the temperature factor of rates and fills records in memory from plain lists of values.
 */
#include "wq/wq_terms.h"

#include <cmath>

namespace telvo {

double TemperatureFactor(double theta, int c) {
  // Theta 1.1 at 22 degrees gives 1.21; at 20 the factor is 1.
  return WaterTemperature == 1 ? std::pow(theta, Cwq[0][c] - 20.0) : 1.0;
}

QRecord MakeQRecord(int code, int F, std::initializer_list<int> ints, std::initializer_list<double> reals) {
  QRecord q{};
  q.Code = code;
  q.Component = F;
  int* a[6] = {&q.I1, &q.I2, &q.I3, &q.I4, &q.I5, &q.I6};
  double* p[10] = {&q.R1, &q.R2, &q.R3, &q.R4, &q.R5, &q.R6, &q.R7, &q.R8, &q.R9, &q.R10};
  int k = 0;
  // Integers past the sixth are dropped silently; unfilled fields keep the 0 from q{}.
  for (int v : ints)
    if (k < 6) *a[k++] = v;
  k = 0;
  for (double v : reals)
    if (k < 10) *p[k++] = v;
  return q;
}

}  // namespace telvo
