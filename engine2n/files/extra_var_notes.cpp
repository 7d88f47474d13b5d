/*
 * Works out which "G 24" entries a run's files cannot show as asked, and words the warnings.
 * ExtraVarNotes picks the rows of kEntryFiles that match the "F 48" value, takes each entry's name
 * from the writers' own name functions and sets it against ExtraVarHasValue; the entries that fail
 * go into one line per file. When no row matches, a single line says so. Entries and bed layers
 * come from the model's globals, which must be set before the call.
 */
#include "files/extra_var_notes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "files/extra_var_names.h"
#include "files/extra_var_values.h"
#include "files/vtk_names.h"
#include "model/model.h"
#include "model/word_list.h"

namespace telvo {

namespace {

// The files that write a column per entry, each with the name table its
// writer takes (result_file.cpp chooses them by "F 48").
enum class Names { TecplotPlan, TecplotFe, VtkUnstructured, VtkPlan };
struct EntryFile {
  const char* name;
  // Equal when one value alone writes the file. A value may match two rows: 8 matches tecplot2.dat
  // and tecplfe.dat, and each is then checked by its own names.
  int f48a, f48b;  // the values of "F 48" that write it
  Names names;
};
constexpr EntryFile kEntryFiles[] = {
    {"tecplot2.dat", 7, 8, Names::TecplotPlan},
    {"tecplfe.dat", 8, 9, Names::TecplotFe},
    {"ParaViewU3.vtk", 10, 10, Names::VtkUnstructured},
    {"ParaView2.vtk", 11, 11, Names::VtkPlan},
};

// The name a file gives an entry, without the Tecplot quotes and comma.
std::string NameOf(Names names, const ExtraVar& x) {
  char out[160];
  switch (names) {
    case Names::TecplotPlan:
    case Names::TecplotFe: {
      const TecplotNames form = names == Names::TecplotPlan ? TecplotNames::Plan : TecplotNames::FiniteElement;
      ExtraVarName(out, sizeof out, form, x.Letter, EntrySelections(x.Letter, x.Level, x.Size));
      std::string s(out);
      // Turns ,"Error" into Error, the bare form that ExtraVarNotes compares with.
      s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
      return s.empty() || s[0] != ',' ? s : s.substr(1);
    }
    case Names::VtkUnstructured:
    case Names::VtkPlan:
      VtkExtraVarName(out, sizeof out, names == Names::VtkPlan ? VtkNames::Plan : VtkNames::Unstructured, x.Letter,
                      x.Level, x.Size, EntrySelections(x.Letter, x.Level, x.Size).bedLayer, SieveFraction);
      return out;
  }
  return "";
}

// An entry as "G 24" gives it; a letter that is no printing character by
// its byte.
std::string EntryText(int e, const ExtraVar& x) {
  char letter[16];
  // The cast matters: isgraph is undefined for a negative char. A space is no graphic character,
  // so it prints as byte 0x20.
  if (std::isgraph((unsigned char)x.Letter))
    std::snprintf(letter, sizeof letter, "%c", x.Letter);
  else
    std::snprintf(letter, sizeof letter, "byte 0x%02x", (unsigned char)x.Letter);
  char text[80];
  std::snprintf(text, sizeof text, "entry %d '%s %d %d'", e + 1, letter, x.Level, x.Size);
  return text;
}

std::string Entries(int n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

std::vector<std::string> ExtraVarNotes(int f48, int line) {
  std::vector<std::string> notes;
  // Keeps the loops inside ExtraVars whatever count is stored; a negative count ends as no
  // entries.
  const int n = std::clamp(NoExtraVars, 0, MaxExtraVars);
  if (n == 0) return notes;
  const std::string where = "Warning: G 24" + (line > 0 ? " on line " + std::to_string(line) : std::string()) + ": ";
  bool written = false;
  for (const EntryFile& file : kEntryFiles) {
    if (f48 != file.f48a && f48 != file.f48b) continue;
    written = true;
    std::vector<std::string> unknown;
    for (int e = 0; e < n; ++e) {
      const ExtraVar& x = ExtraVars[e];
      const std::string name = NameOf(file.names, x);
      const bool value = ExtraVarHasValue(x.Letter);
      // An entry passes with both a value and a name. A letter with a value but no name has its
      // numbers under Error; a letter without a value is noted even when the file has a name for
      // it.
      if (value && name != "Error") continue;
      unknown.push_back(EntryText(e, x) + (value ? " (its values under the name '" : " (0 under the name '") + name +
                        "')");
    }
    if (!unknown.empty())
      notes.push_back(where + file.name + " of F 48 " + std::to_string(f48) + " has no field for " + Listed(unknown));
  }
  if (written) {
    // An N entry past the bed's layers: every file writes the last layer.
    for (int e = 0; e < n; ++e) {
      const ExtraVar& x = ExtraVars[e];
      if (x.Letter != 'N' || x.Level < NoBedLayers) continue;
      // With 4 layers and level 6 this gives 3, so the note says "0 to 3" and names layer 3.
      const int layer = EntryBedLayer(x.Level);
      notes.push_back(where + EntryText(e, x) + " asks for bed layer " + std::to_string(x.Level) + ", but the bed has " +
                      std::to_string(NoBedLayers) + " layers (0 to " + std::to_string(layer) +
                      ", F 134): the files write layer " + std::to_string(layer) + " and name it so");
    }
    return notes;
  }
  // Value 12 has its own wording because its file shares the name ParaView2.vtk with that of 11,
  // which does write the entries.
  if (f48 == 12)
    notes.push_back(where + "the section file of F 48 12 (ParaView2.vtk, along the interpol points) writes none of " +
                    "its " + Entries(n));
  else
    notes.push_back(where + "no file of F 48 " + std::to_string(f48) + " writes its " + Entries(n) +
                    " (F 48 7 to 11 choose the Tecplot and VTK files that do)");
  return notes;
}

}  // namespace telvo
