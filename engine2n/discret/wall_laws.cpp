// The wall-law entry: the two stores, the turbulence-model-3 mode, the
// clearing of thin and wall cells and the choice of the variant's terms.
#include "discret/wall_laws.h"

#include <algorithm>
#include <cmath>

#include "discret/wall_law_terms.h"
#include "model/model.h"

namespace telvo {

namespace {

enum class WallMode { ModelThree, Variant };

// Model 3 replaces the k and epsilon wall terms of every cell; its velocity
// equations take the variant's terms like every other model.
WallMode ChooseWallMode() {
  if (TurbulenceModel == 3 && (Equation == 5 || Equation == 6)) return WallMode::ModelThree;
  return WallMode::Variant;
}

bool WallTermEquation(int e) { return (e >= 1 && e <= 3) || e == 5 || e == 6; }

// Every cell, wall or not, gets k and epsilon from the wall formulas at half
// the square root of its horizontal area; the values are set, not added.
void ModelThreeCells(const WallConstants& w, int first, int last) {
  const bool kEquation = Equation == 5;
  for (int c = first; c <= last; ++c) {
    WallCell q;
    q.c = c;
    FillWallQuantities(w, q);
    const double y = std::min(0.5 * std::sqrt(q.volume / (2.0 * q.dk + 1e-20)), 1000.0);
    if (kEquation) {
      const double yplus = Yplus(w, y, q.k);
      // y+ is 0 while k is: the floor keeps the division by F sound.
      const double F = (WallLawSides == 3 && yplus < 11.63) ? std::max(yplus, UplusMin)
                                                           : std::max(2.5 * std::log(30.0 * y / Roughness), UplusMin);
      Cap[c] = w.R75 * std::sqrt(q.kc) * F / y * q.volume;
      // The fourth power of the speed, not the square of the k form.
      Csource[c] = q.T * (q.U2 * q.U2) / (F * y) * q.volume;
    } else {
      Cap[c] = 1e30;
      Csource[c] = 1e30 * (w.C75 * std::pow(q.kc, 1.5) / (Kappa * y));
    }
  }
}

}  // namespace

void WallLawsBegin() {
  if (!(Roughness > 1e-6)) Roughness = 1e-6;
  Kappa = 0.4;
}

void WallLawsCells(int first, int last) {
  const WallConstants w = ReadWallConstants();
  if (ChooseWallMode() == WallMode::ModelThree) {
    ModelThreeCells(w, first, last);
    return;
  }
  const int equation = Equation;
  const int variant = WallLawType;
  const bool terms = WallTermEquation(equation) &&
                     (variant == 0 || variant == 11 || variant == 8 || variant == 9);
  const bool thin = WallZeroFlag == 1;
  const double limit = DepthLimit2;
  const bool surfaceEpsilon = (variant == 0 || variant == 11) && equation == 6 && TurbulenceModel == 16 &&
                              F185Flag == 1;
  // Each step touches only the cell itself, so the steps run cell by cell:
  // thin-cell clearing, wall-cell clearing, the wall terms, the surface value.
  for (int c = first; c <= last; ++c) {
    if (thin && Ckdist[c] < limit) {
      Cap[c] = 0.0;
      Csource[c] = 0.0;
    }
    WallCell q;
    if (GatherWalls(c, q)) {
      // What the caller put into a wall cell gives way to the wall terms.
      Cap[c] = 0.0;
      Csource[c] = 0.0;
      if (terms) {
        FillWallQuantities(w, q);
        if (variant == 0 || variant == 11)
          StandardWallTerms(w, q, equation, variant);
        else
          TransitionalWallTerms(w, q, equation, variant);
      }
    }
    if (surfaceEpsilon && Ccellt[c] == 0) SurfaceEpsilon(w, c);
  }
}

void WallLaws(int first, int last) {
  WallLawsBegin();
  WallLawsCells(first, last);
  WallLawsColumns(first, last);
}

}  // namespace telvo
