// What the files and views call the eddy viscosity and the vertical
// diffusivity is what the faces of the momentum equations take: every face
// the assembly forms reports the diffusivity it took (FaceDiffusivityHook,
// before its bound and its own factors), and that must be the
// distance-weighted mean of the two cells' written values, the vertical
// diffusivity on a face between a cell and the cell above or below it, the
// eddy viscosity on the others.  The runs go through the engine's own
// letters and drivers; at each linear solve after a momentum assembly the
// writers' values are taken of the fields as the momentum equations took
// them ("F 121" held for that moment), and the views' values of every cell
// must be the writers'.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "discret/eddy_viscosity.h"
#include "files/unstruc.h"
#include "grid/interpolate_boundary.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "discret/face_factors.h"
#include "discret/face_quantities.h"
#include "discret/momentum_diffusivities.h"
#include "discret/power_law_coefficients.h"
#include "discret_cases.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "solvers/solvers.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The faces of the momentum assemblies since the last check.
struct Taken {
  std::vector<double> gamma;
  std::vector<int> c1, c2;
  std::vector<char> seen;
};

struct Watch {
  std::string name;
  Taken taken;
  int assemblies = 0;   // checked
  long faces = 0;       // checked, of which
  long vertical = 0;    // between a cell and the cell above or below it
  long own = 0;         // that took a value other than the mean of the cells' arrays
  bool failed = false;  // report the first fault only
};
Watch watch;

void Fail(const std::string& what) {
  if (watch.failed) return;
  watch.failed = true;
  ChildFail(__FILE__, __LINE__, watch.name + ", momentum assembly " + std::to_string(watch.assemblies + 1) + ": " + what);
}

std::string G(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// From the assembly, on any thread: each face writes its own entries.
void Record(int f, double gamma, int c1, int c2) {
  if (Equation < 1 || Equation > 3) return;
  Taken& t = watch.taken;
  if (f < 1 || f >= (int)t.seen.size()) return Fail("face " + std::to_string(f) + " outside the list");
  t.gamma[f] = gamma, t.c1[f] = c1, t.c2[f] = c2, t.seen[f] = 1;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b) + 1e-300; }

// At a linear solve, with the fields as the momentum equations took them.
void Check() {
  Taken& t = watch.taken;
  bool any = false;
  for (char s : t.seen) any = any || s;
  if (!any) return;
  const int frozen = FreezeEddyVisc;
  FreezeEddyVisc = 1;
  const Array1<double>& dw = WrittenEddyViscosity();
  const std::vector<double> d(dw.data(), dw.data() + NoCells + 1);
  const Array1<double>& iw = WrittenVerticalDiffusivity();
  const std::vector<double> I(iw.data(), iw.data() + NoCells + 1);
  for (int c = 1; c <= NoCells; ++c) {
    const MomentumDiffusivities v = MomentumDiffusivitiesAt(c);
    if (v.horizontal != d[c] || v.vertical != I[c])
      Fail("the views show " + G(v.horizontal) + " and " + G(v.vertical) + " at cell " + std::to_string(c) +
           ", the files " + G(d[c]) + " and " + G(I[c]));
  }
  FreezeEddyVisc = frozen;
  for (int f = 1; f < (int)t.seen.size(); ++f) {
    if (!t.seen[f]) continue;
    const bool vertical = VerticalTypeFace(f);
    const std::vector<double>& w = vertical ? I : d;
    const int a = t.c1[f], b = t.c2[f];
    const double written = (Fdist1[f] * w[b] + Fdist2[f] * w[a]) * DistanceWeight(f);
    if (!Near(t.gamma[f], written))
      Fail(std::string(vertical ? "vertical" : "horizontal") + " face " + std::to_string(f) + " of cells " +
           std::to_string(a) + " and " + std::to_string(b) + " takes " + G(t.gamma[f]) + ", the written " +
           (vertical ? "vertical diffusivities " : "eddy viscosities ") + G(w[a]) + " and " + G(w[b]) + " give " +
           G(written));
    ++watch.faces;
    if (vertical) ++watch.vertical;
    const Array1<double>& held = vertical ? Cgammaz : Cgamma;
    if (t.gamma[f] != (Fdist1[f] * held[b] + Fdist2[f] * held[a]) * DistanceWeight(f)) ++watch.own;
    t.seen[f] = 0;
  }
  ++watch.assemblies;
}

// A new watch over faces of the arrays as allocated.
void Watching(const std::string& name) {
  watch = {};
  watch.name = name;
  const size_t faces = Fflux.size();
  watch.taken = {std::vector<double>(faces), std::vector<int>(faces), std::vector<int>(faces),
                 std::vector<char>(faces)};
}

struct Row {
  const char* name;
  std::string control;  // appended to the channel's
  bool ownValues;       // some faces take a value that is not the mean of the cells' arrays
  bool vertical = true;  // the momentum equations have vertical faces (not in a depth-averaged run)
  bool shortChannel = false;  // on the channel cut to 6 x 2 columns
};

