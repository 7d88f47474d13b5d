#include "gui/plots/field_captions.h"

#include <cctype>
#include <cstring>

#include "discret/face_factors.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/plots/cell_value.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// What a caption prints before min and max.
enum class CaptionArgs { MinMax, Level, Layer, Size, LevelSize, Sieve, Fraction, Constituent, Stress };

struct CaptionRow {
  char letter;
  CaptionArgs args;
  double factor;     // of min and max
  const char* unit;  // the word after each of them, "" for none
  const char* format;
};

// The Map's captions, with the unit their numbers are printed in (the
// legends print theirs in it too).  Bed slope draws the secondary current
// angle (the angle from the bottom cell's velocity to the top cell's) and
// is named so; Bed thickness, the thickness of all bed layers, is not named
// after the item Bed layer thickness, which draws one layer's; the debug
// values, which the Map draws, have a name too.
constexpr CaptionRow kCaptions[] = {
    {'A', CaptionArgs::MinMax, 1, "", "Reynolds number, min=%7.2lg, max=%7.2lg "},
    {'B', CaptionArgs::MinMax, 1, "", "Secondary current angle, min=%7.4lf , max=%7.4lf "},
    {'C', CaptionArgs::MinMax, 1, "", "Secondary current angle, min=%7.4lf , max=%7.4lf "},
    {'D', CaptionArgs::MinMax, 1, "m/s", "Depth-averaged velocity, min=%6.2lf m/s, max=%7.2lf m/s"},
    {'E', CaptionArgs::Level, 1, "", "Residual, epsilon, level %d, min=%10.3e, max=%10.3e"},
    {'F', CaptionArgs::MinMax, 1, "", "Froude number, min=%7.2lf, max=%7.2lf "},
    {'G', CaptionArgs::Level, 1, "", "Debug information, level %d, min=%10.3e, max=%10.3e"},
    {'H', CaptionArgs::Level, 1, "m/s", "Residual, horiz. velocity, level %d, min=%7.4lf m/s, max=%7.4lf m/s"},
    {'I', CaptionArgs::Level, 1, "", "Vert. diffusivity, level %d, min=%10.3e, max=%10.3e"},
    {'K', CaptionArgs::Level, 1, "", "Residual, turb. kin. en., level %d, min=%10.3e, max=%10.3e"},
    {'L', CaptionArgs::Layer, 1, "m", "Thickness of bed layer %d, min=%8.3lf m, max=%8.3lf m"},
    {'N', CaptionArgs::Layer, 1, "", "Bed sediment solid fraction layer %d, min=%12e, max=%12e"},
    {'O', CaptionArgs::Size, 1, "", "Potential bed sediment concentration, size %d, min=%10.3e , max=%10.3e "},
    {'P', CaptionArgs::Level, 1, "", "Vegetation, level %d, min=%10.4le, max=%11.4le"},
    {'R', CaptionArgs::Level, 1, "kg/s", "Residual, pressure, level %d, min=%7.4lf kg/s, max=%7.4lf kg/s"},
    {'T', CaptionArgs::Stress, 1, "", "Stress %s, level %d, min=%10.3e, max=%10.3e"},
    {'W', CaptionArgs::Level, 1, "m/s", "Residual, vert. velocity, level %d, min=%7.4lf m/s, max=%7.4lf m/s"},
    {'a', CaptionArgs::Sieve, 1000, "mm",
     "Bed grain size distribution, D%2d, layer %d, min=%8.2lf mm, max=%8.2lf mm"},
    {'b', CaptionArgs::MinMax, 1000, "mm", "Bed form height, min=%8.2lf mm, max=%8.2lf mm"},
    {'c', CaptionArgs::LevelSize, 1, "", "Concentration, level %d, size %d, min=%10.3e, max=%10.3e"},
    {'d', CaptionArgs::Level, 1, "", "Horiz. diffusivity, level %d, min=%10.3e, max=%10.3e"},
    {'e', CaptionArgs::Level, 1, "", "Epsilon, level %d, min=%10.3e, max=%10.3e"},
    {'f', CaptionArgs::Fraction, 100, "%",
     "Bed sediment fraction, layer %d, size %d, min=%7.3lf %c, max=%7.3lf %c"},
    {'h', CaptionArgs::MinMax, 1, "", "Roughness/Depth, min=%7.3lf, max=%7.3lf "},
    {'i', CaptionArgs::MinMax, 1, "", "Vertical number of cells, min=%7.3lf, max=%7.3lf "},
    {'k', CaptionArgs::Level, 1, "", "Turb. kin. en., level %d, min=%10.3e, max=%10.3e"},
    {'l', CaptionArgs::MinMax, 1, "m", "Bed thickness, min=%8.3lf m, max=%8.3lf m"},
    {'m', CaptionArgs::MinMax, 1, "", "Bed shear stress, min=%12e, max=%12e"},
    {'p', CaptionArgs::Level, 1, "", "Pressure, level %d, min=%10.3e, max=%10.3e"},
    {'q', CaptionArgs::Constituent, 1, "", "%30s, level %d, min=%12e, max=%12e"},
    {'r', CaptionArgs::MinMax, 1000, "mm", "Roughness, min=%8.2lf mm, max=%8.2lf mm"},
    {'s', CaptionArgs::MinMax, 1, "m", "Bed level changes, min=%7.4lf m, max=%7.4lf m"},
    {'t', CaptionArgs::MinMax, 1, "m", "Bed sediment thickness, min=%8.3lf m, max=%8.3lf m"},
    {'u', CaptionArgs::Level, 1, "m/s", "Horiz. velocity, level %d, min=%7.4lf m/s, max=%7.4lf m/s"},
    {'v', CaptionArgs::MinMax, 1, "m", "Water levels, min=%7.2lf m, max=%7.2lf m"},
    {'w', CaptionArgs::Level, 1, "m/s", "Vert. velocity, level %d, min=%7.4lf m/s, max=%7.4lf m/s"},
    {'y', CaptionArgs::MinMax, 1, "m", "Depth, min=%8.3lf m, max=%8.3lf m"},
    {'z', CaptionArgs::MinMax, 1, "m", "Bed levels, min=%8.3lf m, max=%8.3lf m"},
};

