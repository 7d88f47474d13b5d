/*
 * Turns a variable letter into the name its data block carries in a VTK file. Two constant tables,
 * one for the 3-D file and one for the plan, pair each letter with a text and a tag for the
 * numbers or words that text takes. VtkExtraVarName picks the table, searches it for the letter
 * and lets the tag choose the arguments of the print. The stress component is the one part of a
 * name read from shared state; the rest comes from the caller.
 */
#include "files/vtk_names.h"

#include <cstdio>

#include "files/extra_var_values.h"
#include "model/model.h"

namespace telvo {

namespace {

// What a name's format takes after its text: Layer the bed layer from 1,
// LayerIndex from 0 as N's entries count it (the layer an entry writes,
// EntryBedLayer); TopLayer the first name for the top bed layer, the second
// (with the layer from 1) for another.
enum class Arg { None, Level, Size, Layer, LayerIndex, Sieve, Stress, StressLevel, TopLayer };

struct Name {
  char letter;
  // Used as a printf format except under None and TopLayer, which print it as plain text. Its
  // conversions must match, in type and order, what the case of its tag passes in VtkExtraVarName,
  // so the two are changed together.
  const char* format;
  Arg arg;
  const char* other = nullptr;  // TopLayer's name of another layer
};

// Letters are case-sensitive: D is the depth-averaged velocity and d the eddy viscosity. Names
// need not be unique, as V and u share one. The order of the entries does not matter while each
// letter stands once, since the search stops at the first match.
constexpr Name kUnstructured[] = {
    {'A', "Reynolds_number", Arg::None},
    // B draws the angle of C.
    {'B', "Secondary current angle", Arg::None},
    {'C', "Secondary current angle", Arg::None},
    {'D', "Depth-averaged_velocity", Arg::None},
    {'E', "Residual_epsilon", Arg::None},
    {'F', "Froude_number", Arg::None},
    {'G', "Debug_information", Arg::None},
    {'H', "Residual_horizontal velocity", Arg::None},
    {'I', "Eddy-viscosity-vert", Arg::None},
    {'J', "Max_kinetic_energy", Arg::None},
    {'K', "Residual_k", Arg::None},
    {'L', "Top_sediment_layer_thickness", Arg::TopLayer, "Sediment_layer_thickness_level_%d"},
    {'N', "Bed_solid_fraction_layer_%d", Arg::LayerIndex},
    {'O', "Potential bed concentration", Arg::None},
    {'P', "Porosity", Arg::None},
    {'R', "Residual_pressure", Arg::None},
    {'T', "Stress_%s", Arg::Stress},
    {'V', "Horiz_velocity", Arg::None},
    {'W', "Residual_vertical velocity", Arg::None},
    {'a', "D%2d_level%d", Arg::Sieve},
    {'b', "Bed_form_height", Arg::None},
    {'c', "Sediment_conc_size_%d", Arg::Size},
    {'d', "Eddy-viscosity", Arg::None},
    {'e', "Epsilon", Arg::None},
    {'f', "Bed_sediment_fraction_size_%d", Arg::Size},
    {'h', "Roughness/Depth", Arg::None},
    {'i', "No_cells_vertical_direction", Arg::None},
    {'k', "Turbulent_k", Arg::None},
    {'l', "Bed_sediment_thickness", Arg::None},
    {'m', "Bed_shear", Arg::None},
    {'p', "Pressure", Arg::None},
    {'q', "Water_Quality_%d ", Arg::Size},
    {'r', "Roughness", Arg::None},
    {'s', "Bed_movement", Arg::None},
    {'t', "Sediment_thickness", Arg::None},
    {'u', "Horiz_velocity", Arg::None},
    {'v', "Water_level", Arg::None},
    {'w', "Uz", Arg::None},
    {'x', "Temperature_gradient", Arg::None},
    {'y', "Depth", Arg::None},
    {'z', "Bed_level", Arg::None},
};

// Many quantities that need no number in the 3-D file carry their level here, because a plan has
// one value per column: p is "Pressure" there and "Pressure_2" here for level 2. Spellings differ
// as well, so a name from one table does not stand for the same letter's name in the other.
constexpr Name kPlan[] = {
    {'A', "Reynolds_number", Arg::None},
    {'B', "Secondary_current_angle", Arg::None},
    {'C', "Secondary_current_angle", Arg::None},
    {'D', "Depth-averaged_velocity", Arg::None},
    {'E', "Residual_epsilon_%d", Arg::Level},
    {'F', "Froude_number", Arg::None},
    {'G', "Debug_information_%d", Arg::Level},
    {'H', "Residual_horizontal velocity %d", Arg::Level},
    {'I', "Eddy-viscosity-vert_%d", Arg::Level},
    {'J', "Max_kinetic_energy", Arg::None},
    {'K', "Residual_k_%d", Arg::Level},
    {'L', "Sediment_layer_thickness_level_%d", Arg::Layer},
    {'N', "Bed_solid_fraction_layer_%d", Arg::LayerIndex},
    {'O', "Potential_sediment_concentration_%d", Arg::Size},
    {'P', "Porosity_%d", Arg::Level},
    {'R', "Residual_pressure %d", Arg::Level},
    {'T', "Stress_%s_%d", Arg::StressLevel},
    {'V', "Horiz_velocity", Arg::None},
    {'u', "Horiz_velocity", Arg::None},
    {'W', "Residual_vertical velocity %d", Arg::Level},
    {'a', "D%2d_level_%d", Arg::Sieve},
    {'b', "Bed_form_height", Arg::None},
    {'c', "Sediment_conc_lev_%d size %d", Arg::Level},  // level, then size
    {'d', "Eddy-viscosity_%d", Arg::Level},
    {'e', "Epsilon", Arg::None},
    {'f', "Bed_sediment_fraction_size_%d", Arg::Size},
    {'h', "Roughness/Depth", Arg::None},
    {'i', "No_cells_vertical_direction", Arg::None},
    {'k', "Turbulent_k_%d", Arg::Level},
    {'l', "Bed_sediment_thickness", Arg::None},
    {'m', "Bed_shear", Arg::None},
    {'p', "Pressure_%d", Arg::Level},
    {'q', "Water_Quality_%d ", Arg::Level},
    {'r', "Roughness", Arg::None},
    {'s', "Bed_movement", Arg::None},
    {'t', "Sediment_thickness", Arg::None},
    {'v', "Water_level", Arg::None},
    {'w', "Uz_%d", Arg::Level},
    {'x', "Temperature_gradient", Arg::None},
    {'y', "Depth", Arg::None},
    {'z', "Bed_level", Arg::None},
};

// The array is taken by reference so that its length N is deduced and the loop covers the whole
// table. The result points into that table, which lives as long as the program, and is null when
// the letter is absent.
template <std::size_t N>
const Name* Find(const Name (&table)[N], char letter) {
  for (const Name& n : table)
    if (n.letter == letter) return &n;
  return nullptr;
}

}  // namespace

void VtkExtraVarName(char* out, std::size_t size, VtkNames table, char letter, int level, int sedimentSize,
                     int bedLayer, double sieveFraction) {
  const Name* n = table == VtkNames::Unstructured ? Find(kUnstructured, letter) : Find(kPlan, letter);
  // The buffer is filled in this case too, so the caller gets a printable name and no other sign
  // that the letter was unknown.
  if (!n) {
    std::snprintf(out, size, "Error");
    return;
  }
  // There is no default: a new Arg value needs its own case, or out would be left unwritten.
  switch (n->arg) {
    case Arg::None:
      std::snprintf(out, size, "%s", n->format);
      break;
    // In the plan, c at level 2 and size 3 becomes "Sediment_conc_lev_2 size 3".
    case Arg::Level:
      // Only c's name shows two numbers; a format with one ignores the second.
      std::snprintf(out, size, n->format, level, sedimentSize);
      break;
    case Arg::Size:
      std::snprintf(out, size, n->format, sedimentSize);
      break;
    // bedLayer counts from 0. For bedLayer 0 the plan's L therefore reads "level_1", while N,
    // whose entries count from 0 themselves, reads "layer_0" in the case below.
    case Arg::Layer:
      std::snprintf(out, size, n->format, bedLayer + 1);
      break;
    case Arg::LayerIndex:
      std::snprintf(out, size, n->format, bedLayer);
      break;
    case Arg::Sieve:
      // The fraction becomes a whole percentage, cut and not rounded: 0.5 in bed layer 0 gives
      // "D50_level1" in the 3-D file and "D50_level_1" in the plan. Below ten percent the width of
      // two adds a blank, as in "D 5_level1".
      std::snprintf(out, size, n->format, (int)(100 * sieveFraction), bedLayer + 1);
      break;
    case Arg::Stress:
      // The component is the view's setting at the time of the call, so the same letter yields
      // another name once that setting changes.
      std::snprintf(out, size, n->format, StressComponentName(ViewStressComponent));
      break;
    case Arg::StressLevel:
      std::snprintf(out, size, n->format, StressComponentName(ViewStressComponent), level);
      break;
    case Arg::TopLayer:
      // Layer 0 is the top one and needs no number; bedLayer 2 gives
      // "Sediment_layer_thickness_level_3". An entry with this tag must set its second name, which
      // is null by default.
      if (bedLayer == 0)
        std::snprintf(out, size, "%s", n->format);
      else
        std::snprintf(out, size, n->other, bedLayer + 1);
      break;
  }
}

}  // namespace telvo
