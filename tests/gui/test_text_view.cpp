// The Text view drawn into a recording painter from fixture values: the
// title, the residuals, the status texts, the caption of each variable
// letter, the colour key and the reference arrow.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cstring>
#include <optional>
#include <string>

#include "gui/draw/qt_painter.h"
#include "gui/draw/recording_painter.h"
#include "gui/plots/shown_variable.h"
#include "gui/plots/text_view.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void SetFixture() {
  // The status line is measured in the plots' font.
  MakeApplication();
  std::memset(TitleText, 0, sizeof TitleText);
  std::strcpy(TitleText, "  weir at km 12 ");
  for (int eq = 1; eq <= 6; ++eq) MaxResidual[eq] = 1.5 * eq;
  SetModeText(" In kread         ");
  SetMessageText(" Initial run finished       ");
  for (int k = 0; k < 20; ++k) ContourValues[k] = 0.1 * (k + 1);
  ViewModes.noContourClasses = 7;
  ViewLevel = 3;
  ViewSedimentSize = 2;
  ViewBedLayer = 0;
  std::strcpy(WqNames[1], "Oxygen");
  ViewWqComponent = 1;
  SieveFraction = 0.5;
  TurbulenceModel = 0;
  // The faces' factors of "F 76" as the control file's defaults give them
  // (the diffusivities' captions name others).
  DensDamp1 = DensDamp2 = 1.0;
  ViewState.vectorBase = 0;
  VectorScale = 1;
  InitDoneFlag = 1;
  NoContours = 0;
  ContourMode = 0;
}

std::vector<DrawCall> DrawnTextView() {
  RecordingPainter rec({800, 600});
  DrawTextView(rec);
  return rec.Calls();
}

// What every drawing shows, whatever the letter.
void CheckFixedLines(const std::vector<DrawCall>& calls) {
  const std::vector<TextAt> texts = TextsOf(calls);
  const TextAt want[] = {
      {" weir at km 12 ", {10, 15}, kBlack},
      {"Residual x-velocity: 1.500000e+00", {10, 50}, kBlue},
      {"Residual y-velocity: 3.000000e+00", {10, 70}, kBlue},
      {"Residual z-velocity: 4.500000e+00", {10, 90}, kBlue},
      {"Residual continuity: 6.000000e+00", {10, 110}, kBlue},
      {"Residual turb. k: 7.500000e+00", {10, 130}, kBlue},
      {"Residual epsilon: 9.000000e+00", {10, 150}, kBlue},
      {" In kread         ", {10, 180}, kGreen},
      {" Initial run finished       ", {10, 200}, kGreen},
      {"Max.", {55, 290}, kDarkRed},
      {"Min.", {55, 350}, kNavy},
  };
  for (const TextAt& w : want) {
    const TextAt* got = TextAtPoint(texts, w.at);
    if (!got || !(*got == w)) ChildFail(__FILE__, __LINE__, "not drawn: " + w.text + "\n" + Describe(calls));
  }
  const Rgb key[7] = {{128, 0, 0}, {255, 0, 0}, {255, 128, 128}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {0, 0, 128}};
  const std::vector<LineSeg> lines = DeviceLinesOf(calls);
  CHILD_EXPECT(lines.size() == 7 || lines.size() == 10);
  for (int k = 0; k < 7 && k < (int)lines.size(); ++k)
    CHILD_EXPECT((lines[k] == LineSeg{{10, 300 + 10 * k}, {50, 300 + 10 * k}, {PenStyle::Solid, 1, key[k]}}));
}

}  // namespace

// The title drawn is the whole of the last T read: a T given again (here a
// capital T in a comment) replaced the title only over its own length, and
// the view drew "ecplot later nnel 100 m long, 10 m wide, flat bed, 1 m deep".
TEST(TextView, TheTitleIsTheWholeOfTheLastTitleRead) {
  TempDir d;
  PrepareChannel(d.path, "we look at it in Tecplot later\n");
  ExpectDesktopChild(d.path, [] {
    const std::vector<TextAt> texts = TextsOf(DrawnTextView());
    const TextAt* title = TextAtPoint(texts, {10, 15});
    CHILD_EXPECT(title != nullptr);
    if (title) CHILD_EXPECT_TEXT(title->text, "ecplot later ");
  });
}

