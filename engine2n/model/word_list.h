// Items of a message in words, as the engine's notes and refusals name them.
#pragma once

#include <string>
#include <vector>

namespace telvo {

// "2", "2 and 3", "2, 3 and 4".
inline std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (size_t k = 0; k < items.size(); ++k) text += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
  return text;
}

}  // namespace telvo
