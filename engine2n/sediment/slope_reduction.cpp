/*
 * Turns the slope of a bottom face and the flow over it into a factor K. `BedSlopeReduction` is
 * the entry: it screens the column, chooses the slope angle and hands the face normal and cell
 * velocity to `SlopeFactor`, which branches by method. K is written only when it returns true.
 */
#include "sediment/slope_reduction.h"

#include <algorithm>
#include <cmath>

#include "discret/cos_angle_2d.h"
#include "model/model.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

// Rounding can leave a unit component a little outside [-1, 1].
double Acos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }

double BottomNormalZ(int c) {
  const int f = Csurfb[c];
  return f >= 1 && f < Fvec_z.size() ? Fvec_z[f] : 0.0;
}

// "F 204": the bed slope averaged over walks of about that length from c0
// along both grid directions, each cell weighted by its half length.
double AveragedSlope(int c0) {
  // The first walk of each direction starts at c0 and the second at its neighbour, so c0 counts
  // once per direction. With an average length of 10 and half lengths of 2, run reaches 4, 8, 12
  // and the walk stops after three cells.
  double sum = 0.0, length = 0.0;
  auto walk = [&](int start, const Array1<int>& next, const Array1<double>& half) {
    double run = 0.0;
    for (int m = start, steps = 0; IsCell(m) && steps < NoCells; m = next[m], ++steps) {
      sum += BottomNormalZ(m) * half[m];
      length += half[m];
      run += 2.0 * half[m];
      if (run >= SlopeAverageLength) break;
    }
  };
  walk(c0, Ccellw, Cidist);
  walk(Ccelle[c0], Ccelle, Cidist);
  walk(c0, Ccells, Cjdist);
  walk(Ccelln[c0], Ccelln, Cjdist);
  return Acos(sum / (length + 1e-20));
}

}  // namespace

double SlopeAngle(double nx, double ny, double nz, double wx, double wy) {
  const double cross = nx * wy - ny * wx;
  // The line runs along (nz wy, -nz wx, -cross), so s is its vertical part over its length. Normal
  // (0.6, 0, 0.8) with w = (0, 1) gives 0.6, about 37 degrees; w = (1, 0) gives 0.
  const double s = std::fabs(cross) / (std::sqrt(nz * wy * nz * wy + nz * wx * nz * wx + cross * cross) + 1e-20);
  return std::asin(std::min(s, 1.0));
}

double SlopeFactor(int method, double phi, double nx, double ny, double nz, double u, double v) {
  const double cosAlpha = CosAngle2D(nx, ny, u, v);
  // c runs from 0 for flow against the slope to 1 for flow down it, given an upward normal.
  const double c = 0.5 * (1.0 + cosAlpha);
  // κ stands for 1/tan of the angle of repose: the first value against the
  // slope, the second along it.
  const double kappa = (1.0 - c) * SlopeCoefAgainst + c * SlopeCoefAlong;
  double K = 1.0;
  switch (method) {
    case 1:
    case 2:
    case 3:
    case 4: {
      const double beta = -std::sin(phi) * cosAlpha * kappa;
      const double t = std::tan(phi);
      const double cs = std::cos(phi);
      // On a flat bed K is 1. Straight down a slope with tan(phi) = 0.5 and kappa = 1, beta is
      // -0.447 and the root 0.894, so K is 0.447. The 0.01 keeps the root real on steep slopes.
      K = beta + std::sqrt(std::max(cs * cs * (1.0 - t * t * kappa * kappa) + beta * beta, 0.01));
      break;
    }
    case 5:
    case 6: {
      const double repose = std::atan(1.0 / kappa);
      // Passing the flow turned by a right angle gives the inclination along the flow; the
      // unturned flow below gives the one across it. Against the slope the sign flips, so the
      // first base exceeds 1 and raises K.
      double along = SlopeAngle(nx, ny, nz, v, -u);
      if (cosAlpha < 0.0) along = -along;
      const double across = SlopeAngle(nx, ny, nz, u, v);
      K = 0.954 * std::pow(std::max(1.0 - along / repose, 0.0), 0.745) *
          std::pow(std::max(1.0 - across / repose, 0.0), 0.372);
      break;
    }
    case 7:
    case 8:
      K = std::cos(phi) * std::sqrt(std::max(1.0 - std::tan(phi) * kappa, 0.0));
      break;
    default:
      return 1.0;
  }
  return std::max(K, MinSlopeFactor);
}

bool BedSlopeReduction(int b, int c0, int Nd, double& K) {
  const int method = SlopeMethod;
  if (method < 1 || method > 8) return false;
  if (!(BSedDistrib[0][0][b] + BSedDistrib[1][0][b] > Diameter[1])) return false;
  if (method % 2 == 0 && Nd < 1) return false;
  const int f = Csurfb[c0];
  if (f < 1 || f >= Fvec_z.size()) return false;
  const double nx = Fvec_x[f], ny = Fvec_y[f], nz = Fvec_z[f];
  // Averaging replaces only the angle; the slope's direction still comes from the face of c0.
  const double phi = (method <= 2 && SlopeAverageLength >= 1e-7) ? AveragedSlope(c0) : Acos(nz);
  K = SlopeFactor(method, phi, nx, ny, nz, Cvelx[c0], Cvely[c0]);
  return true;
}

}  // namespace telvo
