// The frame that swaps the preloader for the intro, drawn offscreen at 1280x800 with the game's
// own art: with the intro's art made ahead on the renderer's thread while the preloader showed
// (as the game does; this frame frees the preloader's textures and uploads the prepared
// pictures) and without. The first must stay well under one frame (1/24 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/display/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/OffscreenRenderer.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/symbols/SymbolLibrary.hpp"
#include "platform/time/Scheduler.hpp"

namespace {

using namespace platform;

void screenChange(benchmark::State& state, bool prepared) {
  const std::filesystem::path resources = CORAVELLE_RESOURCE_DIR;
  const SymbolLibrary symbols = SymbolLibrary::load(resources / "symbols", resources / "sounds");
  RenderOptions options;
  options.artDir = resources / "symbols";
  for (auto _ : state) {
    state.PauseTiming();
    ManualClock clock;
    Scheduler scheduler{clock};
    auto stage = std::make_shared<Stage>(scheduler);
    stage->setScreenSize(1280, 800);
    auto core = stage->addChild(std::make_shared<Container>());
    auto preloader = core->addChild(symbols.create("Preloader"));
    OffscreenRenderer renderer(options);
    renderer.draw(*stage);
    if (prepared) {
      renderer.prepare(*symbols.create("IntroScreen"), *core);
      renderer.draw(*stage);  // lets the preparer start; it runs while the preloader shows
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      stage->invalidateStage();
      renderer.draw(*stage);
    }
    auto intro = symbols.create("IntroScreen");
    state.ResumeTiming();
    core->removeChild(preloader);
    core->addChild(intro);
    renderer.draw(*stage);
  }
}

void BM_PreloaderToIntroPrepared(benchmark::State& state) {
  screenChange(state, true);
}
BENCHMARK(BM_PreloaderToIntroPrepared)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PreloaderToIntroUnprepared(benchmark::State& state) {
  screenChange(state, false);
}
BENCHMARK(BM_PreloaderToIntroUnprepared)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
