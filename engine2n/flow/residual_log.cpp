// The lines of a logged cell, written into one buffer and appended to
// `boogie` in one call, so that cells logged by several chunks at once do not
// mix their lines.
#include "flow/residual_log.h"

#include <cstdarg>
#include <cstdio>

#include "flow/cell_links.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// Collects formatted text in a fixed buffer. What does not fit is cut off, and `used` never passes
// 8191, which leaves room for the terminating zero.
struct Block {
  char text[8192];
  int used = 0;
  Block() { text[0] = '\0'; }
  void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    if (used >= (int)sizeof text - 1) return;
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(text + used, sizeof text - used, fmt, ap);
    va_end(ap);
    // vsnprintf returns the length it wanted to write, not what fitted. With used = 8000 there are
    // 192 bytes left, so a text of 300 advances `used` by 191 to 8191, and later calls return at
    // once.
    if (n > 0) used += n < (int)sizeof text - used ? n : (int)sizeof text - 1 - used;
  }
};

// The cells of the dump lines: P, west, east, north, south, below, above.
struct Stencil {
  int c[7];
  explicit Stencil(int P)
      : c{P, CellOrZero(Ccellw[P]), CellOrZero(Ccelle[P]), CellOrZero(Ccelln[P]), CellOrZero(Ccells[P]),
          CellOrZero(Ccellb[P]), CellOrZero(Ccellt[P])} {}
};

// Stands in 0.0 for an array that was not allocated, so a line keeps its number of values.
double At(const Array1<double>& a, int c) { return a.empty() ? 0.0 : a[c]; }
int Beyond(const Array1<int>& side, int n) { return IsCellLink(n) ? CellOrZero(side[n]) : 0; }

// A line of five (P and the lateral neighbours) or seven values of one field.
void FieldLine(Block& b, const char* name, const Array1<double>& a, const Stencil& s, bool seven) {
  if (seven)
    b.add("%s: %lg %lg %lg %lg %lg %lg %lg\n", name, a[s.c[0]], a[s.c[1]], a[s.c[2]], a[s.c[3]], a[s.c[4]],
          a[s.c[5]], a[s.c[6]]);
  else
    b.add("%s: %lg %lg %lg %lg %lg\n", name, a[s.c[0]], a[s.c[1]], a[s.c[2]], a[s.c[3]], a[s.c[4]]);
}

// `end` is printed after the line's own newline, so passing a newline leaves a blank line that
// closes the dump.
void EpsData(Block& b, const char* name, int c, const char* end) {
  const double conc = Cconc.empty() ? 0.0 : Cconc[0][c];
  b.add("Eps-data %s: %d %d %d %d %d %d %lg %lg %lg %lg\n%s", name, Fwall[Csurfw[c]], Fwall[Csurfe[c]],
        Fwall[Csurfn[c]], Fwall[Csurfs[c]], Fwall[Csurft[c]], Fwall[Csurfb[c]], Cidist[c], Cjdist[c], Ckdist[c],
        conc, end);
}

// The pressure equation gets the short lines, P and its lateral neighbours, and the others get all
// seven cells. The second-neighbour lines appear for ThirteenPoint only; RangeResidualSum picks
// that path just when all six second-neighbour arrays exist.
void StencilDump(Block& b, int P, ResidualStencil stencil) {
  const bool pressure = stencil == ResidualStencil::Pressure;
  const bool second = stencil == ResidualStencil::ThirteenPoint;
  const bool seven = !pressure;
  const Stencil s(P);
  b.add("Source, ap, anb = %lg %lg %lg %lg %lg %lg %lg %lg\n", Csource[P], Cap[P], Caw[P], Cae[P], Can[P], Cas[P],
        Cat[P], Cab[P]);
  if (second)
    b.add("anbb = %lg %lg %lg %lg %lg %lg\n", At(Caww, P), At(Caee, P), At(Cann, P), At(Cass, P), At(Catt, P),
          At(Cabb, P));
  b.add("Vol, Ckdist, areas: %lg %lg %lg %lg %lg %lg\n", Volume[P], Ckdist[P], Fareas[Csurfw[P]], Fareas[Csurfe[P]],
        Fareas[Csurfn[P]], Fareas[Csurfs[P]]);
  FieldLine(b, "InvAp", CinvAp, s, seven);
  // Fluxes list below before above, as the cells of the field lines do, whereas the coefficient
  // lines above put the top first.
  b.add("Fluxes: %lg %lg %lg %lg %lg %lg\n", Fflux[Csurfw[P]], Fflux[Csurfe[P]], Fflux[Csurfn[P]], Fflux[Csurfs[P]],
        Fflux[Csurfb[P]], Fflux[Csurft[P]]);
  FieldLine(b, "X-velocities", Cvelx, s, seven);
  FieldLine(b, "Y-velocities", Cvely, s, seven);
  FieldLine(b, "Z-velocities", Cvelz, s, seven);
  FieldLine(b, "kinen", Ckinen, s, seven);
  FieldLine(b, "epsilon", Cepsilon, s, seven);
  if (second)
    b.add("epsilon,nbb: %lg %lg %lg %lg %lg %lg\n", Cepsilon[Beyond(Ccellw, Ccellw[P])],
          Cepsilon[Beyond(Ccelle, Ccelle[P])], Cepsilon[Beyond(Ccelln, Ccelln[P])], Cepsilon[Beyond(Ccells, Ccells[P])],
          Cepsilon[Beyond(Ccellb, Ccellb[P])], Cepsilon[Beyond(Ccellt, Ccellt[P])]);
  FieldLine(b, "gamma", Cgamma, s, seven);
  // FieldLine would accept the short form here too, but the pressure equation leaves this line out
  // altogether.
  if (seven) FieldLine(b, "Pressure", Pres, s, true);
  b.add("TurbDensFlag: %d, TurbulenceModel %d, MinGamma %lg, ArtEddyVisc %lg\n", TurbDensFlag, TurbulenceModel,
        MinGamma, ArtEddyVisc);
  EpsData(b, "central", s.c[0], "");
  EpsData(b, "west", s.c[1], "");
  EpsData(b, "east", s.c[2], "");
  EpsData(b, "north", s.c[3], "");
  EpsData(b, "south", s.c[4], "\n");
}

}  // namespace

// Here r is the cell's undivided residual, before the reference or Cap is applied. SumOf may call
// this from several chunks at once, so the block is local to the call.
void LogLargeResidual(int P, double r, ResidualStencil stencil) {
  Block b;
  b.add("Large residual for f(%d,%d) : %lg, value: %lf\n", P, Equation, r, Cf[P]);
  if (PrintLetter == 'E') StencilDump(b, P, stencil);
  // The finished text is passed as data, so percent signs in it are not interpreted again.
  BoogiePrintf("%s", b.text);
}

}  // namespace telvo
