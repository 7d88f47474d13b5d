// The warnings said once a data set has been read.
#pragma once

#include <string>
#include <vector>

#include "control/given_values.h"

namespace telvo {

// A data set has been read: a warning in `boogie` and on standard error
// when its values ended at a note ("Warning: W 1 on line 13 ends at
// '(strickler)': values 2 and 3 keep their defaults 1 and 1"; a value an
// earlier line gave is named with that line: "value 2 keeps 3, from line
// 21", or with the data set that gave it: "value 4 keeps 3, from F 79 of
// line 2"), when numbers stand after its last value on its line ("Warning: K 1
// on line 3 takes 2 values (5 000); '50000' after them is not read"), when
// it follows a comment marker of another language that begins a word on its
// line ('#', '//', '!', '%', ';', '--'; at the line's start also '*', 'c'
// and 'rem'), which `control` does not have ("20%" and "run#2" hold none),
// and when it gives again a record that an earlier line gave ("Warning: W 1
// on line 14 replaces W 1 of line 13: 50 for 30", "Warning: F 237 1 on line
// 22 replaces F 237 1 of line 21: 5.0 for 4.0", naming what the earlier
// line leaves in force: control/left_by_earlier_line.h), and when it replaces a
// value that another data set giving the same setting gave on an earlier
// line (control/shared_settings.h).  `name` is the data set's
// letter and numbers ("W 1"); `record` is false for a data set without a
// reader and for one that adds a row (G 13, W 6 ...): given again, it
// replaces nothing.  The first `keyValues` values of a record join its name
// (the group of "F 237 1": control/dataset_registry.h); `leading` are values
// that the frame read with the name (the count of L), before the reader's.
void FinishDataSet(const std::string& name, bool record = false, int keyValues = 0,
                   const std::vector<GivenValue>& leading = {});

}  // namespace telvo
