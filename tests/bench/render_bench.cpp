#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/OffscreenRenderer.hpp"

namespace {

using namespace platform;

// A screen of 40 objects: a full-screen background and 39 pieces of art in a grid, some turned
// and some half transparent, drawn offscreen at 1280x800.
struct Screen {
  ManualClock clock;
  Scheduler scheduler{clock};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);

  Screen() {
    stage->addChild(std::make_shared<ArtLayer>("svg/screen.svg", "", Rect{0, 0, 1280, 800}));
    const char* files[] = {"svg/rect.svg", "svg/use.svg", "svg/gradient.svg"};
    for (int i = 0; i < 39; ++i) {
      auto art = stage->addChild(std::make_shared<ArtLayer>(files[i % 3], "", Rect{0, 0, 40, 20}));
      art->setPosition(40 + (i % 8) * 150, 60 + (i / 8) * 140);
      art->setScale(3);
      if (i % 5 == 0) art->setRotation(15);
      if (i % 4 == 0) art->setAlpha(0.5);
    }
  }
  // Moves every object a little, so each frame is a real redraw.
  void nudge(int frame) {
    for (const auto& child : stage->children()) child->setY(child->y() + ((frame & 1) ? 1 : -1));
  }
};

RenderOptions options() {
  RenderOptions o;
  o.artDir = CORAVELLE_TEST_DATA;
  return o;
}

void BM_DrawFortyObjectsCached(benchmark::State& state) {
  Screen screen;
  OffscreenRenderer renderer(options());
  renderer.draw(*screen.stage);  // textures made once
  int frame = 0;
  for (auto _ : state) {
    screen.nudge(++frame);
    renderer.draw(*screen.stage);
  }
}
BENCHMARK(BM_DrawFortyObjectsCached)->Unit(benchmark::kMillisecond);

void BM_DrawFortyObjectsUncached(benchmark::State& state) {
  Screen screen;
  OffscreenRenderer renderer(options());
  renderer.draw(*screen.stage);
  int frame = 0;
  for (auto _ : state) {
    renderer.sdl()->clearTextures();  // every picture rasterised and uploaded again
    screen.nudge(++frame);
    renderer.draw(*screen.stage);
  }
}
BENCHMARK(BM_DrawFortyObjectsUncached)->Unit(benchmark::kMillisecond);

void BM_DrawListFortyObjects(benchmark::State& state) {
  Screen screen;
  std::vector<DrawItem> items;
  for (auto _ : state) {
    collectDrawList(*screen.stage, items);
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_DrawListFortyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