TEST(TextView, CaptionAndArrowPerLetter) {
  ExpectCleanChild([] {
    struct Case {
      char letter;
      const char* setting;  // what the case changes, for the message
      std::optional<std::string> caption;
      const char* arrowLabel;  // null: no arrow
    };
    const Case cases[] = {
        {'g', "", "Plotting grid", nullptr},
        {'V', "vectorBase 0", "Velocity vector plot", nullptr},
        {'V', "vectorBase 60", "Velocity vector plot", " 1.0000 m/s"},
        {'U', "vectorBase 60, VectorScale 1.3", "Velocity vector plot", " 0.7692 m/s"},
        // The Map's names and formats, and the plot the values come from.
        {'z', "", "Bed levels, contours of the Map from    0.100 m to    0.700 m", nullptr},
        {'u', "noContourClasses 6", "Horiz. velocity, level 3, contours of the Map from  0.1000 m/s to  0.6000 m/s",
         nullptr},
        {'q', "", "                        Oxygen, level 3, contours of the Map from 1.000000e-01 to 7.000000e-01",
         nullptr},
        {'c', "", "Concentration, level 3, size 2, contours of the Map from  1.000e-01 to  7.000e-01", nullptr},
        {'b', "", "Bed form height, contours of the Map from   100.00 mm to   700.00 mm", nullptr},
        {'a', "SieveFraction 0.29",
         "Bed grain size distribution, D28, layer 1, contours of the Map from   100.00 mm to   700.00 mm", nullptr},
        {'a', "SieveFraction 0.9",
         "Bed grain size distribution, D90, layer 1, contours of the Map from   100.00 mm to   700.00 mm", nullptr},
        {'e', "TurbulenceModel 16", "Omega, level 3, contours of the Map from  1.000e-01 to  7.000e-01", nullptr},
        {'e', "", "Epsilon, level 3, contours of the Map from  1.000e-01 to  7.000e-01", nullptr},
        {'d', "", "Horiz. diffusivity, level 3, contours of the Map from  1.000e-01 to  7.000e-01", nullptr},
        // Bed slope draws the secondary current angle.
        {'B', "", "Secondary current angle, contours of the Map from  0.1000  to  0.7000 ", nullptr},
        {'h', "", "Roughness/Depth, contours of the Map from   0.100 to   0.700 ", nullptr},
        // A value of 1e10 in exponent form, not as a row of digits.
        {'r', "ContourValues 1e10", "Roughness, contours of the Map from 1.00e+02 mm to 1.00e+13 mm", nullptr},
        // Every letter the Map names has its line.
        {'H', "", "Residual, horiz. velocity, level 3, contours of the Map from  0.1000 m/s to  0.7000 m/s", nullptr},
        {'L', "", "Thickness of bed layer 1, contours of the Map from    0.100 m to    0.700 m", nullptr},
        {'l', "", "Bed thickness, contours of the Map from    0.100 m to    0.700 m", nullptr},
        {'f', "", "Bed sediment fraction, layer 1, size 2, contours of the Map from  10.000 % to  70.000 %", nullptr},
        {'G', "", "Debug information, level 3, contours of the Map from  1.000e-01 to  7.000e-01", nullptr},
        // Reynolds numbers with the same digits (%g keeps its zeros).
        {'A', "ContourValues 4.43e5 5e5", "Reynolds number, contours of the Map from 4.43e+05 to 5.00e+05 ", nullptr},
        {'n', "", std::nullopt, nullptr},
        {'J', "", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
      SetFixture();
      ViewVariable = c.letter;
      const std::string setting = c.setting;
      if (setting.find("vectorBase 60") != std::string::npos) ViewState.vectorBase = 60;
      if (setting.find("VectorScale 1.3") != std::string::npos) VectorScale = 1.3;
      if (setting == "noContourClasses 6") ViewModes.noContourClasses = 6;
      if (setting == "SieveFraction 0.29") SieveFraction = 0.29;
      if (setting == "SieveFraction 0.9") SieveFraction = 0.9;
      if (setting == "TurbulenceModel 16") TurbulenceModel = 16;
      if (setting == "ContourValues 1e10") ContourValues[6] = 1e10;
      if (setting == "ContourValues 4.43e5 5e5") ContourValues[0] = 4.43e5, ContourValues[6] = 5e5;
      // The contour values are this letter's, as a Map drawing leaves them.
      NoteContourValuesOf(ViewMap);
      const std::string name = std::string(1, c.letter) + " " + setting;

      const std::vector<DrawCall> calls = DrawnTextView();
      CheckFixedLines(calls);
      const std::vector<TextAt> texts = TextsOf(calls);
      const TextAt* caption = TextAtPoint(texts, {10, 230});
      if (c.caption) {
        if (!caption || caption->text != *c.caption || caption->colour != kCyan)
          ChildFail(__FILE__, __LINE__, name + ": caption " + (caption ? "\"" + caption->text + "\"" : "none"));
      } else if (caption) {
        ChildFail(__FILE__, __LINE__, name + ": a caption " + caption->text);
      }

      const TextAt* label = TextAtPoint(texts, {210, 320});
      const std::vector<LineSeg> lines = DeviceLinesOf(calls);
      if (!c.arrowLabel) {
        if (label || lines.size() != 7) ChildFail(__FILE__, __LINE__, name + ": an arrow\n" + Describe(calls));
        continue;
      }
      if (!label || label->text != c.arrowLabel || label->colour != kBlack)
        ChildFail(__FILE__, __LINE__, name + ": arrow label " + (label ? label->text : "none"));
      const Pen black{PenStyle::Solid, 1, kBlack};
      const std::vector<LineSeg> arrow = {
          {{210, 300}, {270, 300}, black}, {{270, 300}, {250, 290}, black}, {{250, 310}, {270, 300}, black}};
      if (lines.size() != 10 || !std::equal(arrow.begin(), arrow.end(), lines.begin() + 7))
        ChildFail(__FILE__, __LINE__, name + ": arrow lines\n" + Describe(calls));
    }
  });
}

// Until the control file is read the title and the caption are the reader's:
// the title line and the caption line stay empty.  The pen in force before
// the drawing is in force after it.
TEST(TextView, BeforeTheControlFileIsRead) {
  ExpectCleanChild([] {
    SetFixture();
    ViewVariable = 'g';
    InitDoneFlag = 0;
    RecordingPainter rec({800, 600});
    const Pen grey{PenStyle::Dotted, 3, {128, 128, 128}};
    rec.selectPen(grey);
    DrawTextView(rec);
    const std::vector<TextAt> texts = TextsOf(rec.Calls());
    CHILD_EXPECT(!TextAtPoint(texts, {10, 15}));
    CHILD_EXPECT(!TextAtPoint(texts, {10, 230}));
    CHILD_EXPECT(TextAtPoint(texts, {10, 50}));
    CHILD_EXPECT(TextAtPoint(texts, {10, 200}));
    CHILD_EXPECT(rec.currentPen() == grey);
  });
}

// A status too long for the view runs on over lines within its width, red
// while it is the text a warning box showed (green once the engine writes
// another); the caption and the key move down with it.
TEST(TextView, ALongStatusWrapsAndAWarnedOneIsRed) {
  ExpectCleanChild([] {
    SetFixture();
    ViewVariable = 'z';
    NoteContourValuesOf(ViewMap);
    const std::string refusal =
        "Error in control file. To do a transient sediment computation you have to include a time step in the "
        "control file, for example by using the F 33 data set";
    SetMessageText("%s", refusal.c_str());
    WarnedStatus = refusal;
    const QFontMetrics metrics(QtPainter::TextFont());
    for (bool warned : {true, false}) {
      if (!warned) WarnedStatus = "an older warning";
      RecordingPainter rec({400, 600});
      DrawTextView(rec);
      std::string joined;
      int lines = 0;
      for (const TextAt& t : TextsOf(rec.Calls())) {
        if (t.at.x != 10 || t.at.y < 200 || t.at.y != 200 + 20 * lines) continue;
        if (t.text.rfind("Bed levels", 0) == 0) break;
        joined += (lines++ ? " " : "") + t.text;
        CHILD_EXPECT(t.colour == (warned ? Rgb{255, 0, 0} : kGreen));
        CHILD_EXPECT(metrics.horizontalAdvance(QString::fromStdString(t.text)) <= 380);
      }
      CHILD_EXPECT(lines >= 3 && joined == refusal);
      const std::vector<TextAt> texts = TextsOf(rec.Calls());
      const TextAt* caption = TextAtPoint(texts, {10, 230 + 20 * (lines - 1)});
      CHILD_EXPECT(caption && caption->text.rfind("Bed levels, contours of the Map from", 0) == 0);
      CHILD_EXPECT(TextAtPoint(texts, {55, 290 + 20 * (lines - 1)}));
    }
  });
}

// The Text view shows the contour values in use only under the name of the
// field they were set up for, and names the plot and its level or line they
// come from: after a Map of the horizontal velocity at level 3,
// Roughness/Depth, another constituent, another level or another sediment
// size says that none are drawn yet; after a ContourProfile the values are
// its line's, whatever the level; the user's own values serve every field;
// a plot whose cells hold none of the field says so.  Values of little
// spread carry the digits that tell them apart.
TEST(TextView, OnlyTheFieldsOwnContourValues) {
  ExpectCleanChild([] {
    struct Case {
      const char* name;
      void (*change)();  // after the Map of u at level 3 was noted
      const char* caption;
    };
    const Case cases[] = {
        {"the same field", [] {}, "Horiz. velocity, level 3, contours of the Map from  0.1000 m/s to  0.7000 m/s"},
        // A field of the whole column: the Map draws it, the ContourProfile
        // not (it drew Roughness/Depth as roughness over the water above each
        // cell, ten times the Map's).
        {"another letter", [] { ViewVariable = 'i'; },
         "Vertical number of cells: no contour values until the Map draws it"},
        // A field without values yet: no plot draws it, and the caption says
        // why.
        {"a field without values", [] { ViewVariable = 'h'; },
         "Roughness/Depth: no cell has its roughness yet; the cells take it when a flow computation starts (Compute "
         "> Waterflow) or from bedres"},
        {"another level", [] { ViewLevel = 4; },
         "Horiz. velocity, level 4: no contour values until the Map or the ContourProfile draws it"},
        {"a size u does not read", [] { ViewSedimentSize = 3; },
         "Horiz. velocity, level 3, contours of the Map from  0.1000 m/s to  0.7000 m/s"},
        {"another size of c",
         [] {
           ViewVariable = 'c';
           NoteContourValuesOf(ViewMap);
           ViewSedimentSize = 1;
         },
         "Concentration, level 3, size 1: no contour values until the Map or the ContourProfile draws it"},
        {"another constituent",
         [] {
           NoWq = 2;
           ViewVariable = 'q';
           NoteContourValuesOf(ViewMap);
           std::strcpy(WqNames[0], "Nitrate");
           ViewWqComponent = 0;
         },
         "                       Nitrate, level 3: no contour values until the Map or the ContourProfile draws it"},
        {"a section at any level",
         [] {
           NoteContourValuesOf(ViewContourProfile, "along I at j = 2");
           ViewLevel = 5;
         },
         "Horiz. velocity, contours of the ContourProfile along I at j = 2 from  0.1000 m/s to  0.7000 m/s"},
        {"the user's values", [] {
           ViewVariable = 'h';
           NoContours = 7;
         },
         "Roughness/Depth, your contour values from   0.100 to   0.700 "},
        // A field the ContourProfile does not draw: only the Map is named.
        {"water levels", [] { ViewVariable = 'v'; }, "Water levels: no contour values until the Map draws it"},
        {"the Froude number", [] { ViewVariable = 'F'; },
         "Froude number: no contour values until the Map draws it"},
        {"the bed shear stress", [] { ViewVariable = 'm'; },
         "Bed shear stress: no contour values until the Map draws it"},
        {"water levels of 2 mm", [] {
           ViewVariable = 'v';
           for (int k = 0; k < 7; ++k) ContourValues[k] = 1.0001 + 0.0003 * k;
           NoteContourValuesOf(ViewMap);
         },
         "Water levels, contours of the Map from    1.0001 m to    1.0019 m"},
        {"a level without a residual",
         [] {
           ViewVariable = 'E';
           NoteNoValuesOf(ViewMap);
         },
         "Residual, epsilon, level 3: none in the Map, the equation is not solved in these cells"},
        {"a section without a residual",
         [] {
           ViewVariable = 'E';
           NoteNoValuesOf(ViewContourProfile, "along J at i = 4");
         },
         "Residual, epsilon: none in the ContourProfile along J at i = 4, the equation is not solved in these cells"},
    };
    for (const Case& c : cases) {
      SetFixture();
      ViewVariable = 'u';
      NoteContourValuesOf(ViewMap);
      c.change();
      const std::vector<TextAt> texts = TextsOf(DrawnTextView());
      const TextAt* caption = TextAtPoint(texts, {10, 230});
      if (!caption || caption->text != c.caption)
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": caption " + (caption ? "\"" + caption->text + "\"" : "none"));
    }
  });
}
