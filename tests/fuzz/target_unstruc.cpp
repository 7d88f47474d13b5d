// Fuzz target of the grid file `unstruc` with its `koordina`: run letter U's
// read and set-up.  The input holds `unstruc`, then optionally a line
// "#koordina" and the `koordina` file.  What the reader takes from the
// control file's defaults (the block records, the groups' counts and
// settings, the roughness) is put back before each input.
#include <cstddef>
#include <cstring>

#include "files/unstruc.h"
#include "harness.h"
#include "model/model.h"

namespace {

// The head of a group record: its point and face lists are read only up to
// the counts the file gives.
constexpr std::size_t GroupHead = offsetof(telvo::DischargeGroup, X);
unsigned char GroupsAtStart[telvo::NoDischargeGroupRecords][GroupHead];
telvo::BlockRecord BlocksAtStart[telvo::MaxBlockRecords];
double RoughnessAtStart = 0.0;

void Read() { telvo::ReadUnstrucFile(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace telvo;
  static const bool ready = [] {
    fuzz::StartFixedCase("G 1 12 10 3 1\nF 65 3000 10000 4000 10 1000\n");
    for (int g = 0; g < NoDischargeGroupRecords; ++g) std::memcpy(GroupsAtStart[g], &DischargeGroups[g], GroupHead);
    std::memcpy(BlocksAtStart, Blocks, sizeof BlocksAtStart);
    RoughnessAtStart = Roughness;
    return true;
  }();
  (void)ready;
  for (int g = 0; g < NoDischargeGroupRecords; ++g) std::memcpy(&DischargeGroups[g], GroupsAtStart[g], GroupHead);
  std::memcpy(Blocks, BlocksAtStart, sizeof BlocksAtStart);
  Roughness = RoughnessAtStart;
  NoColumns = 0;
  fuzz::WriteSplitInput("unstruc", "#koordina", "koordina", data, size);
  fuzz::CallReader(Read);
  return 0;
}
