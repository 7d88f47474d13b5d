// One repaint of the desktop's DischargeEditor on the benchmarks' channel
// of a million cells (1000 x 100 columns of ten cells, bench/channel_grid.h),
// drawn into an image 1000 x 700 on Qt's offscreen platform as the view
// draws it: the background cleared, the columns, the inflow group's faces
// along the west end and the outflow group's along the east end, and the
// captions.  One row per edit mode: 0, where the captions say only that a
// press changes nothing, and 101, adding side-discharge areas to group 1.
// "allocations" counts the allocations of one repaint.
//
//   tools/configure-build build-release -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-release --target bench_discharge_editor
//   build-release/bench/bench_discharge_editor
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "bench/alloc_count.h"
#include "bench/channel_grid.h"
#include "gui/draw/qt_painter.h"
#include "gui/plots/discharge_editor_plot.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/threads.h"

using namespace telvo;

namespace {

constexpr int kWidth = 1000, kHeight = 700;

// Group 1 takes the west faces of the first columns, group 2 the east faces
// of the last, every level.
void GiveGroups() {
  for (int g = 1; g <= 2; ++g) {
    DischargeGroup& d = DischargeGroups[g];
    d.Inflow = g == 1 ? 1 : 0;
    d.Discharge = 5000;
    d.NoSurfaces = 0;
    for (int c = 1; c <= NoCells; ++c)
      if (g == 1 ? Ccellw[c] == 0 : Ccelle[c] == 0) d.Surfaces[d.NoSurfaces++] = g == 1 ? Csurfw[c] : Csurfe[c];
  }
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::BuildChannelGrid();
  GiveGroups();
  SetViewStartValues();
  ViewType = ViewDischargeEditor;
  ViewModes.dischargeGroup = 1;
}

void BM_DischargeEditorRepaint(benchmark::State& state) {
  Setup();
  EditMode = (int)state.range(0);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const auto repaint = [&image] {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtPainter p(painter, {kWidth, kHeight});
    DrawDischargeEditor(p);
  };
  repaint();
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    repaint();
    benchmark::ClobberMemory();
  }
  // Not "allocs", which the other benchmarks keep at 0: a repaint allocates
  // its captions' texts and Qt's own, a few hundred, and none per column.
  state.counters["allocations"] =
      benchmark::Counter((double)(bench::AllocationCount() - before) / (double)std::max<long long>(state.iterations(), 1));
  state.counters["cells"] = NoCells;
}
BENCHMARK(BM_DischargeEditorRepaint)->ArgName("EditMode")->Arg(0)->Arg(101)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SettleThreadWaits();
  // No window is shown: the offscreen platform, unless one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
