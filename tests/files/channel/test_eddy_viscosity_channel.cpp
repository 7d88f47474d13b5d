// The eddy viscosity the files write after a flow iteration on the computed
// channel (run letters U R W M: the fixture's flow read back, iterated on and
// written): the momentum equations' min(F 88, 90 k²/(epsilon + 1e-20) + F 72
// + F 34) of the k and epsilon the same file prints, not the 1/1.3 of it that
// the epsilon equation, solved last, leaves in the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "discret/eddy_viscosity.h"
#include "files/cell_tables.h"
#include "files/paraview_export.h"
#include "files/result_file.h"
#include "files/tecplot_export.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/vtk_reader.h"

using namespace telvo;
using namespace telvo::test;

namespace {

EngineRun RunOnChannelFlow(const TempDir& d, const std::string& letters, const std::string& lines) {
  if (!FileExists(TELVO_CHANNEL_RESULT)) {
    ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
    return {};
  }
  CopyChannel(d.path, letters, lines);
  WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
  return RunEngine(d.path);
}

// A number as a file prints it, and half a unit of its last printed digit.
struct Printed {
  double v = 0.0, half = 0.0;
};

Printed Parse(const std::string& token) {
  Printed p;
  p.v = std::strtod(token.c_str(), nullptr);
  const size_t e = token.find_first_of("eE");
  const std::string mantissa = token.substr(0, e);
  const size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : (int)(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(token.c_str() + e + 1);
  p.half = 0.5 * std::pow(10.0, exponent - decimals);
  return p;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string s; in >> s;) t.push_back(s);
  return t;
}

// "F 88", "F 72" and "F 34".
struct Limits {
  double maxGamma = 1000.0, minGamma = 0.001, artificial = 0.0;
};

double Momentum(double k, double eps, const Limits& s) {
  return std::min(s.maxGamma, 90.0 * k * k / (eps + 1e-20) + s.minGamma + s.artificial);
}

// Counts the printed eddy viscosities that the printed k and epsilon allow,
// and those whose k and epsilon have digits enough to tell the momentum
// value from 1/1.3 of it (the range they allow within 1 %).  A point without
// a cell prints 0 for all three.
struct Tally {
  int fits = 0, misfits = 0, tight = 0, empty = 0;
  std::string first;  // the first misfit
  void add(const Printed& k, const Printed& eps, const Printed& gamma, const Limits& s, const std::string& where) {
    if (k.v == 0.0 && eps.v == 0.0 && gamma.v == 0.0) {
      ++empty;
      return;
    }
    const double lo = Momentum(std::max(0.0, k.v - k.half), eps.v + eps.half, s);
    const double hi = Momentum(k.v + k.half, std::max(0.0, eps.v - eps.half), s);
    const double slack = gamma.half + 1e-12 * hi;
    if (hi - lo < 0.01 * lo) ++tight;
    if (gamma.v >= lo - slack && gamma.v <= hi + slack) {
      ++fits;
      return;
    }
    if (misfits++ == 0) {
      std::ostringstream o;
      o << where << ": eddy viscosity " << gamma.v << ", the momentum value lies in [" << lo << ", " << hi << "]";
      first = o.str();
    }
  }
};

// The values of a VTK scalar block, in point order.
std::vector<std::string> VtkScalars(const std::string& text, const std::string& name) {
  const std::string head = "\nSCALARS " + name + " float\nLOOKUP_TABLE default\n";
  const size_t at = text.find(head);
  if (at == std::string::npos) return {};
  const size_t from = at + head.size();
  const size_t to = std::min(text.find("\nSCALARS ", from), text.find("\nVECTORS ", from));
  return Tokens(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
}

}  // namespace

// "F 48" 13 after one more flow iteration: NagelPkt.dat's eddy viscosity
// (10th column) against its k and epsilon (8th and 9th), with the defaults
// and with a cap that binds in about half of the cells.
TEST(EddyViscosityChannel, NagelPktAfterAFlowIteration) {
  struct Case {
    const char* lines;
    Limits limits;
    bool capped;
  };
  const Case cases[] = {
      {"", {}, false},
      {"F 88 5.0\nF 72 0.002\nF 34 0.01\n", {5.0, 0.002, 0.01}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir d;
    const EngineRun run = RunOnChannelFlow(d, "URWM", std::string("F 48 13\n") + c.lines);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> lines = Lines(ReadFile(d.file("NagelPkt.dat")));
    ASSERT_EQ(lines.size(), 2500u);
    Tally t;
    int atCap = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
      const std::vector<std::string> v = Tokens(lines[n]);
      ASSERT_EQ(v.size(), 11u) << lines[n];
      t.add(Parse(v[7]), Parse(v[8]), Parse(v[9]), c.limits, "line " + std::to_string(n + 1));
      if (Parse(v[9]).v == c.limits.maxGamma) ++atCap;
    }
    EXPECT_EQ(t.misfits, 0) << t.first;
    EXPECT_GT(t.tight, 500);
    if (c.capped) {
      EXPECT_GT(atCap, 500);
    }
  }
}

// `timeo` letter d in a transient run on the flow read back: a row at the
// end of each outer iteration, after its epsilon equation.
TEST(EddyViscosityChannel, TimeoAfterFlowIterations) {
  TempDir d;
  const int cells[] = {1, 5, 10, 1255, 2500};
  std::string items;
  for (int c : cells)
    for (char letter : {'d', 'k', 'e'}) items += std::string(1, letter) + " " + std::to_string(c) + "\n";
  WriteFile(d.file("timei"), "O 0 15\n" + items);
  const EngineRun run = RunOnChannelFlow(d, "URWM", "F 33 10 5\nK 1 3 50000\nF 53 100 100 1 1\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> rows = Lines(ReadFile(d.file("timeo")));
  ASSERT_EQ(rows.size(), 3u) << ReadFile(d.file("timeo"));
  Tally t;
  for (const std::string& row : rows) {
    const std::vector<std::string> v = Tokens(row);
    ASSERT_EQ(v.size(), 16u) << row;
    for (int p = 0; p < 5; ++p)
      t.add(Parse(v[2 + 3 * p]), Parse(v[3 + 3 * p]), Parse(v[1 + 3 * p]), {},
            row + ", cell " + std::to_string(cells[p]));
  }
  EXPECT_EQ(t.misfits, 0) << t.first;
  EXPECT_EQ(t.tight, 15);
}

// The plan files of "G 24": VTK's Eddy-viscosity of a level ("F 48" 11), as
// VTK's own reader finds it too, and Tecplot's Eddy-viscosity-horiz and
// Eddy-viscosity-vert ("F 48" 7), each against the k and epsilon of its
// point in the same file.
TEST(EddyViscosityChannel, PlanFilesAfterAFlowIteration) {
  {
    TempDir d;
    const EngineRun run = RunOnChannelFlow(d, "URWM", "F 48 11\nG 24 3 d 5 0 k 5 0 e 5 0\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string text = ReadFile(d.file("ParaView2.vtk"));
    const std::vector<std::string> gamma = VtkScalars(text, "Eddy-viscosity_5"), k = VtkScalars(text, "Turbulent_k_5"),
                                   eps = VtkScalars(text, "Epsilon");
    ASSERT_FALSE(gamma.empty()) << text.substr(0, 2000);
    ASSERT_EQ(k.size(), gamma.size());
    ASSERT_EQ(eps.size(), gamma.size());
    Tally t;
    double lo = 1e300, hi = -1e300;
    for (size_t p = 0; p < gamma.size(); ++p) {
      const Printed g = Parse(gamma[p]);
      lo = std::min(lo, g.v), hi = std::max(hi, g.v);
      t.add(Parse(k[p]), Parse(eps[p]), g, {}, "point " + std::to_string(p));
    }
    EXPECT_EQ(t.misfits, 0) << t.first;
    EXPECT_GT(t.tight, (int)gamma.size() / 2);
    const VtkReport r = ReadWithVtk("vtkStructuredGridReader", d.file("ParaView2.vtk"));
    ASSERT_TRUE(r.ok) << r.output;
    const VtkArray* a = r.array("Eddy-viscosity_5");
    ASSERT_NE(a, nullptr) << r.output;
    EXPECT_NEAR(a->min, lo, 1e-6 * lo);
    EXPECT_NEAR(a->max, hi, 1e-6 * hi);
  }
  {
    TempDir d;
    const EngineRun run = RunOnChannelFlow(d, "URWM", "F 48 7\nG 24 4 d 5 0 I 5 0 k 5 0 e 5 0\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string text = ReadFile(d.file("tecplot2.dat"));
    EXPECT_NE(text.find("Eddy-viscosity-horiz 5"), std::string::npos) << FirstLines(text, 3);
    EXPECT_NE(text.find("Eddy-viscosity-vert5"), std::string::npos) << FirstLines(text, 3);
    Tally horizontal, vertical;
    int rows = 0;
    for (const std::string& line : Lines(text)) {
      const std::vector<std::string> v = Tokens(line);
      if (v.size() != 9 || !(std::isdigit((unsigned char)line[0]) || line[0] == '-')) continue;
      ++rows;
      horizontal.add(Parse(v[7]), Parse(v[8]), Parse(v[5]), {}, line);
      vertical.add(Parse(v[7]), Parse(v[8]), Parse(v[6]), {}, line);
    }
    EXPECT_GT(rows, 250);
    EXPECT_EQ(horizontal.misfits, 0) << horizontal.first;
    EXPECT_EQ(vertical.misfits, 0) << vertical.first;
    EXPECT_GT(horizontal.tight, rows / 8);
  }
}

// The writers compute their field aside: a transient run that writes the eddy
// viscosity into `timeo` before every outer iteration, and NagelPkt.dat,
// leaves the same `result`, byte for byte, as one that writes neither.
TEST(EddyViscosityChannel, WritesLeaveTheFlowAlone) {
  const std::string run = "F 33 10 5\nK 1 3 50000\nF 53 100 100 1 1\n";
  TempDir plain, written;
  WriteFile(plain.file("timei"), "O 0 1\nu 1255\n");
  WriteFile(written.file("timei"), "O 0 3\nd 1255\nd 10\nu 1255\n");
  const EngineRun a = RunOnChannelFlow(plain, "URWM", run);
  const EngineRun b = RunOnChannelFlow(written, "URWM", run + "F 48 13\n");
  ASSERT_EQ(a.status, 0) << a.out;
  ASSERT_EQ(b.status, 0) << b.out;
  ASSERT_TRUE(FileExists(written.file("NagelPkt.dat")));
  const std::string before = ReadFile(plain.file("result")), after = ReadFile(written.file("result"));
  EXPECT_FALSE(before.empty());
  EXPECT_TRUE(before == after) << "the results differ";
}

// The desktop's exports, in the process that computed: written after the
// epsilon equation's call they are byte for byte those written after the
// momentum equations' call on the same fields (with "P 4" d the Tecplot and
// plan files carry the eddy viscosity too).
TEST(EddyViscosityChannel, DesktopExportsAfterTheEpsilonEquation) {
  if (!FileExists(TELVO_CHANNEL_RESULT)) {
    ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
    return;
  }
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel("P 4 d\n"));
    WriteFile("result", ReadFile(TELVO_CHANNEL_RESULT));
    CHILD_EXPECT(readres() == 0);
    const char* const files[] = {"NagelPkt.dat", "ParaView.vtk", "tecplofe.dat", "tecplot2.dat", "ParaView2D.vtk"};
    auto exportAll = [&](const std::string& tag) {
      CHILD_EXPECT(ExportNagelPkt() && ExportParaView3D() && ExportTecplot3D() && ExportTecplotParaView2D());
      for (const char* f : files) CHILD_EXPECT(std::rename(f, (tag + f).c_str()) == 0);
    };
    CellFirst = 1, CellLast = NoCells;
    Equation = 1;
    EddyViscosity(1, NoCells);
    const double momentum = Cgamma[1];
    exportAll("momentum.");
    Equation = 6;
    EddyViscosity(1, NoCells);
    CHILD_EXPECT(std::fabs(Cgamma[1] - 0.7692 * momentum) < 1e-12 * momentum);
    exportAll("epsilon.");
    for (const char* f : files) {
      const std::string a = ReadFile(std::string("momentum.") + f), b = ReadFile(std::string("epsilon.") + f);
      if (a.empty() || a != b) ChildFail(__FILE__, __LINE__, std::string(f) + " differs");
    }
  });
}
