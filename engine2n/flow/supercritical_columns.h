// "F 93": supercritical water columns are corrected as one body.
#pragma once

namespace telvo {

// Every column of ColumnStart..ColumnEnd whose mean horizontal speed u has
// u^2 > 9.81 h (h its depth) gives each of its cells the column means of
// `Pres` and of the pressure correction `Cf`.  Between the solve and the
// correction.
void SupercriticalColumns();

}  // namespace telvo
