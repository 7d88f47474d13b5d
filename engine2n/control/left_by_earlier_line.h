// What an earlier line of a data set given again leaves in force that the
// later line does not give again, for the warning that the later line
// replaces it: a user who takes the earlier line for replaced whole and
// deletes it would change the run.
#pragma once

#include <string>
#include <vector>

#include "control/given_values.h"

namespace telvo {

// `record` ("F 36", "M 1 1") was given by the lines `before` holds and is
// read again with `now`; `endedAtNote`: the reading ended at a note, whose
// warning names the values it kept.  "; the bottom condition 1 (F 181) that
// line 3 set stays in force", or "" when the later line leaves nothing of
// the earlier in force.
std::string LeftByEarlierLine(const std::string& record, const GivenRecord& before,
                              const std::vector<GivenValue>& now, bool endedAtNote);

}  // namespace telvo
