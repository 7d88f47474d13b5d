// Scratch of the sand slide's transfer through the bed layers: the volume
// taken per size (entries 1..NoSizes, NoSizes <= 20) and their sum in entry
// 0.  Fixed, so that a slide allocates nothing.
#pragma once

namespace telvo {

constexpr int SlideSizeEntries = 21;
inline double SlideSizeVolumes[SlideSizeEntries] = {};

}  // namespace telvo
