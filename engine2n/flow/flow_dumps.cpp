/*
 * Writes diagnostic texts about the grid and single cells to the log and, apart from the Cap
 * report, leaves the model's state alone. The bugtrap and pressure dumps collect a cell's links,
 * faces and coefficients in one Stencil6 and pass it to shared line writers, so their columns
 * agree. The triangle dump and the Cap report index the model arrays themselves and use other
 * column orders. GridCheck and the coverage report scan a cell range and print a line for each
 * failed test without stopping.
 */
#include "flow/flow_dumps.h"

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// Turns a missing link (0) or a negative marker into index 0, so a dump can read an array without
// a test of its own. The number printed for such a side is whatever slot 0 holds.
int Nb(int n) { return n > 0 ? n : 0; }

// The neighbours and faces of a cell in the order west, south, east, north,
// top, bottom.
struct Stencil6 {
  int cell[6], face[6];
  // The coefficients follow the same order, so one index means the same side in all three arrays.
  double a[6];
};

Stencil6 StencilOf(int n) {
  return {{Ccellw[n], Ccells[n], Ccelle[n], Ccelln[n], Ccellt[n], Ccellb[n]},
          {Csurfw[n], Csurfs[n], Csurfe[n], Csurfn[n], Csurft[n], Csurfb[n]},
          {Caw[n], Cas[n], Cae[n], Can[n], Cat[n], Cab[n]}};
}

double FaceValue(const Array1<double>& a, int f) { return a[Nb(f)]; }

// The neighbour ids are printed as stored, so a 0 or a negative marker stays visible here, while
// the value lines replace it by slot 0.
void CellLines(int n, const Stencil6& s) {
  BoogiePrintf("Cf = %lf, Cap = %lf, Csource = %lf\n", Cf[n], Cap[n], Csource[n]);
  BoogiePrintf("Velocities: %lf %lf %lf, Diffusion, k, epsilon: %lf %le %le, Volume: %lf\n", Cvelx[n], Cvely[n],
               Cvelz[n], Cgamma[n], Ckinen[n], Cepsilon[n], Volume[n]);
  BoogiePrintf("Neigbours id: wsentb: %d %d %d %d %d %d\n", s.cell[0], s.cell[1], s.cell[2], s.cell[3], s.cell[4],
               s.cell[5]);
  BoogiePrintf("Neigbours anb: wsentb: %le %le %le %le %le %le\n", s.a[0], s.a[1], s.a[2], s.a[3], s.a[4], s.a[5]);
}

void FaceLines(const Stencil6& s) {
  BoogiePrintf("Neigbours areas: wsen: %le %le %le %le\n", FaceValue(Fareas, s.face[0]), FaceValue(Fareas, s.face[1]),
               FaceValue(Fareas, s.face[2]), FaceValue(Fareas, s.face[3]));
  BoogiePrintf("Neigbours fluxes: wsentb: %le %le %le %le %le %le\n", FaceValue(Fflux, s.face[0]),
               FaceValue(Fflux, s.face[1]), FaceValue(Fflux, s.face[2]), FaceValue(Fflux, s.face[3]),
               FaceValue(Fflux, s.face[4]), FaceValue(Fflux, s.face[5]));
}

// The cell's own value comes first, then the six neighbours, which makes seven columns against six
// in the other lines.
void InvApLine(const char* head, int n, const Stencil6& s) {
  BoogiePrintf("%s %lf %lf %lf %lf %lf %lf %lf\n", head, CinvAp[n], CinvAp[Nb(s.cell[0])], CinvAp[Nb(s.cell[1])],
               CinvAp[Nb(s.cell[2])], CinvAp[Nb(s.cell[3])], CinvAp[Nb(s.cell[4])], CinvAp[Nb(s.cell[5])]);
}

// The lowest and the highest cell of n's column.
int LastAlong(int n, const Array1<int>& next) {
  // The step limit ends the walk when faulty links form a loop; a column cannot hold more than
  // NoCells cells.
  for (int steps = 0; next[n] > 0 && steps < NoCells; ++steps) n = next[n];
  return n;
}

}  // namespace

