#include "support/movable_bed.h"

#include "support/channel_case.h"
#include "support/child.h"

namespace telvo::test {

namespace {

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

// The control reader takes no first fixed level below 0; rule 1 never reads
// level 1 (the bed), so 0.0 there builds the same cells as -1.0 would.
std::string Control(const std::string& letters, const std::string& steps, const std::string& sediment,
                    const std::string& extra) {
  std::string s = ChannelControl(letters);
  Replace(s, "F 1 Q", "F 1 E");
  Replace(s, "G 1 52 7 11 1", "G 1 52 7 12 1");
  Replace(s, "G 3 0.0 0.1", "G 3 0.0 0.0 0.1");
  Replace(s, "K 1 5000 50000", steps);
  return s + "F 64 1\nF 37 2\n" + sediment +
         "F 17 60\nF 33 60 20\nG 18 0.5 0.0 0.0 0.0 0.001 0.0001\nF 222 0\n" + extra;
}

// The channel's koordina with the bed raised by `raise` at i >= `from`.
std::string RaisedKoordina(int from, double raise) {
  return ChannelPointsWithBed([=](int i, int, double, double, double z) { return i >= from ? z + raise : z; });
}

}  // namespace

std::string MovableBedControl(const std::string& letters, const std::string& extra) {
  return Control(letters, "K 1 20 50000", "S 1 0.0002 0.02\nM 1 1 0.001\n", extra);
}

void CopyMovableBed(const std::string& dir, const std::string& letters, const std::string& extra) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(dir + "/" + f, ReadFile(ChannelCaseDir() + f));
  WriteFile(dir + "/control", MovableBedControl(letters, extra));
}

void CopySlideCase(const std::string& dir, const std::string& letters, const std::string& extra) {
  WriteFile(dir + "/unstruc", ReadFile(ChannelCaseDir() + "unstruc"));
  WriteFile(dir + "/koordina", RaisedKoordina(27, 0.6));
  WriteFile(dir + "/control", Control(letters, "K 1 1 50000", "S 1 0.05 1.0\nF 56 50 0.1\n", extra));
}

}  // namespace telvo::test
