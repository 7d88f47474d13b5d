// Fuzz target of the restart files that run letter O reads: `compres` (two
// constituents), `con2res` and `fracres`, on the small grid with bed columns
// and a time step.  The input holds the three files, `con2res` after a line
// "#con2res" and `fracres` after a line "#fracres".
#include <algorithm>
#include <string>

#include "files/restart_files.h"
#include "harness.h"
#include "model/model.h"

namespace {
void ReadRestart() { (void)telvo::ReadCompresCon2res(); }

void WritePart(const std::string& text, std::size_t from, std::size_t to, const char* name) {
  if (from == std::string::npos)
    telvo::fuzz::WriteText(name, "");
  else
    telvo::fuzz::WriteText(name, text.substr(from, to == std::string::npos ? std::string::npos : to - from));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 37 1\nF 64 30\nF 50 2\nF 17 1.0\n"), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t con2 = text.find("#con2res\n"), frac = text.find("#fracres\n");
  const std::size_t compresEnd = std::min(con2, frac);
  telvo::fuzz::WriteText("compres", text.substr(0, compresEnd == std::string::npos ? text.size() : compresEnd));
  WritePart(text, con2 == std::string::npos ? con2 : con2 + 9, frac > con2 ? frac : std::string::npos, "con2res");
  WritePart(text, frac == std::string::npos ? frac : frac + 9, con2 > frac ? con2 : std::string::npos, "fracres");
  telvo::fuzz::CallReader(ReadRestart);
  return 0;
}
