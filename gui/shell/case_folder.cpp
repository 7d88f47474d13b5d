/*
 * Probes write permission on the working folder, then on its log, and returns the first failure.
 */
#include "gui/shell/case_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace telvo {

std::string CaseFolderUnwritable() {
  if (access(".", W_OK) != 0) return std::string("The case folder cannot be written (") + std::strerror(errno) + ")";
  // An absent boogie is no refusal; errno comes from the W_OK probe.
  if (access("boogie", F_OK) == 0 && access("boogie", W_OK) != 0)
    return std::string("The log boogie cannot be written (") + std::strerror(errno) + ")";
  return "";
}

}  // namespace telvo
