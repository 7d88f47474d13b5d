/*
 * Copies the global title from place 1, ending at its NUL or after TitleTextSize - 1 characters.
 */
#include "files/tecplot_title.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/model.h"

namespace telvo {

std::string TecplotTitle() {
  const char* title = TitleText + 1;
  std::string text(title, strnlen(title, TitleTextSize - 1));
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

}  // namespace telvo
