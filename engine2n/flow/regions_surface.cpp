// The face-range workers of the regions: face mass fluxes and the power-law
// coefficients, first or second order.
#include "discret/power_law_coefficients.h"
#include "discret/power_law_variants.h"
#include "flow/face_fluxes.h"
#include "flow/parallel_regions.h"
#include "flow/region_chunks.h"
#include "model/model.h"

namespace telvo {

void SurfaceWorkerChunks(FaceWorker worker) {
  switch (worker) {
    case FaceWorker::FaceFluxes:
      ForEachSurfaceChunk([](int, int a, int b) { FaceFluxesRange(a, b); });
      FaceFluxesFinish(SurfStart, SurfEnd);
      return;
    case FaceWorker::PowerLawActive:
      PowerLawCoefficientsActiveBegin();
      ForEachSurfaceChunk([](int, int a, int b) { PowerLawCoefficientsActiveFaces(a, b); });
      PowerLawCoefficientsActiveFinish(SurfStart, SurfEnd);
      return;
    case FaceWorker::PowerLawSOU:
      PowerLawCoefficientsSOUBegin();
      ForEachSurfaceChunk([](int, int a, int b) { PowerLawCoefficientsSOUFaces(a, b); });
      return;
  }
}

}  // namespace telvo
