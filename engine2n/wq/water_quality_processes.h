// The light-driven and growth processes of the "Q" data sets and the
// vertical migrations, run in one fixed order of codes for the constituent
// whose equation is being assembled.
#pragma once

#include "model/model.h"

namespace telvo {

// For F = `Equation` - 8: one loop over the records of F per code, in the
// order 152, 162, 81, 42, 6100, 281, 361, 252, 291, 371, 261, 121, 272, 151,
// 161, 282, 132, 133, 113, 221, 131, 51, each over cells 1..`NoCells`.  Adds
// to `Csource`; the fixing codes (151, 161, 282, 132) overwrite `Csource`
// and `Cap` of a cell with 1e30-scaled values, the light field (6100) adds
// them.
void WaterQualityProcesses();

// The forms of a rate mu per day at cell c for constituent F: growth
// G(mu), loss L(mu, y) at mu times the yield y, and fixing X(v).
void GrowthTerm(int c, int F, double mu);
void LossTerm(int c, int F, double mu, double y);
void FixValue(int c, double v);

// The light field of code 6100 for one record: every cell pinned (1e30 added
// to `Cap`, 1e30 times the light to `Csource`) to the surface light
// attenuated by up to five constituents.
void LightField(const QRecord& q);

}  // namespace telvo