// The k-omega models show omega where the others show epsilon.
const char* CaptionFormat(const CaptionRow& row) {
  if (row.letter == 'e' && (TurbulenceModel == 15 || TurbulenceModel == 16))
    return "Omega, level %d, min=%10.3e, max=%10.3e";
  return row.format;
}

const CaptionRow* CaptionRowOf(char letter) {
  for (const CaptionRow& r : kCaptions)
    if (r.letter == letter) return &r;
  return nullptr;
}

// A %g conversion drops its trailing zeros, so that one number of a caption
// would print fewer digits than the other ("   5e+05" beside "4.43e+05"):
// each keeps them ('#').
std::string KeepTrailingZeros(std::string f) {
  for (size_t at = f.find('%'); at != std::string::npos; at = f.find('%', at + 1)) {
    if (at + 1 < f.size() && f[at + 1] == '%') {
      ++at;
      continue;
    }
    size_t k = at + 1;
    while (k < f.size() && (std::isdigit((unsigned char)f[k]) || std::strchr("-+ #.l", f[k]))) ++k;
    if (k < f.size() && (f[k] == 'g' || f[k] == 'G') && f.find('#', at) > k)
      f = f.substr(0, at + 1).append(1, '#').append(f, at + 1, std::string::npos);
  }
  return f;
}

}  // namespace

bool HasFieldCaption(char letter) { return CaptionRowOf(letter) != nullptr; }

ValueUnit FieldUnit(char letter) {
  const CaptionRow* row = CaptionRowOf(letter);
  return row ? ValueUnit{row->factor, row->unit} : ValueUnit{};
}

namespace {

std::string TableCaption(const CaptionRow* row, double fieldLow, double fieldHigh, bool atLevel) {
  const double low = fieldLow * row->factor, high = fieldHigh * row->factor;
  const int layer = ViewBedLayer + 1, level = ViewLevel;
  std::string format = CaptionFormat(*row);
  if (!atLevel)
    if (const size_t at = format.find(", level %d"); at != std::string::npos) format.erase(at, 10);
  // A value of 1e10 reads as 1.00e+10, not as a row of digits, and a field
  // of little spread shows it.
  const std::string readable = KeepTrailingZeros(CaptionNumbers(format.c_str(), low, high));
  const char* f = readable.c_str();
  switch (row->args) {
    case CaptionArgs::MinMax: return FormatTextBuffer(f, low, high);
    case CaptionArgs::Level: return atLevel ? FormatTextBuffer(f, level, low, high) : FormatTextBuffer(f, low, high);
    case CaptionArgs::Layer: return FormatTextBuffer(f, layer, low, high);
    case CaptionArgs::Size: return FormatTextBuffer(f, ViewSedimentSize, low, high);
    case CaptionArgs::LevelSize:
      return atLevel ? FormatTextBuffer(f, level, ViewSedimentSize, low, high)
                     : FormatTextBuffer(f, ViewSedimentSize, low, high);
    // 100 x 0.29 lies just below 29: the label reads D28.
    case CaptionArgs::Sieve: return FormatTextBuffer(f, TruncInt(100 * SieveFraction), layer, low, high);
    case CaptionArgs::Fraction: return FormatTextBuffer(f, layer, ViewSedimentSize, low, '%', high, '%');
    case CaptionArgs::Constituent: {
      const std::string name = ViewConstituentName();
      return atLevel ? FormatTextBuffer(f, name.c_str(), level, low, high) : FormatTextBuffer(f, name.c_str(), low, high);
    }
    case CaptionArgs::Stress: {
      static constexpr const char* kComponents[] = {"Sxx", "Syy", "Szz", "Txy", "Txz", "Tyx"};
      const char* name = ViewStressComponent >= 0 && ViewStressComponent < 6 ? kComponents[ViewStressComponent] : "";
      return atLevel ? FormatTextBuffer(f, name, level, low, high) : FormatTextBuffer(f, name, low, high);
    }
  }
  return {};
}

}  // namespace

// The diffusivities are the cells' values; the factors their faces add in
// the settings in force are named after the numbers.
std::string FieldCaption(char letter, double fieldLow, double fieldHigh, bool atLevel) {
  const CaptionRow* row = CaptionRowOf(letter);
  if (!row) return {};
  const std::string caption = TableCaption(row, fieldLow, fieldHigh, atLevel);
  if (letter != 'd' && letter != 'I') return caption;
  return caption + MomentumFaceFactorWords(letter == 'I');
}

std::string FieldName(char letter, bool atLevel) {
  const std::string caption = FieldCaption(letter, 0, 0, atLevel);
  return caption.substr(0, caption.find(", min="));
}

std::string NoneCaption(char letter, bool atLevel) {
  return FieldName(letter, atLevel) + ": none, " + kNotSolvedHere;
}

}  // namespace telvo