// A stable temperature layering, for the density damping.
const std::string kLayered = "F 50 1\nF 67 1\nF 40 1.0\nG 40 2 0.0 10.0 1.0 20.0\n";

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (int m = 0; m <= 20; ++m) rows.push_back({nullptr, "F 24 " + std::to_string(m) + "\n", m == 6});
  const Row named[] = {
      // "F 77" replaces every face's diffusivity under model 6.
      {"F 24 6, F 77 5 2", "F 24 6\nF 77 5.0 2.0\n", true},
      {"F 24 6, F 77 5 2, fast driver", "F 24 6\nF 77 5.0 2.0\nF 170 1\n", true},
      {"F 24 6, F 77 5 2, multi-block", "F 24 6\nF 77 5.0 2.0\nF 68 1\n", true},
      {"F 24 6, F 77 5 2, multi-block 2-D", "F 24 6\nF 77 5.0 2.0\nF 68 3\n", true, false},
      {"F 24 6, F 77 5 2, multi-level", "F 24 6\nF 77 5.0 2.0\nF 152 1\n", true, true, true},
      {"F 24 6, F 77 5 2, K 6", "F 24 6\nF 77 5.0 2.0\nK 6 1 1 1 0 0 0\n", true},
      {"F 24 6, F 77 5 2, four threads", "F 24 6\nF 77 5.0 2.0\nF 206 4\n", true},
      // "F 71" 3 puts "F 72" on the vertical faces; 1 damps their coefficients.
      {"F 71 3, layered", "F 71 3\n" + kLayered, true},
      {"F 71 3, layered, F 24 8", "F 24 8\nF 71 3\n" + kLayered, true},
      {"F 71 3, layered, fast driver", "F 71 3\nF 170 1\n" + kLayered, true},
      {"F 71 3, layered, multi-block", "F 71 3\nF 68 1\n" + kLayered, true},
      {"F 71 3, layered, K 6", "F 71 3\nK 6 1 1 1 0 0 0\n" + kLayered, true},
      {"F 71 1, F 76 0.5 0.5 0.5, layered", "F 71 1\nF 76 0.5 0.5 0.5\n" + kLayered, false},
      {"F 71 1, F 76 0.5 0.5 0.5, layered, K 6", "F 71 1\nF 76 0.5 0.5 0.5\nK 6 1 1 1 0 0 0\n" + kLayered, false},
      // The multi-level branch: the vertical faces take the eddy viscosity.
      {"F 152 1, F 24 8", "F 24 8\nF 152 1\n", true, true, true},
      // Second order (K 6, u v w p k epsilon): the main driver's variant for
      // U has no multi-level branch and takes the vertical diffusivity; V's
      // and W's own assemblies of other order take the branch.
      {"F 152 1, F 24 8, K 6 for U, V, W", "F 24 8\nF 152 1\nK 6 1 1 1 0 0 0\n", false, true, true},
      {"F 152 1, F 24 8, K 6 for V, W", "F 24 8\nF 152 1\nK 6 0 1 1 0 0 0\n", true, true, true},
      {"F 152 1, F 24 8, F 71 3, layered", "F 24 8\nF 152 1\nF 71 3\n" + kLayered, true, true, true},
      // Factors and terms of the faces themselves, second order.
      {"F 76 0.5 0.5", "F 76 0.5 0.5 0.0\n", false},
      {"F 176 1 0.01", "F 176 1 0.01\n", false},
      {"F 236 1 0.5", "F 236 1 0.5 0 0\n", false},
      {"K 6, F 24 8", "F 24 8\nK 6 1 1 1 0 0 0\n", false},
      {"F 24 12, multi-block", "F 24 12\nF 68 1\n", false},
      {"F 24 9, fast driver", "F 24 9\nF 170 1\n", false},
      {"F 24 14, F 235 24", "F 24 14\nF 235 24\n", false},
      {"F 24 5, wind", "F 24 5\nF 52 10 1 0\n", false},
      {"F 24 0, F 121 1", "F 121 1\n", false},
      // The time weighting of a transient run scales the coefficients after
      // the faces took their diffusivities.
      {"F 61 0.5, transient", "F 33 1.0 1\nF 61 0.5\n", false},
  };
  for (const Row& r : named) rows.push_back(r);
  return rows;
}

std::string RowName(const Row& r) { return r.name ? r.name : "F 24 " + r.control.substr(5, r.control.size() - 6); }

void PrintTo(const Row& r, std::ostream* out) { *out << RowName(r); }

class FaceDiffusivityRows : public ::testing::TestWithParam<Row> {};

}  // namespace

