// Fluxes across the edges of nested blocks: the cells on a nested block's
// edge share no faces with the cells around them, so the flow through those
// faces (the block-boundary list) reaches the equations only through here.
#pragma once

namespace telvo {

// What a call adds to the equation being assembled.
enum class InterfaceTerm {
  Nothing,       // coupling off ("F 126"), or an equation without interface terms
  Inflow,        // the donors' inflow into Cap and Csource
  SizeInflow,    // the donors' inflow into CapSize[s] and CsourceSize[s]
  PressureFlux   // the balanced mass fluxes into Csource (equation 4)
};

// The variable the inflow carries: a field, a row of `Cconc` or of `Cwq`.
enum class InterfaceField { None, Cvelx, Cvely, Cvelz, Ckinen, Cepsilon, Cconc, Cwq };

struct InterfacePlan {
  InterfaceTerm term = InterfaceTerm::Nothing;
  bool refresh = false;  // donor weights and entry fluxes recomputed first
  InterfaceField field = InterfaceField::None;
  int row = 0;           // the row of Cconc, Cwq and the per-size arrays
};

// The plan for `Equation`, the settings and the call's sediment size (0: not
// a sediment call).  Sediment sizes come as equation 7 or 6 + s, constituents
// as 8 + q, so only the size tells size s = q + 2 from constituent q.
InterfacePlan ChooseInterfacePlan(int sedimentSize);

// Adds the interface terms of the present equation to the entry cells of the
// block-boundary list.  Equations 1, 4, 5 and 8 first derive the donor
// weights (`NestWeights`) and entry fluxes (`NestFlux`) from the current
// velocities; the others reuse them.  The sediment steps pass their size.
// Called on the driver's thread, once per equation, before the solve (after
// `pressure_fluxes` for the pressure correction); allocates nothing.
void InterfaceFluxes(int sedimentSize = 0);

}  // namespace telvo
