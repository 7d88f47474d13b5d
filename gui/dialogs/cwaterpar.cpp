#include "gui/dialogs/cwaterpar.h"

#include "model/model.h"

namespace telvo {

namespace {

constexpr int NoEquations = Cwaterpar::NoEquations;

// The header line, one text over each column of the equation grid, so that
// every equation's name stands over its own fields.
const char* const kHeaders[NoEquations + 1] = {"Equation:", "x-velocity", "y-velocity",       "z-velocity",
                                               "pressure",  "turb. kin. energy", "epsilon"};

// One row of the equation grid: a field per equation (id 0: none), the
// label in the row's first column.
template <class T>
void AddEquationRow(std::vector<Field>& fields, int row, const char* label, const int (&ids)[NoEquations],
                    FieldKind kind, T* members, std::optional<FieldRange> range = std::nullopt) {
  for (int e = 1; e <= NoEquations; ++e)
    if (ids[e - 1] != 0)
      fields.push_back({ids[e - 1], e == 1 ? label : nullptr, kind, &members[e], range, 0, row, e});
}

}  // namespace

Cwaterpar::Cwaterpar(QWidget* parent) : ExchangeDialog(137, "Waterflow Calculation Parameters", parent) {
  for (int e = 1; e <= NoEquations; ++e) {
    relax[e] = Relax[e];
    iterations[e] = SolverIterations[e];
    blockCorrection[e] = SolverMode[e];
  }
  for (int e : Cwaterpar::SouEquations) sou[e] = SOUFlag[e];
  timeStep = TimeStep;
  innerIterations = InnerIterMax;
  totalIterations = iterGlobalMax;
  roughness = Roughness;
  allOutflowCorr = AllOutflowCorr;
  rhieChowRelaxation = RhieChowRelaxation;
  wallLawSides = WallLawSides;
  blockCorrection2 = BlockCorrection2;

  using K = FieldKind;
  std::vector<Field> fields;
  for (int column = 0; column <= NoEquations; ++column)
    fields.push_back({-1, kHeaders[column], K::Static, {}, std::nullopt, 0, 0, column});
  fields.push_back(
      {-1, "-----------------------------------------------------------------------------------------------------------",
       K::Static});
  AddEquationRow(fields, 2, "Relaxation:", {1014, 1015, 1016, 1018, 1019, 1020}, K::Real, relax, FieldRange{0, 2});
  AddEquationRow(fields, 3, "Iterations", {1021, 1022, 1023, 1024, 1025, 1026}, K::Integer, iterations);
  AddEquationRow(fields, 4, "Block-correction", {1027, 1028, 1029, 1030, 1031, 1032}, K::CheckBox, blockCorrection);
  AddEquationRow(fields, 5, "SOU", {1033, 1034, 1035, 0, 1037, 1038}, K::CheckBox, sou);
  fields.insert(fields.end(), {
                                  {1036, "Timestep (sec.)", K::Real, &timeStep, FieldRange{0, 1e9}},
                                  {1039, "Inner Iterations:", K::Integer, &innerIterations},
                                  {1040, "Total iterations", K::Integer, &totalIterations, FieldRange{1, 100000000}},
                                  {1041, "Roughness (F 16)", K::Real, &roughness, FieldRange{-1.1, 100}},
                                  {1042, "All outflow cell corr.", K::CheckBox, &allOutflowCorr},
                                  {1043, "Rhie/Chow relaxation", K::Real, &rhieChowRelaxation, FieldRange{0, 1}},
                                  {1044, "Wall laws on sides", K::CheckBox, &wallLawSides},
                                  {1045, "Block-correction method 2", K::CheckBox, &blockCorrection2},
                              });
  SetFields(std::move(fields));
}

}  // namespace telvo
