// The block-boundary list: every cell of a nested block gets Ctype 2, and the
// cells on a nested block's outer edges without a neighbour there are listed
// with that face and the block (NestCell, NestSurf, NestBlock).
#pragma once

namespace telvo {

// 0, or -46 when an entry does not fit (MaxNested - 1 entries).
int BuildBlockBoundaryList();

}  // namespace telvo
