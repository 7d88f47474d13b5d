// The adaptive-level extra block of the wetting-and-drying computation.
#pragma once

namespace telvo {

// Builds the extra block beside source block a (record a + 1).  0 when built;
// a negative value (the largest count) when the cell list is full, after the
// capacity message went to `boogie`.
int UnstructureBlockAdaptive(int a);
// The j offset of the extra block's columns from the source's.
int AdaptiveBlockOffset(int a);
// Whether the extra block of source block a fits the G 1 grid; the smallest
// grid sizes that would hold it otherwise.
bool AdaptiveBlockFits(int a, int& needI, int& needJ);

}  // namespace telvo
