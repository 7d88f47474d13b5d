// Notes a run says once: a line read ahead and again by the computation
// that reads its own files is not said twice.
#pragma once

#include <string>
#include <vector>

namespace telvo {

// Says each line (in `boogie` and on standard error) that this run
// (`RunNumber`) has not said yet, in order; returns the lines it said.
std::vector<std::string> SayOnceInThisRun(const std::vector<std::string>& lines);

}  // namespace telvo
