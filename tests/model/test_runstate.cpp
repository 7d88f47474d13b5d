// The status texts: cut to their room, and always read whole while an engine
// thread rewrites them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "model/runstate.h"

using namespace telvo;

TEST(StatusText, LongTextsAreCutToTheirRoom) {
  const std::string long_text(300, 'x');
  SetMessageText("%s", long_text.c_str());
  EXPECT_EQ(GetMessageText(), std::string(MessageTextSize - 1, 'x'));
  SetModeText("%s", long_text.c_str());
  EXPECT_EQ(GetModeText(), std::string(ModeTextSize - 1, 'x'));
  // Blanks at both ends belong to the text and must come back untrimmed.
  SetMessageText(" Initial run finished       ");
  EXPECT_EQ(GetMessageText(), " Initial run finished       ");
}

TEST(StatusText, ReadersNeverSeeAMixOfTwoTexts) {
  // Both must fit the message's room uncut, or whole reads would count as mixed.
  const std::string a(150, 'a'), b(150, 'b');
  // Set before the thread starts, so even the earliest read finds one of the two.
  SetMessageText("%s", a.c_str());
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int n = 0; !stop.load(); ++n) SetMessageText("%s", (n % 2 ? a : b).c_str());
  });
  int mixed = 0;
  for (int n = 0; n < 200000; ++n) {
    // One copy serves both comparisons; a second call could return the other text.
    const std::string t = GetMessageText();
    if (t != a && t != b) ++mixed;
  }
  // Without this the writer loops on and join never returns.
  stop = true;
  writer.join();
  EXPECT_EQ(mixed, 0);
}
