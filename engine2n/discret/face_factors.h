// The factors the momentum equations' faces put on top of the diffusivity
// that the files and views show (discret/momentum_diffusivities.h), as
// words for a caption.
#pragma once

#include <string>

namespace telvo {

// The factors and terms that the settings in force add at the momentum
// equations' faces of one type (vertical-type: between a cell and the cell
// above or below), in the branch the momentum assembly takes: "F 76", the
// density damping (F 71 with F 40 and the third value of F 76), the friction
// of F 176, the activity rule of F 236.  Empty when none is in force; else
// ", at the faces x 0.5 (F 76), + friction (F 176)" and the like.  The power-law
// factor of vertical-type faces and the bound F 72 act always and are not
// named here (docs/files.md names them).
std::string MomentumFaceFactorWords(bool vertical);

}  // namespace telvo
