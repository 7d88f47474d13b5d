// Carries the fields of the previous grid onto the cells of the new one, column by column.
#pragma once

namespace telvo {

void RemapColumnFields();

}  // namespace telvo
