/*
 * Finds a number in a plot's text with strtod and works out from its spelling, not its value, how
 * finely it was printed.
 */
#include "support/printed_number.h"

#include <cmath>
#include <cstdlib>

namespace telvo::test {

std::optional<PrintedNumber> PrintedNumberAt(const std::string& text, size_t at) {
  if (at > text.size()) return std::nullopt;
  const char* from = text.c_str() + at;
  char* end;
  const double v = std::strtod(from, &end);
  if (end == from) return std::nullopt;
  std::string token(from, (size_t)(end - from));
  token.erase(0, token.find_first_not_of(' '));
  const size_t e = token.find_first_of("eE");
  const std::string mantissa = token.substr(0, e);
  const size_t dot = mantissa.find('.');
  PrintedNumber n;
  n.value = v;
  n.decimals = dot == std::string::npos ? 0 : (int)(mantissa.size() - dot - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(token.c_str() + e + 1);
  // In "1.00e+05" the 2 decimals and the exponent 5 give 10^3 = 1000; "19.77" gives 0.01.
  n.lastDigit = std::pow(10.0, exponent - n.decimals);
  n.end = (size_t)(end - text.c_str());
  const size_t first = text.find_first_not_of(' ', n.end);
  // A comma next after the number leaves the word empty; otherwise the word runs to the next blank
  // or comma, or to the text's end.
  if (first != std::string::npos && text[first] != ',')
    n.word = text.substr(first, text.find_first_of(" ,", first) - first);
  return n;
}

std::optional<PrintedNumber> PrintedNumberAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? std::nullopt : PrintedNumberAt(text, at + key.size());
}

}  // namespace telvo::test
