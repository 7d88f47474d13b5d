// The stacked blocks of wetting and drying ("F 236" 2 or more): the marked
// block's new surface becomes the bed of the block below it.
#pragma once

namespace telvo {

// With "F 236" 2 or more on a marked block b >= 2: the bed (level 1) of
// block b - 1 takes the surface of block b, s lines lower in j (s = the
// difference of the blocks' last j lines).  Targets outside block b - 1's
// points (another layout) are skipped; block 1 has no block below.
void TfsStackedBlockCopy(int b);

}  // namespace telvo
