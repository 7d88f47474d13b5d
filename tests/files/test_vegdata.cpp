/*
 * Feeds faulty vegetation input to the vegetation source and checks that it ends the process with
 * the expected status and log text. Each table row runs in a child process with its own temporary
 * directory, so one refusal cannot stop the rows after it. The child loads the channel, keeps a
 * copy of the log and calls the source. The parent then compares the exit status and the log the
 * child left in that directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "discret/vegetation.h"
#include "model/model.h"
#include "support/child.h"
#include "support/vegetation_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The channel with "F 115" 1, `vegdata` read by the first call of the
// vegetation source.  `tail` is what `boogie` ends with; null: nothing added.
TEST(Vegdata, Refusals) {
  struct Case {
    const char* vegdata;  // null: no file
    // Control-file text for the row. The rows on time steps put their F 201 line here, so that the
    // count there can be set against the U and T records of `vegdata`.
    const char* control;
    const char* tail;
    // Several refusals share a code, 248 for instance, so the status alone does not tell them
    // apart; `tail` does.
    int status;
  };
  // Equal levels count as not rising: 0.0 0.5 0.5 1.0 stops at Lev[1] = Lev[2] = 0.5, counted from
  // 0. A count of 2 is exceeded by the third T record, while a count of 3 with two T records is
  // refused as too few.
  const Case cases[] = {
      {"U 1 3 1\n", "", "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n",
       251},
      {"A 10 3 0.0 0.5 0.5 1.0 0.1 0.1 0.1 0.1\n", "",
       "Error for cell (10,3) at time 0\nLevels must be given in rising order\nLev[1] = 0.500000, Lev[2] = 0.500000\n",
       248},
      {"A 10 3 0.0 0.5 1.0 2.0 0.1 0.1\n", "",
       "Error for cell (10,3) at time 0\nHave not read sufficient number of vegparam values\n", 248},
      // A level that cannot be read stops the values at the same place.
      {"A 10 3 0.0 0.5 x\n", "",
       "Error for cell (10,3) at time 0\nHave not read sufficient number of levels\n"
       "Error for cell (10,3) at time 0\nHave not read sufficient number of vegparam values\n",
       248},
      {"C 10 3 0.0 0.5 x\n", "", "Error in Vegdata file, line i=10, j=3, timestep=0, var=0, level=2\n", 249},
      {"U 1 4 2\nT 0\nT 100\nT 200\n", "F 201 1 4 2\n",
       "Error in Vegdata file: number of time steps is larger than what is given on the F 201 data set\n", 252},
      {"T 0\nA 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\nT 100\nA 10 3 0.0 0.5 1.0 2.0 0.3 0.3 0.3 0.3\n",
       "F 201 1 4 2\n", "Error in Vegdata file, U data set is missing\n", 250},
      {"U 1 4 3\nT 0\nA 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\nT 100\nA 10 3 0.0 0.5 1.0 2.0 0.3 0.3 0.3 0.3\n",
       "F 201 1 4 3\n",
       "Error in vegdata file: 2 time steps given, while the\nF 201 data set in the control file specifies 3 data sets\n",
       248},
      {"A 60 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n", "", nullptr, 252},
      {nullptr, "", "Error reading vegdata file: cannot open file 'vegdata' (No such file or directory)\n", 252},
      // C records are bounded like A and V records.
      {"C 60 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n", "", "Error for cell (60,3) at time 0\nCell indexes outside the grid\n",
       252},
      {"C 10 -1 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n", "",
       "Error for cell (10,-1) at time 0\nCell indexes outside the grid\n", 252},
      // A value that is not a number ends the run where it stands, with the
      // code of its place.
      {"A 10 3 0.0 0.5 1.0 2.0\n 0.1 nan 0.1 0.1\n", "", "Error in Vegdata file, line 2: a number expected, found 'nan'\n",
       248},
      {"C 10 3 0.0 0.5 1.0 1e999 0.1 0.1 0.1 0.1\n", "",
       "Error in Vegdata file, line 1: a number expected, found '1e999'\n", 249},
      {"T inf\n", "", "Error in Vegdata file, line 1: a number expected, found 'inf'\n", 252},
      {"U 1 4x 1\n", "", "Error in Vegdata file, line 1: an integer expected, found '4x'\n", 251},
      {"A 10x 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n", "",
       "Error in Vegdata file, line 1: an integer expected, found '10x'\n", 252},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      CHILD_EXPECT(LoadVegetatedChannel(1, k.control, k.vegdata));
      // Taken after loading and before the source runs, so a row with a null `tail` can show that
      // the refusal itself logged nothing.
      WriteFile("boogie.before", ReadFile("boogie"));
      Equation = 1;
      VegetationSource();
      // Reached only if the source accepts the input; a refusal ends the child inside the call
      // above.
      ChildFail(__FILE__, __LINE__, "the vegetation source returned");
    });
    const std::string log = ReadFile(dir.file("boogie"));
    // A std::string must not be built from a null pointer, so the row without a file gets a label
    // of its own.
    const std::string label = k.vegdata ? k.vegdata : "(no vegdata)";
    EXPECT_EQ(r.status, k.status) << label << r.failures;
    if (k.tail)
      EXPECT_TRUE(EndsWith(log, k.tail)) << label << "boogie ends:\n" << log.substr(log.size() > 300 ? log.size() - 300 : 0);
    else
      EXPECT_EQ(log, ReadFile(dir.file("boogie.before"))) << label;
  }
}

}  // namespace