TEST_P(FaceDiffusivityRows, EveryMomentumFaceTakesTheWrittenValues) {
  const Row r = GetParam();
  const std::string name = RowName(r);
  TempDir dir;
  if (r.shortChannel)
    CopyShortChannel(dir.path, "UYW", "K 1 2 50000\n" + r.control);
  else
    CopyChannel(dir.path, "UYW", "K 1 2 50000\n" + r.control);
  ExpectCleanChild(dir.path, [&] {
    StartUpToAllocation(ReadFile("control"));
    Watching(name);
    FaceDiffusivityHook = Record;
    SolverCallHook = Check;
    CHILD_EXPECT(RunLetters());
    FaceDiffusivityHook = nullptr;
    SolverCallHook = nullptr;
    // Every momentum assembly of the two iterations, on every face.
    if (watch.assemblies < 2 || watch.faces < NoSurfaces / 2 || (watch.vertical > 0) != r.vertical)
      ChildFail(__FILE__, __LINE__,
                name + ": " + std::to_string(watch.assemblies) + " momentum assemblies of " +
                    std::to_string(watch.faces) + " faces (" + std::to_string(watch.vertical) + " vertical) checked");
    // The row reaches what it is there for.
    if ((watch.own > 0) != r.ownValues)
      ChildFail(__FILE__, __LINE__, name + ": " + std::to_string(watch.own) + " faces took a value of their own");
  });
}

INSTANTIATE_TEST_SUITE_P(EveryModelAndSetting, FaceDiffusivityRows, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           std::string n;
                           for (char c : RowName(info.param)) n += std::isalnum((unsigned char)c) ? c : '_';
                           return n;
                         });

// The sides of a cell that faces two cells of the next column ("F 137"):
// they take the eddy viscosity the files write, also the "F 77" constant of
// model 6 that every other horizontal face takes; first and second order.
TEST(FaceDiffusivities, MultiConnectionSidesTakeTheWrittenEddyViscosity) {
  const char* const rows[][2] = {
      {"F 24 6, F 77 5 2", "F 24 6\nF 77 5.0 2.0\n"},
      {"F 24 8", "F 24 8\n"},
      {"F 24 6, F 77 5 2, K 6", "F 24 6\nF 77 5.0 2.0\nK 6 1 1 1 0 0 0\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0]);
    ExpectCleanChild([&] {
      StartSmallCase(std::string("F 137 1\n") + row[1]);
      const int c = SmallCell(1, 1, 1), n0 = SmallCell(2, 1, 1);
      Cnomulte[c] = 2;
      Cmulte[c][0] = n0;
      for (int k = 1; k <= NoCells; ++k) {
        Ckinen[k] = 1e-3 * (1 + 0.1 * k);
        Cepsilon[k] = 1e-4;
        Cvelx[k] = 0.1 * k;
      }
      for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.01 * f;
      Watching(row[0]);
      Equation = 1;
      EddyViscosity(1, NoCells);
      FaceDiffusivityHook = Record;
      PowerLawCoefficientsActive(1, NoSurfaces);
      FaceDiffusivityHook = nullptr;
      // The list's faces were taken last, by the multi-connection pass.
      CHILD_EXPECT(watch.taken.seen[Csurfw[n0]] && watch.taken.c1[Csurfw[n0]] == c);
      Check();
      CHILD_EXPECT(watch.assemblies == 1);
    });
  }
}

// The words the desktop's captions of d and I add: the factors the settings
// in force put on the momentum faces, by the branch the momentum assembly
// takes; nothing with the defaults.
TEST(FaceDiffusivities, WordsNameTheFactorsInForce) {
  struct Case {
    const char* name;
    std::string control;
    const char* horizontal;
    const char* vertical;
  };
  const std::string damped = "F 50 1\nF 67 1\nF 71 1\nF 40 1.0\nF 76 1.0 0.7 0.5\n";
  const Case cases[] = {
      {"defaults", "", "", ""},
      {"F 71 without F 40", "F 50 1\nF 67 1\nF 71 1\n", "", ""},
      {"F 76 0.5 0.7", "F 76 0.5 0.7 0.0\n", ", at the faces x 0.5 (F 76)", ", at the faces x 0.7 (F 76)"},
      {"density damping", damped, "", ", at the faces x 0.7 (F 76), x the density damping (F 71)"},
      {"density damping, K 6", damped + "K 6 1 1 1 0 0 0\n", "",
       ", at the faces x 0.7 (F 76), x the density damping (F 71)"},
      {"F 76 0.5 0.7, K 6", "F 76 0.5 0.7 0.0\nK 6 1 1 1 0 0 0\n", "", ""},
      {"density damping, F 152", damped + "F 152 1\n", "", ", at the faces x 0.7 (F 76)"},
      {"F 176 1", "F 176 1 0.01\n", ", at the faces + friction (F 176)", ""},
      {"F 176 1, F 152", "F 176 1 0.01\nF 152 1\n", "", ""},
      {"F 236 1", "F 236 1 0.5 0 0\n", ", at the faces x 0.2 between active and inactive cells (F 236)",
       ", at the faces x 0.2 between active and inactive cells (F 236)"},
      {"F 236 1, K 6", "F 236 1 0.5 0 0\nK 6 1 1 1 0 0 0\n", "", ""},
  };
  for (const Case& c : cases) {
    ExpectCleanChild([&c] {
      StartChannelCase(c.control);
      const std::string h = MomentumFaceFactorWords(false), v = MomentumFaceFactorWords(true);
      if (h != c.horizontal || v != c.vertical)
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": \"" + h + "\" and \"" + v + "\"");
    });
  }
}
