// A reader's fatal refusal that the desktop takes back unwinds past the
// reader's close: the stream it had open, the file's descriptor and the
// file's text held in memory must go with the refusal, or every refused read
// of a program that goes on would leave them behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/shell/router.h"
#include "model/text_input.h"
#include "model/settings_grid.h"
#include "support/child.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

int OpenDescriptors() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)e;
    ++n;
  }
  return n;
}

// Read unstruc file, refused while `unstruc` is open: the file holds fewer
// blocks than "G 25" selects.  The one box it shows.
std::string RefusedReadStreamsRefusedRead() {
  const std::vector<ModalSeen> seen = RunAnsweringModals([] { Router().Run(32774); });
  return seen.size() == 1 ? seen[0].text.toStdString() : std::to_string(seen.size()) + " boxes";
}

}  // namespace

TEST(RefusedReadStreams, ARefusedReadLeavesNoStreamOpen) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    NoG25Blocks = 5;
    const std::string refusal = "Error on first integer on G 25 data set in control file";
    // The first box may load what any first box loads.
    CHILD_EXPECT_TEXT(RefusedReadStreamsRefusedRead().substr(0, refusal.size()), refusal);
    const int descriptors = OpenDescriptors();
    for (int k = 0; k < 5; ++k) CHILD_EXPECT_TEXT(RefusedReadStreamsRefusedRead().substr(0, refusal.size()), refusal);
    CHILD_EXPECT(OpenDescriptors() == descriptors);
    // No stream is left, and with none the text of no file.
    CHILD_EXPECT(OpenInputStreamCount() == 0);
    // The same file is read once "G 25" fits it.
    NoG25Blocks = 0;
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32774); }).empty());
    CHILD_EXPECT(OpenInputStreamCount() == 0 && OpenDescriptors() == descriptors);
  });
}
