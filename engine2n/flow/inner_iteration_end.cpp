// The end of an inner iteration: the largest residual, the result writes
// that are due, the report lines, and the stopping rules in their order
// (convergence, flush, divergence, continuity, debug stop, the early end of
// a time step).
#include <cmath>
#include <cstdio>

#include "files/result_file.h"
#include "files/unstruc.h"
#include "flow/flow_clock.h"
#include "flow/flow_dumps.h"
#include "flow/flow_fields.h"
#include "flow/iteration_schedule.h"
#include "flow/surface_calls.h"
#include "flow/water_solve_call.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

double FaceFlux(int f) { return Fflux[f > 0 ? f : 0]; }

// The report lines of a reporting iteration.
void ReportLines(const WaterSolveCall& call) {
  const int d = call.defectCell;
  BoogiePrintf("Iter: %d, Resid: %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e\n", Iter, MaxResidual[1], MaxResidual[2],
               MaxResidual[3], MaxResidual[4], MaxResidual[5], MaxResidual[6]);
  BoogiePrintf("Cont: %14.8e, DefMax: %4.8e, U,V,W(%d): %14.8e %14.8e %14.8e\n", call.Cont, call.DefMax, d, Cvelx[d],
               Cvely[d], Cvelz[d]);
  if (PrintLetter == 'D') {
    if (NoThreads >= 1)
      BoogiePrintf("Fluxes: %16.10e %16.10e %16.10e %16.10e %16.10e %16.10e\n", FaceFlux(Csurfb[d]),
                   FaceFlux(Csurft[d]), FaceFlux(Csurfe[d]), FaceFlux(Csurfw[d]), FaceFlux(Csurfs[d]),
                   FaceFlux(Csurfn[d]));
    BoogiePrintf("NoCells = %d, NoSurfaces = %d, NoPoints = %d, InnerIter = %d\n", NoCells, NoSurfaces, NoPoints,
                 call.k);
  }
  if (PrintLetter == 'P') WriteClockLines("", 1, 25);
  WqAmountLine();
}

// Back to the values of the previous time step (zero in a steady
// run), each further flush more careful than the one before.
void Flush(WaterSolveCall& call) {
  ++call.flushes;
  BoogiePrintf("Solution flushed at Iter=%d, InnerIter=%d, Residual=%lf, relax = %lf\n", Iter, call.k, call.R, RelaxP);
  call.k = 1;
  RestoreFlowFields(CellFirst, CellLast);
  if (call.flushes == 1) {
    for (int c = CellFirst; c <= CellLast; ++c) Pres[c] = 0.0;
  } else if (call.flushes == 2) {
    ConvectionScheme = ConvectionScheme != 0 ? 0 : 7;
  } else {
    RelaxUInverse *= 2;
    RelaxP *= 0.5;
    RelaxU *= 0.5;
    RelaxK *= 0.5;
    RelaxEps *= 0.5;
  }
}

// The diverged solution is reported and, with "F 257", kept in the
// debug files; the setting is given back afterwards.
void Diverged(const WaterSolveCall& call) {
  BoogiePrintf("Solution diverged after %d inner and %d outer iterations\n", call.k, Iter);
  BoogiePrintf("Max residual is %le\n", call.R);
  SetMessageText("Solution diverged  ");
  ErrorFlag = 1;
  WaterflowBusy = 0;
  BoogieClose();
  if (DivergenceDump >= 1) {
    const int kept = DivergenceDump;
    DivergenceDump = 2;
    WriteUnstrucFile();
    WriteFlowResult(nullptr);
    DivergenceDump = kept;
    // The writers leave their own status; the run ends with the reason.
    SetMessageText("Solution diverged  ");
  }
}

}  // namespace

void WriteFlowResult(const char* title) {
  if (title) std::snprintf(ResultTitle, sizeof ResultTitle, "%s", title);
  const int r = WriteResultFile();
  if (r >= 0) return;
  // The desktop's computations go on with the flow in memory; the old file
  // stays as it was, and the desktop tells the user when it has ended.
  if (!ReturningOnWriteFailure()) FatalExit(r);
  NoteReturnedWriteFailure(GetMessageText());
}

void LargestResidual(WaterSolveCall& call) {
  call.Rprev = call.R;
  double R = 0.0;
  for (int e = 1; e <= 6; ++e) {
    if (MaxResidual[e] < 1e-90) MaxResidual[e] = 0.0;
    if (std::isnan(MaxResidual[e])) {
      R = MaxResidual[e];
      call.Req = e;
      break;
    }
    if (MaxResidual[e] > R) {
      R = MaxResidual[e];
      call.Req = e;
    }
  }
  call.R = R;
}

