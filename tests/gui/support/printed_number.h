// Test support: a number as a plot printed it ("  19.77 mm, max=", "1.00e+05
// , max="): its value, the size of its last digit and its decimals, where
// it ends, and the word after it, before a comma (its unit: "mm", "%",
// "m/s"; "" where none follows).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace telvo::test {

struct PrintedNumber {
  double value = 0, lastDigit = 1;
  int decimals = 0;
  size_t end = 0;
  std::string word;
};

// The number at `at` (blanks before it skipped), or none.
std::optional<PrintedNumber> PrintedNumberAt(const std::string& text, size_t at);
// The number just after the first `key` of the text, or none.
std::optional<PrintedNumber> PrintedNumberAfter(const std::string& text, const std::string& key);

}  // namespace telvo::test
