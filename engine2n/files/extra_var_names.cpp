/*
 * Builds the quoted variable names of a Tecplot header from the letter of each extra variable.
 * WriteExtraVarNames walks the chosen entries, lets EntrySelections turn an entry's level and size
 * into selections, and has ExtraVarName look the letter up in a constant table. The table row
 * supplies a printf format for the requested form together with a tag saying which selections fill
 * it.
 */
#include "files/extra_var_names.h"

#include <cstdio>

#include "model/model.h"

namespace telvo {

namespace {

// What a format's %d (and %s) receive, in order.  TopLayer: the format for
// the top bed layer, or the plan's L name with the layer for another.
enum class Args { None, Level, LayerPlus1, Layer, LevelSize, SieveLayer, SizeLayer, Size, StressLevel, TopLayer };

// Each format is paired with the tag for its own placeholders. The two must change together,
// because the formats reach snprintf at run time through a variable.
struct NameRow {
  char letter;
  const char* plan;  // null: "Error"
  Args planArgs;
  const char* fe;    // null: "Error"
  Args feArgs;
};

// Letters are case sensitive: 'K' is a residual and 'k' the turbulent quantity. Each format opens
// with a comma, so a name can be appended straight after the previous one, and its first and last
// %c take the quotation marks.
constexpr NameRow kNames[] = {
    {'A', ",%cReynolds number%c", Args::None, ",%cReynolds number%c", Args::None},
    // B draws the angle of C.
    {'B', ",%cSecondary current angle %c", Args::None, ",%cSecondary current angle %c", Args::None},
    {'C', ",%cSecondary current angle %c", Args::None, ",%cSecondary current angle %c", Args::None},
    {'D', ",%cDepth-averaged velocity%c", Args::None, ",%cDepth-averaged velocity%c", Args::None},
    {'E', ",%cResidual epsilon %d %c", Args::Level, ",%cResidual epsilon %d %c", Args::Level},
    {'F', ",%cFroude number%c", Args::None, ",%cFroude number%c", Args::None},
    {'G', ",%cDebug information %d %c", Args::Level, ",%cDebug information %d %c", Args::Level},
    {'H', ",%cResidual horizontal velocity %d %c", Args::Level, ",%cResidual horizontal velocity %d %c", Args::Level},
    {'I', ",%cEddy-viscosity-vert%d %c", Args::Level, ",%cEddy-viscosity-vert %d %c", Args::Level},
    {'J', ",%cMax kinetic energy%c", Args::None, ",%cMax kinetic energy%c", Args::None},
    {'K', ",%cResidual k %d %c", Args::Level, ",%cResidual k %d %c", Args::Level},
    {'L', ",%cSediment layer %d thickness%c", Args::LayerPlus1, ",%cTop sediment layer thickness%c", Args::TopLayer},
    // The layer an N entry writes (EntryBedLayer), from 0 as its level counts.
    {'N', ",%cBed solid fraction layer %d %c", Args::Layer, ",%cBed solid fraction layer %d %c", Args::Layer},
    {'O', ",%cPotential bed concentration %c", Args::None, ",%cPotential bed concentration %c", Args::None},
    {'P', ",%cPorosity %d %c", Args::Level, ",%cPorosity %d %c", Args::Level},
    {'R', ",%cResidual pressure %d %c", Args::Level, ",%cResidual pressure %d %c", Args::Level},
    {'T', ",%cStress %s %d %c", Args::StressLevel, ",%cStress %s %d %c", Args::StressLevel},
    {'V', ",%cHoriz. velocity%c", Args::None, ",%cHoriz. velocity%c", Args::None},
    {'u', ",%cHoriz. velocity%c", Args::None, ",%cHoriz. velocity%c", Args::None},
    {'W', ",%cResidual vertical velocity %d %c", Args::Level, ",%cResidual vertical velocity %d %c", Args::Level},
    {'a', ",%cD%2d level %d%c", Args::SieveLayer, ",%cD%2d layer %d%c", Args::SieveLayer},
    {'b', ",%cBed form height%c", Args::None, ",%cBed form height%c", Args::None},
    {'c', ",%cSediment conc. lev %d size %d%c", Args::LevelSize, ",%cSediment conc. lev %d size %d%c",
     Args::LevelSize},
    {'d', ",%cEddy-viscosity-horiz %d %c", Args::Level, ",%cEddy-viscosity-horiz %d %c", Args::Level},
    {'e', ",%cEpsilon%c", Args::None, ",%cEpsilon%c", Args::None},
    {'f', ",%cBed sediment fraction, size %d, level %d%c", Args::SizeLayer, ",%cBed sediment fraction, size %d%c",
     Args::Size},
    {'h', ",%cRoughness/Depth%c", Args::None, ",%cRoughness/Depth%c", Args::None},
    {'i', ",%cNo. cells vertical direction%c", Args::None, ",%cNo_cells vertical direction%c", Args::None},
    {'k', ",%cTurbulent k %d %c", Args::Level, ",%cTurbulent k %d %c", Args::Level},
    {'l', ",%cBed sediment thickness%c", Args::None, ",%cBed sediment thickness%c", Args::None},
    {'m', ",%cBed shear%c", Args::None, ",%cBed_shear%c", Args::None},
    {'p', ",%cPressure %d %c", Args::Level, ",%cPressure_%d %c", Args::Level},
    {'q', ",%cWater Quality %d %c", Args::Level, ",%cWater Quality %d %c", Args::Level},
    {'r', ",%cRoughness%c", Args::None, ",%cRoughness%c", Args::None},
    {'s', ",%cBed movement%c", Args::None, ",%cBed movement%c", Args::None},
    {'t', ",%cSediment thickness%c", Args::None, ",%cSediment thickness%c", Args::None},
    {'v', ",%cWater level%c", Args::None, ",%cWater level%c", Args::None},
    {'w', ",%cUz %d %c", Args::Level, ",%cUz %d %c", Args::Level},
    {'x', ",%cTemperature gradient%c", Args::None, ",%cTemperature gradient%c", Args::None},
    {'y', ",%cDepth%c", Args::None, ",%cDepth%c", Args::None},
    {'z', ",%cBed level%c", Args::None, ",%cBed level%c", Args::None},
};

}  // namespace

// With letter 'c', level 3 and size 2 the result is ,"Sediment conc. lev 3 size 2" in both forms.
// Output longer than `size` is cut but still terminated.
void ExtraVarName(char* out, std::size_t size, TecplotNames form, char letter, const ExtraVarSelections& s) {
  const char* fmt = nullptr;
  Args args = Args::None;
  for (const NameRow& row : kNames)
    if (row.letter == letter) {
      fmt = form == TecplotNames::Plan ? row.plan : row.fe;
      args = form == TecplotNames::Plan ? row.planArgs : row.feArgs;
    }
  // An unknown letter leaves `args` at None, which matches the two quotation marks this fallback
  // takes.
  if (!fmt) fmt = ",%cError%c";
  const char q = '"';
  // The fraction becomes a whole percentage, with decimals dropped: 0.5 gives D50 and 0.845 gives
  // D84.
  const int sieve = (int)(100.0 * s.sieveFraction);
  switch (args) {
    case Args::None:
      std::snprintf(out, size, fmt, q, q);
      break;
    case Args::Level:
      std::snprintf(out, size, fmt, q, s.level, q);
      break;
    // Bed layers count from 0 in the selections but from 1 in this name, so layer 0 reads as 1.
    case Args::LayerPlus1:
      std::snprintf(out, size, fmt, q, s.bedLayer + 1, q);
      break;
    // Printed without the shift, so here layer 0 stays 0.
    case Args::Layer:
      std::snprintf(out, size, fmt, q, s.bedLayer, q);
      break;
    case Args::StressLevel:
      std::snprintf(out, size, fmt, q, StressComponentName(s.stressComponent), s.level, q);
      break;
    // The table's format names the top layer and has no number in it. Another layer therefore
    // needs its own text: layer 1 becomes "Sediment layer 2 thickness".
    case Args::TopLayer:
      if (s.bedLayer == 0)
        std::snprintf(out, size, fmt, q, q);
      else
        std::snprintf(out, size, ",%cSediment layer %d thickness%c", q, s.bedLayer + 1, q);
      break;
    case Args::Size:
      std::snprintf(out, size, fmt, q, s.size, q);
      break;
    // Level goes before size, as the format reads; both are integers, so a swap would compile and
    // only mislabel the variable.
    case Args::LevelSize:
      std::snprintf(out, size, fmt, q, s.level, s.size, q);
      break;
    case Args::SieveLayer:
      std::snprintf(out, size, fmt, q, sieve, s.bedLayer + 1, q);
      break;
    // Size comes first here, then the layer counted from 1.
    case Args::SizeLayer:
      std::snprintf(out, size, fmt, q, s.size, s.bedLayer + 1, q);
      break;
  }
}

// No line end is written, so the names continue the line that the caller has begun, and the caller
// must finish it. Names follow the order of `ExtraVars`, and with no entries nothing is written.
void WriteExtraVarNames(FILE* f, TecplotNames form) {
  char name[160];
  for (int e = 0; e < NoExtraVars; ++e) {
    const ExtraVar& x = ExtraVars[e];
    ExtraVarName(name, sizeof name, form, x.Letter, EntrySelections(x.Letter, x.Level, x.Size));
    std::fputs(name, f);
  }
}

}  // namespace telvo
