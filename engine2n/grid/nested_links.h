// Nearest-point links between nested blocks and the blocks one level away.
#pragma once

namespace telvo {

void LinkNestedColumns();

}  // namespace telvo
