/*
 * Takes the channel from control text to face fluxes through the engine's own steps, leaving the
 * result in the global model state for the calling test.
 */
#include "depth_averaged_channel.h"

#include "flow/face_fluxes.h"
#include "flow/initialize_flow.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"

namespace telvo::test {

void DepthAveragedChannel(const std::string& extraControl) {
  using namespace telvo;
  CHILD_EXPECT(LoadChannel("F 68 1\n" + extraControl));
  CHILD_EXPECT(Unstructure() >= 0);
  CHILD_EXPECT(NoCells == 2750 && Blocks[NoBlocks].Type == 1);
  metric();
  InitializeFlow();
  FaceFluxes(1, NoSurfaces);
  // Narrowed only now, because the fluxes above cover faces 1 to NoSurfaces.
  CellFirst = Blocks[NoBlocks].FirstCell;
  CellLast = Blocks[NoBlocks].LastCell;
  SurfStart = Blocks[NoBlocks].FirstSurface;
  SurfEnd = Blocks[NoBlocks].LastSurface;
}

}  // namespace telvo::test
