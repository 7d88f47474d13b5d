#include "gui/dialogs/cwaterpar.h"

#include "gui/dialogs/setting_ranges.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

constexpr int NoEquations = Cwaterpar::NoEquations;

// The header line, one text over each column of the equation grid, so that
// every equation's name stands over its own fields.
const char* const kHeaders[NoEquations + 1] = {"Equation:", "x-velocity", "y-velocity",       "z-velocity",
                                               "pressure",  "turb. kin. energy", "epsilon"};

// One row of the equation grid: a field per equation (id 0: none), the
// label in the row's first column; a refusal names the row and the
// equation ("Iterations (pressure)").
template <class T>
void AddEquationRow(std::vector<Field>& fields, int row, const char* label, const int (&ids)[NoEquations],
                    FieldKind kind, T* members, std::optional<FieldRange> range = std::nullopt) {
  const QString name = QString::fromLatin1(label).remove(':');
  for (int e = 1; e <= NoEquations; ++e)
    if (ids[e - 1] != 0)
      fields.push_back({ids[e - 1], e == 1 ? label : nullptr, kind, &members[e], range, 0, row, e,
                        QString("%1 (%2)").arg(name, kHeaders[e])});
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
  namespace R = SettingRange;
  AddEquationRow(fields, 2, "Relaxation:", {1014, 1015, 1016, 1018, 1019, 1020}, K::Real, relax, R::Relaxation);
  AddEquationRow(fields, 3, "Iterations", {1021, 1022, 1023, 1024, 1025, 1026}, K::Integer, iterations,
                 R::SolverIterations);
  AddEquationRow(fields, 4, "Block-correction", {1027, 1028, 1029, 1030, 1031, 1032}, K::CheckBox, blockCorrection);
  AddEquationRow(fields, 5, "SOU", {1033, 1034, 1035, 0, 1037, 1038}, K::CheckBox, sou);
  // A computation counts its outer iterations up to the number it started
  // with: while one runs (or is paused) the field shows that number and
  // cannot be changed.
  const bool computing = totalIterationsFixed = ComputationRunning.load() != 0;
  fields.insert(fields.end(),
                {
                    {1036, "Timestep (sec.)", K::Real, &timeStep, R::TimeStep},
                    {1039, "Inner Iterations:", K::Integer, &innerIterations, R::InnerIterations},
                    {1040, computing ? "Total iterations (fixed while computing)" : "Total iterations", K::Integer,
                     &totalIterations, R::TotalIterations, 0, -1, 1, "Total iterations"},
                    {1041, "Roughness (F 16)", K::Real, &roughness, R::Roughness},
                    {-1, "        Roughness below 0: not given, the flow takes it from the Strickler value of W 1",
                     K::Static},
                    {1042, "All outflow cell corr.", K::CheckBox, &allOutflowCorr},
                    {1043, "Rhie/Chow relaxation", K::Real, &rhieChowRelaxation, R::RhieChowRelaxation},
                    {1044, "Wall laws on sides", K::CheckBox, &wallLawSides},
                    {1045, "Block-correction method 2", K::CheckBox, &blockCorrection2},
                });
  SetFields(std::move(fields));
  Control(1040)->setEnabled(!computing);
}

}  // namespace telvo
