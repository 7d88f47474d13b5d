/*
 * Remembers the lines said under the current RunNumber and forgets them once that number has
 * changed.
 */
#include "model/said_once.h"

#include <mutex>
#include <set>

#include "model/boogie.h"
#include "model/runstate.h"

namespace telvo {

namespace {

std::mutex SaidLock;
int SaidRun = -1;
std::set<std::string> SaidLines;

}  // namespace

std::vector<std::string> SayOnceInThisRun(const std::vector<std::string>& lines) {
  std::lock_guard<std::mutex> g(SaidLock);
  if (SaidRun != RunNumber) {
    SaidRun = RunNumber;
    SaidLines.clear();
  }
  std::vector<std::string> said;
  for (const std::string& line : lines)
    if (SaidLines.insert(line).second) {
      // Reached only when the insert was new, so a line that stands twice in `lines` is said once.
      BoogieAndTerminal(line);
      said.push_back(line);
    }
  return said;
}

}  // namespace telvo
