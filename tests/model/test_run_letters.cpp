// The letters that follow the one running: what a reader asks to know which
// letter Y maps the groups it read anew.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/run_letters.h"
#include "model/settings_run.h"

namespace telvo {
namespace {

TEST(RunLetters, TheLettersThatFollowOverThePassesUpToAnX) {
  struct Row {
    const char* choice;  // RunChoice as kread stores it: the blank first
    int repeats, pass, position;
    const char* follow;
  };
  const Row rows[] = {
      {" UYHWM", 1, 1, 1, "YHWM"},
      {" UYHWM", 1, 1, 4, "M"},
      {" UYHWM", 1, 1, 5, ""},
      // Later passes skip U; the passes after the next repeat it.
      {" UHWM", 3, 1, 1, "HWMHWM"},
      {" WUY", 2, 1, 2, "YWY"},
      // Lower case, digits, blanks and A, B, Z do nothing; only the first 10
      // characters count.
      {" Uy1 ABZH", 1, 1, 1, "H"},
      {" UHHHHHHHHY", 1, 1, 1, "HHHHHHHH"},
      // Nothing runs after an X.
      {" UXY", 2, 1, 1, ""},
      {" UHX", 2, 1, 1, "H"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.choice);
    std::memset(RunChoice, ' ', sizeof RunChoice);
    std::memcpy(RunChoice, r.choice, std::strlen(r.choice));
    RunRepeats = r.repeats;
    NoteRunLetter(r.pass, r.position);
    EXPECT_EQ(RunLettersToFollow(), r.follow);
  }
  // Outside the letters (a command of the desktop) none follows.
  NoteRunLettersEnded();
  EXPECT_EQ(RunLettersToFollow(), "");
}

}  // namespace
}  // namespace telvo
