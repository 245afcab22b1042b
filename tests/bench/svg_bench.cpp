/*
 * Times three ways of getting one screen picture: loading its SVG file, drawing an already loaded
 * document, and asking a rasterizer that has been asked before.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gfx/SvgDocument.hpp"
#include "platform/gfx/SvgRasterizer.hpp"

namespace {

// A full-screen background: gradients, a soft glow, rounded panels and a path.
const std::string kScreen = std::string(CORAVELLE_TEST_DATA) + "/svg/screen.svg";

void BM_LoadScreenSvg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::SvgDocument(kScreen).width());
}
BENCHMARK(BM_LoadScreenSvg)->Unit(benchmark::kMillisecond);

void BM_RasteriseScreenSvg(benchmark::State& state) {
  const platform::SvgDocument doc(kScreen);
  // The argument is a percentage, cast before dividing so that 150 gives 1.5, not 1.
  const double scale = static_cast<double>(state.range(0)) / 100;
  for (auto _ : state) benchmark::DoNotOptimize(doc.render(scale));
}
BENCHMARK(BM_RasteriseScreenSvg)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_CachedScreenSvg(benchmark::State& state) {
  platform::SvgRasterizer cache;
  // This first request stays outside the timing; the loop repeats its path and scale.
  cache.image(kScreen, 1);
  for (auto _ : state) benchmark::DoNotOptimize(cache.image(kScreen, 1));
}
BENCHMARK(BM_CachedScreenSvg)->Unit(benchmark::kNanosecond);

}  // namespace
