#include "discret/face_factors.h"

#include <cstdio>

#include "discret/face_quantities.h"
#include "discret/power_law_coefficients.h"
#include "model/model.h"

namespace telvo {

namespace {

enum class MomentumBranch { FirstOrder, SecondOrder, MultiLevel };

// As the momentum assembly chooses: the multi-level branch, else the second
// order of K 6 (its variant or branch), else the first order.
MomentumBranch Branch() {
  if (MomentumMultiLevelBranch()) return MomentumBranch::MultiLevel;
  if (SOUFlag[1] != 0) return MomentumBranch::SecondOrder;
  return MomentumBranch::FirstOrder;
}

void Add(std::string& words, const char* what) {
  words += words.empty() ? ", at the faces " : ", ";
  words += what;
}

}  // namespace

std::string MomentumFaceFactorWords(bool vertical) {
  const FaceSettings st = ReadFaceSettings();
  const MomentumBranch branch = Branch();
  std::string words;
  char b[64];
  // "F 76" acts in the first-order and multi-level branches; the second
  // order takes its second value only inside the density damping.
  const double damp = vertical ? st.damp2 : st.damp1;
  if (branch != MomentumBranch::SecondOrder && damp != 1.0) {
    std::snprintf(b, sizeof b, "x %g (F 76)", damp);
    Add(words, b);
  }
  if (vertical && branch != MomentumBranch::MultiLevel && st.temperatureDamping) {
    if (branch == MomentumBranch::SecondOrder && st.damp2 != 1.0) {
      std::snprintf(b, sizeof b, "x %g (F 76)", st.damp2);
      Add(words, b);
    }
    Add(words, "x the density damping (F 71)");
  }
  if (!vertical && branch != MomentumBranch::MultiLevel && st.friction != 0) Add(words, "+ friction (F 176)");
  if (branch == MomentumBranch::FirstOrder && CellActivityMode > 0)
    Add(words, "x 0.2 between active and inactive cells (F 236)");
  return words;
}

}  // namespace telvo
