// The stencil dump of a bad U centre coefficient met in the momentum
// region.  It runs on the calling thread after the join, for the lowest bad
// cell, and the driver then returns as its serial form does.
#include "flow/parallel_regions.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

int Nb(int n) { return n > 0 ? n : 0; }

double At(const Array1<double>& a, int n) { return a.empty() ? 0.0 : a[Nb(n)]; }

int LastAlong(int n, const Array1<int>& next) {
  for (int steps = 0; next[n] > 0 && steps < NoCells; ++steps) n = next[n];
  return n;
}

}  // namespace

void RegionCapDump(int c) {
  // Top, bottom, east, north, west, south: the order of every line.
  const int nb[6] = {Ccellt[c], Ccellb[c], Ccelle[c], Ccelln[c], Ccellw[c], Ccells[c]};
  const int face[6] = {Nb(Csurft[c]), Nb(Csurfb[c]), Nb(Csurfe[c]), Nb(Csurfn[c]), Nb(Csurfw[c]), Nb(Csurfs[c])};
  // The far face of each neighbour on the same side.
  const int far[6] = {Nb(Csurft[Nb(nb[0])]), Nb(Csurfb[Nb(nb[1])]), Nb(Csurfe[Nb(nb[2])]),
                      Nb(Csurfn[Nb(nb[3])]), Nb(Csurfw[Nb(nb[4])]), Nb(Csurfs[Nb(nb[5])])};
  BoogiePrintf("Error 2, Cap(%d) = %e\n", c, Cap[c]);
  BoogiePrintf("Velocities: %e %e %e\n", Cvelx[c], Cvely[c], Cvelz[c]);
  BoogiePrintf("Volume = %e, Ckdist = %e\n", Volume[c], Ckdist[c]);
  BoogiePrintf("Neighbour indexes: %d %d %d %d %d %d\n", nb[0], nb[1], nb[2], nb[3], nb[4], nb[5]);
  BoogiePrintf("Ftype1: %d %d %d %d %d %d\n", Ftype1[face[0]], Ftype1[face[1]], Ftype1[face[2]], Ftype1[face[3]],
               Ftype1[face[4]], Ftype1[face[5]]);
  BoogiePrintf("Ftype2: %d %d %d %d %d %d\n", Ftype2[face[0]], Ftype2[face[1]], Ftype2[face[2]], Ftype2[face[3]],
               Ftype2[face[4]], Ftype2[face[5]]);
  BoogiePrintf("Neighbour anb: %e %e %e %e %e %e\n", Cat[c], Cab[c], Cae[c], Can[c], Caw[c], Cas[c]);
  // Without second-neighbour arrays the line keeps its place, with zeros.
  BoogiePrintf("Neighbour anbb: %e %e %e %e %e %e\n", At(Catt, c), At(Cabb, c), At(Caee, c), At(Cann, c),
               At(Caww, c), At(Cass, c));
  BoogiePrintf("Cidist, l+nb: %e %e %e %e %e %e %e\n", Cidist[c], Cidist[Nb(nb[0])], Cidist[Nb(nb[1])],
               Cidist[Nb(nb[2])], Cidist[Nb(nb[3])], Cidist[Nb(nb[4])], Cidist[Nb(nb[5])]);
  BoogiePrintf("Cjdist, l+nb: %e %e %e %e %e %e %e\n", Cjdist[c], Cjdist[Nb(nb[0])], Cjdist[Nb(nb[1])],
               Cjdist[Nb(nb[2])], Cjdist[Nb(nb[3])], Cjdist[Nb(nb[4])], Cjdist[Nb(nb[5])]);
  BoogiePrintf("Side fluxes (tbenws): %e %e %e %e %e %e\n", Fflux[face[0]], Fflux[face[1]], Fflux[face[2]],
               Fflux[face[3]], Fflux[face[4]], Fflux[face[5]]);
  BoogiePrintf("Side-side fluxes (tbenws): %e %e %e %e %e %e\n", Fflux[far[0]], Fflux[far[1]], Fflux[far[2]],
               Fflux[far[3]], Fflux[far[4]], Fflux[far[5]]);
  BoogiePrintf("Side areas (tbenws): %e %e %e %e %e %e\n", Fareas[face[0]], Fareas[face[1]], Fareas[face[2]],
               Fareas[face[3]], Fareas[face[4]], Fareas[face[5]]);
  BoogiePrintf("Gammas: l+anbb: %e %e %e %e %e %e %e\n", At(Cgamma, c), At(Cgammaz, nb[0]), At(Cgammaz, nb[1]),
               At(Cgamma, nb[2]), At(Cgamma, nb[3]), At(Cgamma, nb[4]), At(Cgamma, nb[5]));
  const int bottom = LastAlong(c, Ccellb), top = LastAlong(c, Ccellt);
  BoogiePrintf("Bed level: %e\n", Czcenter[bottom] - Ckdist[bottom]);
  if (!Ccolumn.empty() && Ccolumn[bottom] > 0 && Ccolumn[bottom] < Bgridi.size() && Ccolumn[bottom] < Bgridj.size())
    BoogiePrintf("b = %d, i = %d, j = %d\n", Ccolumn[bottom], Bgridi[Ccolumn[bottom]], Bgridj[Ccolumn[bottom]]);
  BoogiePrintf("Water level: %e\n", Czcenter[top] + Ckdist[top]);
  SetMessageText("Error, Cap(%d) = %e\n", c, Cap[c]);
  ErrorFlag = 1;
}

}  // namespace telvo