void WqAmountLine() {
  const int first = CellFirst, last = CellLast;
  switch (WqAmountReport) {
    case 1:
      if (NoWq >= 2 && !Cwq.empty()) {
        double a = 0.0;
        for (int c = first; c <= last; ++c) a += Volume[c] * Cwq[1][c];
        BoogiePrintf("Amount: %e\n", a);
      }
      break;
    case 2:
      if (NoWq >= 1 && !Cwq.empty()) {
        double cv = 0.0, v = 0.0;
        for (int c = first; c <= last; ++c)
          if (Ccellt[c] == 0) {
            cv += Volume[c] * Cwq[0][c];
            v += Volume[c];
          }
        BoogiePrintf("Average surface conc.: %e\n", v > 0 ? cv / v : 0.0);
      }
      break;
    case 3: {
      double u = 0.0, v = 0.0;
      int n = 0;
      for (int c = first; c <= last; ++c)
        if (Ccellt[c] == 0) {
          u += Cvelx[c];
          v += Cvely[c];
          ++n;
        }
      if (n > 0) u /= n, v /= n;
      BoogiePrintf("Average top velocity: %e\n", std::sqrt(u * u + v * v));
      break;
    }
    case 4: BoogiePrintf("Number of cells: %d, surfaces: %d, points: %d\n", NoCells, NoSurfaces, NoPoints); break;
    default: break;
  }
}

bool ContinuityStop(const WaterSolveCall& call) {
  if (!(std::fabs(call.Cont) / ResidualRef[4] > 1e-6 && SurfaceAlgorithm == 0 && NoContinuityStop == 0)) return false;
  BoogiePrintf("Error in continuity\n");
  SetMessageText("Error in continuity  ");
  WaterflowBusy = 0;
  ErrorFlag = 1;
  BoogieClose();
  return true;
}

InnerEnd EndOfInnerIteration(WaterSolveCall& call) {
  const int k = call.k;
  const bool lastInner = k == InnerIterMax;
  LargestResidual(call);
  const double R = call.R;
  if (lastInner || (R < 0.002 && TransientRun()))
    if ((NumberedResults != 0 && MultipleOf(Iter + 1, NumberedResults)) ||
        (DebugDumpIter != 0 && DebugDumpIter < Iter))
      WriteFlowResult("Written from watersolver");
  PutBackEquationArrays(call);
  const int d = call.defectCell;
  if (CornerMode >= 1 && PrintLetter == 'D' && lastInner && MaxResidual[4] < 0.03 && d >= 1 && d <= NoCells &&
      Ctrekant[d] >= 1 && !Cpres_res.empty() && std::fabs(Cpres_res[d]) > 0.003)
    TriangleCellDump(d, k);
  if (!BoogieOpenAppend()) {
    SetMessageText("cannot open file 'boogie' ");
    FatalExit(-3);
  }
  if (PrintSkip == 0 && (lastInner || (TransientRun() && R < 0.002))) ReportLines(call);
  SetMessageText("%d ResMax: %8.2e for eq: %d", Iter, R, call.Req);
  if (R < 0.001 && (TimeStep < 1e-8 || F221Flag == 1)) {
    BoogiePrintf("Solution converged\n");
    SetMessageText("Solution converged  ");
    BoogieClose();
    WaterflowBusy = 0;
    WriteFlowResult("Written from watersolver due to convergence");
    return InnerEnd::Return;
  }
  bool flushed = false;
  if (F219Count > 0 && R > 5e8 && R > call.Rprev && call.flushes < F219Count && !Pres_old.empty()) {
    Flush(call);
    flushed = true;
  }
  if (!flushed && !(R <= 1e10)) {
    Diverged(call);
    return InnerEnd::Return;
  }
  if (ContinuityStop(call)) return InnerEnd::Return;
  if (DebugNeighbourDump == 99) {
    BoogieClose();
    SetMessageText("Stopped for debug info    ");
    WriteFlowResult(nullptr);
    WaterflowBusy = 0;
    ErrorFlag = 1;
    return InnerEnd::Return;
  }
  BoogieClose();
  if (PeriodicSurfaceUpdate(R)) return InnerEnd::Return;
  if (TransientRun() && R < 0.002) return InnerEnd::EndInnerLoop;
  return InnerEnd::Go;
}

}  // namespace telvo
