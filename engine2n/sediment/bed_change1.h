// The first bed-change variant ("F 255" 1): within each block the
// depositing columns move their corners first, then the columns that lose
// more than nine tenths of their two upper layers, then the other eroding
// columns, so that the deep ones reach the shared corners' floors first.
#pragma once

namespace telvo {

// As BedChange0, without the slope failure; false when the rebuild of the
// cell list failed.
bool BedChange1();

}  // namespace telvo
