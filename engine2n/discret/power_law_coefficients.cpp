#include "discret/power_law_coefficients.h"

#include <algorithm>
#include <iterator>

#include "discret/coefficient_sides.h"
#include "discret/face_quantities.h"
#include "discret/multi_connection_coefficients.h"
#include "discret/second_order_coefficients.h"
#include "model/model.h"
#include "solvers/solver_stencil.h"

namespace telvo {

namespace {

enum class Branch { MultiLevel, FirstOrder, SecondOrder };

bool MultiLevel() { return NoGridLevels > 0; }

Branch ChooseBranch() {
  // The multi-level driver's coarse levels take the reduced pass whatever the
  // second-order flags say.
  if (MultiLevel()) return Branch::MultiLevel;
  // As the solvers do: the second-order terms are in use where the flag asks
  // for them and their arrays exist (the allocation makes them for every
  // flag, so only a flag set past AllocateSecondOrderArrays lacks them).
  if (Equation >= 0 && Equation < (int)std::size(SOUFlag) && SOUFlag[Equation] != 0 && SecondNeighboursAllocated())
    return Branch::SecondOrder;
  return Branch::FirstOrder;
}

inline bool Active2Beside0(int a, int b) { return a >= 2 && b <= 0; }

// Each face writes for both its cells the upwind share of its flux plus the
// diffusion part E that `diffusion` gives an interior face; a boundary face
// carries convection only, so an inflow gives its cell |F|.
template <typename Diffusion>
void FaceLoop(int first, int last, Diffusion diffusion) {
  const SideArrays out = SideArrays::Coefficients();
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    const double F = Fflux[f];
    const double E = (c1 != 0 && c2 != 0) ? diffusion(f, c1, c2, F) : 0.0;
    out.write(c1, Ftype1[f], std::max(-F, 0.0) + E);
    out.write(c2, Ftype2[f], std::max(F, 0.0) + E);
  }
}

void FirstOrderFaces(int first, int last) {
  const FaceSettings st = ReadFaceSettings();
  const bool activity = CellActivityMode > 0 && !Cactive.empty();
  FaceLoop(first, last, [&](int f, int c1, int c2, double F) {
    const FaceConductance k = ConductanceOf(st, f, c1, c2, true);
    double E = k.D * PowerLawFaceFactor(st, k, F);
    if (k.vertical && st.density) E = E * DensityDamping(st, c1, c2);
    E += FaceFrictionTerm(st, f, c1, c2);
    if (activity && (Active2Beside0(Cactive[c1], Cactive[c2]) || Active2Beside0(Cactive[c2], Cactive[c1])))
      E *= 0.2;
    return E;
  });
}

// No density damping, no friction, no activity rule.
void MultiLevelFaces(int first, int last) {
  const FaceSettings st = ReadFaceSettings();
  FaceLoop(first, last, [&](int f, int c1, int c2, double F) {
    const bool vertical = VerticalTypeFace(f);
    const double g = DistanceWeight(f);
    const double gamma = FaceDiffusivity(st, f, c1, c2, vertical, g, true);
    const double geometry = Fareas[f] * g * st.s;
    const double v = vertical ? PowerLawFactor(F, gamma * Fareas[f] * g * st.s) * st.damp2 : st.damp1;
    // The effective diffusivity, not the face diffusivity, is bounded here.
    return geometry * std::max(gamma * v, st.minGamma);
  });
}

// Every neighbour coefficient of the whole cell list, not only those of the
// range: the previous time level takes the rest.
void TimeWeightScaling() {
  const double factor = 1.0 - TimeWeight;
  for (Array1<double>* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab})
    for (int c = 1; c <= NoCells; ++c) (*a)[c] *= factor;
}

}  // namespace

void PowerLawCoefficientsActiveBegin() {
  // A missing neighbour (number 0) reads as zero.
  Cidist[0] = 0.0;
  Cjdist[0] = 0.0;
  Cvelx[0] = 0.0;
  Cvely[0] = 0.0;
}

void PowerLawCoefficientsActiveFaces(int first, int last) {
  switch (ChooseBranch()) {
    case Branch::MultiLevel: MultiLevelFaces(first, last); return;
    case Branch::FirstOrder: FirstOrderFaces(first, last); return;
    case Branch::SecondOrder: SecondOrderDiffusionPass(first, last); return;
  }
}

void PowerLawCoefficientsActiveFinish(int first, int last) {
  switch (ChooseBranch()) {
    case Branch::MultiLevel: return;
    case Branch::FirstOrder:
      if (TimeStep > 1e-8 && TimeWeight > 1e-8) TimeWeightScaling();
      // After the scaling: the lists it writes are not scaled.
      if (VerticalGridVariant > 0) PowerLawCoefficientsMulti();
      return;
    case Branch::SecondOrder:
      // The convection pass adds into entries of other faces: it follows the
      // diffusion pass of every chunk, over the whole range on this thread,
      // so any chunking gives the one-call result.
      SecondOrderConvectionPass(first, last);
      if (VerticalGridVariant > 0) PowerLawCoefficientsMulti();
      return;
  }
}

void PowerLawCoefficientsActive(int first, int last) {
  PowerLawCoefficientsActiveBegin();
  PowerLawCoefficientsActiveFaces(first, last);
  PowerLawCoefficientsActiveFinish(first, last);
}

bool MomentumMultiLevelBranch() { return MultiLevel() && SOUFlag[1] == 0; }

double HorizontalVectorCosine(double x1, double y1, double x2, double y2) {
  return (x1 * x2 + y1 * y2) / (std::sqrt((x2 * x2 + y2 * y2) * (x1 * x1 + y1 * y1)) + 1e-20);
}

}  // namespace telvo
