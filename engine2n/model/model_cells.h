// Per-cell arrays: topology, geometry, fields and the equation being solved.
#pragma once

#include "model/array.h"

namespace telvo {

// Topology (Part of the cell list; 0 = none).
inline Array1<int> Ccelle, Ccellw, Ccelln, Ccells, Ccellt, Ccellb;
inline Array1<int> Csurfe, Csurfw, Csurfn, Csurfs, Csurft, Csurfb;
inline Array1<int> Cpoint1, Cpoint2, Cpoint3, Cpoint4, Cpoint5, Cpoint6, Cpoint7, Cpoint8;
inline Array1<int> Ctype, Ctrekant, Cclosed, CdischargeGroup, Cactive, Cnearest, CsurfaceMark;
inline Array1<int> Ccolumn, Ccellorder, CgridJ;
inline Array1<int> CeastFar, CwestFar, CnorthFar, CsouthFar;
inline Array1<int> Cnomulte, Cnomultw, Cnomultn, Cnomults;
inline Array2<int> Cmulte, Cmultw, Cmultn, Cmults;  // [cell][k]
inline Array2<int> Cchildren;                        // [cell][5] (or [cell][2])

// Geometry.
inline Array1<double> Volume;
inline Array1<double> Cxcenter, Cycenter, Czcenter;
inline Array1<double> Cidist, Cjdist, Ckdist;
inline Array1<double> Careax, Careay, Careaz;
inline Array1<double> Cdxdi, Cdydi, Cdzdi, Cdxdj, Cdydj, Cdzdj, Cdxdk, Cdydk, Cdzdk;

// Flow and transport fields.
inline Array1<double> Cvelx, Cvely, Cvelz, Pres, Ckinen, Cepsilon;
inline Array1<double> Cgamma, Cgammaz, Croughness, Cporosity;
// The momentum equations' eddy viscosity and vertical diffusivity for the
// output files, computed at write time; `Cgamma` and `Cgammaz` hold the
// last assembled equation's (discret/eddy_viscosity.h).
inline Array1<double> CgammaWritten, CgammazWritten;
inline Array2<double> Cconc;    // [size][cell], sizes 0..NoSizes
inline Array2<double> Cwq;      // [constituent][cell]
inline Array2<double> CStress;  // [13][cell]
inline Array1<double> Cdebug;
inline Array1<double> Cvelx_old, Cvely_old, Cvelz_old, Pres_old, Ckinen_old, Cepsilon_old;
inline Array1<double> CinvAp_old;
inline Array1<double> CUold2, CVold2, CWold2;
inline Array2<double> Cconc_old, Cwq_old;
inline Array1<double> Czcenter_old, Ckdist_old;
inline Array1<double> Cvelx_res, Cvely_res, Cvelz_res, Cpres_res, Ckinen_res, Cepsilon_res;
inline Array1<double> Cvelx2, Cvely2, Cvelz2, CinvAp2;
// The velocities of the pseudo-velocities and the pressure so far ("F 171"
// 2 and more): the pressure equation of the pseudo-velocity step takes its
// face fluxes from them.
inline Array1<double> CvelxPredicted, CvelyPredicted, CvelzPredicted;

// The equation being assembled and solved.  `Cf` and `Cf_old` own arrays of
// their own after allocation; the drivers repoint them (alias) at a field.
inline Array1<double> Cf, Cf_old;
inline Array1<double> Cap, Cae, Caw, Can, Cas, Cat, Cab, Csource;
inline Array1<double> Caee, Caww, Cann, Cass, Catt, Cabb;
inline Array2<double> CaeExtra, CawExtra, CanExtra, CasExtra;      // [cell][k]
inline Array2<double> CaeExtra2, CawExtra2, CanExtra2, CasExtra2;  // [cell][k]
inline Array1<double> CinvAp, CinvApGauss, OldSolution;
// 1 only around the coupled step of the fast driver: solver then solves the
// five FastVars variables instead of Cf.
inline int FastCoupledCall = 0;
inline Array2<double> CapSize, CabSize, CatSize, CsourceSize;  // [row][cell]
inline Array2<double> FastVars, FastVars2;                      // [5][cell]
inline Array1<double> Cbaro1, Cbaro2;
inline Array1<double> NestSum, NestCount;
inline Array1<double> BlockCorrWork1, BlockCorrWork2;

}  // namespace telvo

namespace telvo {
// Relative density of each cell's water from its temperature, filled by the
// baroclinic source at each call (made with "F 67" 1).
inline Array1<double> CrelDensity;
}  // namespace telvo