// Missing neighbours and faces are passed over. A failure does not end the checks, so one cell can
// give several lines.
void GridCheck(int first, int last) {
  auto fail = [](int code, int c) { BoogiePrintf("Error %d in grid for cell %d\n", code, c); };
  for (int c = first; c <= last; ++c) {
    // Codes 1 to 6: each neighbour must point back (or nowhere).
    const struct {
      const Array1<int>& side;
      const Array1<int>& back;
    } links[6] = {{Ccells, Ccelln}, {Ccelln, Ccells}, {Ccellw, Ccelle},
                  {Ccelle, Ccellw}, {Ccellb, Ccellt}, {Ccellt, Ccellb}};
    for (int t = 0; t < 6; ++t) {
      // A back link of 0 is accepted, a negative one is not. If cell 11 has east neighbour 12 but
      // Ccellw[12] is 9, t is 3 and the line reads error 4 for cell 11.
      const int n = links[t].side[c];
      if (n > 0 && links[t].back[n] != c && links[t].back[n] != 0) fail(t + 1, c);
    }
    // Codes 7 to 12: the cell is the first cell of its east, north and top
    // faces and the second of its west, south and bottom faces.
    const int own1[3] = {Csurfe[c], Csurfn[c], Csurft[c]};
    const int own2[3] = {Csurfw[c], Csurfs[c], Csurfb[c]};
    for (int t = 0; t < 3; ++t)
      if (own1[t] > 0 && Fcell1[own1[t]] != c) fail(7 + t, c);
    for (int t = 0; t < 3; ++t)
      if (own2[t] > 0 && Fcell2[own2[t]] != c) fail(10 + t, c);
    // Codes 13 to 36: the corner points of the six faces.
    const int p[9] = {0, Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c], Cpoint6[c], Cpoint7[c],
                      Cpoint8[c]};
    const struct {
      int face;
      int corner[4];  // the cell corners of Fpoint1, Fpoint3, Fpoint2, Fpoint4
    } faces[6] = {{Csurfe[c], {2, 3, 7, 6}}, {Csurfs[c], {1, 5, 6, 2}}, {Csurfw[c], {1, 4, 8, 5}},
                  {Csurfn[c], {4, 8, 7, 3}}, {Csurfb[c], {1, 2, 3, 4}}, {Csurft[c], {5, 6, 7, 8}}};
    for (int t = 0; t < 6; ++t) {
      const int f = faces[t].face;
      if (f <= 0) continue;
      // The order 1, 3, 2, 4 has to match the corner table above; changing one alone would report
      // sound faces.
      const int fp[4] = {Fpoint1[f], Fpoint3[f], Fpoint2[f], Fpoint4[f]};
      // Four codes per face: the west face (t = 2) with a wrong second entry (q = 1) gives 13 + 8
      // + 1 = 22, and the last entry of the top face gives 13 + 20 + 3 = 36.
      for (int q = 0; q < 4; ++q)
        if (fp[q] != p[faces[t].corner[q]]) fail(13 + 4 * t + q, c);
    }
  }
}

void CoefficientCoverageReport(int first, int last) {
  const struct {
    const char* name;
    const Array1<double>& a;
  } coef[6] = {{"Cab", Cab}, {"Cat", Cat}, {"Cas", Cas}, {"Cae", Cae}, {"Caw", Caw}, {"Can", Can}};
  // The margin of 0.01 lets slightly negative coefficients pass: -0.005 is silent, -0.02 is
  // printed.
  for (int c = first; c <= last; ++c)
    for (const auto& k : coef)
      if (k.a[c] < -0.01)
        BoogiePrintf("Error in setting coefficients: %s[%d] = %lf for Iter = %d\n", k.name, c, k.a[c], Iter);
}

// A cell number outside 1 to NoCells prints nothing. The pressure form leaves out the face ids and
// their two cells, and has its own heading for the CinvAp line.
void BugtrapDump(int n, int equation, int k, bool pressureForm) {
  if (n < 1 || n > NoCells) return;
  const Stencil6 s = StencilOf(n);
  BoogiePrintf("Bugtrap, values for Iter = %d, cellno = %d, Equation = %d, InnerIter = %d\n", Iter, n, equation, k);
  CellLines(n, s);
  if (!pressureForm) {
    BoogiePrintf("Neigbour surfaces id: %d %d %d %d %d %d\n", s.face[0], s.face[1], s.face[2], s.face[3], s.face[4],
                 s.face[5]);
    int c1[6], c2[6];
    // These are the cells on both sides of the faces; one of the two should be n itself, which
    // shows a wrong face link at once.
    for (int t = 0; t < 6; ++t) {
      c1[t] = Fcell1[Nb(s.face[t])];
      c2[t] = Fcell2[Nb(s.face[t])];
    }
    BoogiePrintf("Neigbour surfaces neighbours id 1: %d %d %d %d %d %d\n", c1[0], c1[1], c1[2], c1[3], c1[4], c1[5]);
    BoogiePrintf("Neigbour surfaces neighbours id 2: %d %d %d %d %d %d\n", c2[0], c2[1], c2[2], c2[3], c2[4], c2[5]);
  }
  FaceLines(s);
  InvApLine(pressureForm ? "Neigbours+l invAp: lwsentb:" : "invAp: lwsentb:", n, s);
}

// The number n has to be a valid cell, as it goes straight into the arrays.
void PressureCellDump(int n) {
  const Stencil6 s = StencilOf(n);
  BoogiePrintf("Debug, Pressure-correction, l=%d\n", n);
  CellLines(n, s);
  FaceLines(s);
  InvApLine("Neigbours+l invAp: lwsentb:", n, s);
}

