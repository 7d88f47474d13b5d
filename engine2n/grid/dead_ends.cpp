#include "grid/dead_ends.h"

#include "model/model.h"

namespace telvo {

void CloseDeadEndCells() {
  if (NoCells <= 0) return;
  // A fixed number of passes eats back along dead-end chains; each closure is
  // seen by the later cells of the same pass.
  for (int pass = 0; pass < 21; ++pass)
    for (int c = 1; c <= NoCells; ++c) {
      int open = 0;
      for (int nb : {Ccells[c], Ccelln[c], Ccelle[c], Ccellw[c], Ccellt[c], Ccellb[c]})
        if (nb > 0 && Cclosed[nb] == 0) ++open;
      if (open == 0 || (open == 1 && CdischargeGroup[c] == 0)) Cclosed[c] = 1;
    }
}

}  // namespace telvo
