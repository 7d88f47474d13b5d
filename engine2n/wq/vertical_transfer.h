// Process codes that move a constituent up or down its column instead of
// making or taking it: settling or rising at a velocity (11, 123), buoyant
// colonies rising by Stokes' law (221, 131, 81) and swimming towards a light
// level (51).  Each moves a flux H between a cell and its neighbour above or
// below in the equation of constituent F.
#pragma once

#include "model/model.h"

namespace telvo {

// H > 0 goes to the cell above (dropped at a surface cell); H < 0 goes to
// the cell below and, from a bed cell, leaves the water.
void TransferVertically(int c, double H);

// One record each, over cells 1..`NoCells`.
void VerticalVelocityTransfer(const QRecord& q);   // 11
void LimitedVerticalTransfer(const QRecord& q);    // 123
void StokesRiseByDensity(const QRecord& q);        // 221
void StokesRiseLimited(const QRecord& q);          // 131
void StokesRiseByLight(const QRecord& q);          // 81
void SwimTowardsLight(const QRecord& q);           // 51

// The kinematic viscosity of water (m2/s) at T degrees Celsius.
double WaterViscosity(double T);
// Stokes' rise velocity (m/s, up positive) of a colony of size d and shape
// divisor s with relative density rho in water of viscosity nu.
double StokesVelocity(double d, double s, double rho, double nu);

}  // namespace telvo