void TriangleCellDump(int n, int k) {
  if (n < 1 || n > NoCells) return;
  // Faces south, east, north, west, bottom, top.
  const int f[6] = {Nb(Csurfs[n]), Nb(Csurfe[n]), Nb(Csurfn[n]), Nb(Csurfw[n]), Nb(Csurfb[n]), Nb(Csurft[n])};
  // The cell and its east, north, west and south neighbours.
  const int c[5] = {n, Nb(Ccelle[n]), Nb(Ccelln[n]), Nb(Ccellw[n]), Nb(Ccells[n])};
  // The residual field may be unallocated, so the single value falls back to 0, as its row does
  // further down.
  const double res = Cpres_res.empty() ? 0.0 : Cpres_res[n];
  BoogiePrintf("\nBugtrap - trekant, Iter = %d, InnerIter = %d, Cellno = %d\n", Iter, k, n);
  BoogiePrintf("Cpres_res: %lf, MaxResidual[4]: %lf, Ctrekant: %d\n", res, MaxResidual[4], Ctrekant[n]);
  BoogiePrintf("Croughness: %lf\n", Croughness[n]);
  BoogiePrintf("Geometry: Cdistances: %lf %lf %lf\n", Cidist[n], Cjdist[n], Ckdist[n]);
  BoogiePrintf("Geometry: Careas: %lf %lf %lf\n", Careax[n], Careay[n], Careaz[n]);
  BoogiePrintf("Geometry: Fflagflow (senwbt): %d %d %d %d %d %d\n", Fwall[f[0]], Fwall[f[1]], Fwall[f[2]], Fwall[f[3]],
               Fwall[f[4]], Fwall[f[5]]);
  // The face rows share one format and the order of f, south first; their columns do not line up
  // with the west-first lines of the other dumps.
  const struct {
    const char* line;
    const Array1<double>& a;
  } faceRows[5] = {{"Geometry: Fareas:", Fareas},
                   {"Surface fluxes:", Fflux},
                   {"Surface vec_x:", Fvec_x},
                   {"Surface vec_y:", Fvec_y},
                   {"Surface vec_z:", Fvec_z}};
  for (const auto& r : faceRows)
    BoogiePrintf("%s %lf %lf %lf %lf %lf %lf\n", r.line, r.a[f[0]], r.a[f[1]], r.a[f[2]], r.a[f[3]], r.a[f[4]],
                 r.a[f[5]]);
  const struct {
    const char* line;
    const Array1<double>& a;
  } cellRows[6] = {{"Pressures(penws):", Pres}, {"Velocities,x:", Cvelx},  {"Velocities,y:", Cvely},
                   {"Velocities,z:", Cvelz},    {"Cpres_res:", Cpres_res}, {"CinvAp:", CinvAp}};
  // The columns are the cell, east, north, west and south; a missing neighbour shows slot 0.
  for (const auto& r : cellRows) {
    double v[5] = {};
    // Without the residual fields ("F 153" not 1) their row reads 0.
    if (!r.a.empty())
      for (int q = 0; q < 5; ++q) v[q] = r.a[c[q]];
    BoogiePrintf("%s %lf %lf %lf %lf %lf\n", r.line, v[0], v[1], v[2], v[3], v[4]);
  }
}

// Reports and flags the error but returns normally, so stopping is left to the code that reads
// ErrorFlag.
void CapErrorReport(int c, int number) {
  const int bottom = LastAlong(c, Ccellb), top = LastAlong(c, Ccellt);
  BoogiePrintf("Error %d, Cap(%d) = %e\n", number, c, Cap[c]);
  BoogiePrintf("Velocities: %e %e %e\n", Cvelx[c], Cvely[c], Cvelz[c]);
  BoogiePrintf("Volume = %e\n", Volume[c]);
  // The order here is top, bottom, east, north, west, south, unlike the other dumps.
  BoogiePrintf("Neighbour indexes: %d %d %d %d %d %d\n", Ccellt[c], Ccellb[c], Ccelle[c], Ccelln[c], Ccellw[c],
               Ccells[c]);
  // Ckdist counts as the distance from the centre to the cell's end: a bottom centre at 2.0 with
  // 0.25 gives a bed level of 1.75. The water level adds it at the top cell.
  BoogiePrintf("Bed level: %e", Czcenter[bottom] - Ckdist[bottom]);
  // The column index is tested before use, since the column map can be empty or lack this cell.
  if (!Ccolumn.empty() && Ccolumn[bottom] >= 1 && Ccolumn[bottom] < Bgridi.size())
    BoogiePrintf("b = %d, i = %d, j = %d\n", Ccolumn[bottom], Bgridi[Ccolumn[bottom]], Bgridj[Ccolumn[bottom]]);
  // The multi-block drivers' form (4) ends without a line end.
  BoogiePrintf(number == 4 ? "Water level: %e" : "Water level: %e\n", Czcenter[top] + Ckdist[top]);
  SetMessageText("Error, Cap(%d) = %e\n", c, Cap[c]);
  ErrorFlag = 1;
}

}  // namespace telvo
