// The benchmarks' channel: one block of NI x NJ columns (i = 2..NI+1,
// j = 2..NJ+1) of NK cells each, numbered column by column from the bottom.
#pragma once

#include "model/model.h"

namespace telvo::bench {

constexpr int NI = 1000, NJ = 100, NK = 10;

inline int ChannelCell(int i, int j, int k) { return ((i - 2) * NJ + (j - 2)) * NK + k + 1; }

// Fills the six neighbour arrays (allocated by the caller) of every cell.
inline void LinkChannelCells() {
  for (int i = 2; i <= NI + 1; ++i)
    for (int j = 2; j <= NJ + 1; ++j)
      for (int k = 0; k < NK; ++k) {
        const int c = ChannelCell(i, j, k);
        Ccelle[c] = i < NI + 1 ? ChannelCell(i + 1, j, k) : 0;
        Ccellw[c] = i > 2 ? ChannelCell(i - 1, j, k) : 0;
        Ccelln[c] = j < NJ + 1 ? ChannelCell(i, j + 1, k) : 0;
        Ccells[c] = j > 2 ? ChannelCell(i, j - 1, k) : 0;
        Ccellt[c] = k + 1 < NK ? c + 1 : 0;
        Ccellb[c] = k > 0 ? c - 1 : 0;
      }
}

// Sizes the grid (NI + 1, NJ + 1, NK + 1 lines) and the cell list for the
// channel and makes and links its six neighbour arrays.
inline void MakeChannelCells() {
  NoGridLinesI = NI + 1;
  NoGridLinesJ = NJ + 1;
  NoGridLinesK = NK + 1;
  NoCells = NI * NJ * NK;
  MaxCeller = NoCells + 2;
  for (auto* a : {&Ccelle, &Ccellw, &Ccelln, &Ccells, &Ccellt, &Ccellb}) a->allocate(MaxCeller);
  LinkChannelCells();
}

// The outlet columns hold the level fixed.
inline void PinChannelOutlet() {
  for (int j = 2; j <= NJ + 1; ++j)
    for (int k = 0; k < NK; ++k) {
      const int c = ChannelCell(NI + 1, j, k);
      Cap[c] = 1e30;
      Csource[c] = 0.0;
    }
}

}  // namespace telvo::bench
