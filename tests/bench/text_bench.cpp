/*
 * Times the Pango text engine on one paragraph: measuring a ready request, building the request
 * from HTML and then measuring it, and rendering a ready one at two scales. Each benchmark makes
 * its engine before the timed loop, so set-up is not counted and one engine serves all of its
 * iterations.
 */
#include <benchmark/benchmark.h>

#include "platform/gfx/PangoTextEngine.hpp"

namespace {

// About 300 characters: a long line of a date's answer.
constexpr const char* kParagraph =
    "Oh, you noticed the little café on the corner? I go there every Sunday morning, order the "
    "same <b>cinnamon roll</b> and pretend to read a book while I watch people walk their dogs. "
    "If you ever want company, I know which table gets the sun first &amp; which waiter hums "
    "old songs while he pours the coffee.";

platform::TextLayoutRequest paragraph() {
  platform::TextFormat format;
  format.size = 22;
  format.align = platform::TextAlign::Center;
  return platform::TextLayoutRequest::html(kParagraph, format, 600, true);
}

void BM_MeasureParagraph(benchmark::State& state) {
  platform::PangoTextEngine engine;
  // Built once, ahead of the loop, so the figure holds the measure call without the cost of making
  // the request.
  const auto request = paragraph();
  for (auto _ : state) benchmark::DoNotOptimize(engine.measure(request));
}
BENCHMARK(BM_MeasureParagraph)->Unit(benchmark::kMicrosecond);

void BM_ParseAndMeasureParagraph(benchmark::State& state) {
  platform::PangoTextEngine engine;
  platform::TextFormat format;
  format.size = 22;
  for (auto _ : state) {
    // The request is a temporary made anew in each iteration, so its construction and destruction
    // are timed too.
    benchmark::DoNotOptimize(
        engine.measure(platform::TextLayoutRequest::html(kParagraph, format, 600, true)));
  }
}
BENCHMARK(BM_ParseAndMeasureParagraph)->Unit(benchmark::kMicrosecond);

void BM_RenderParagraph(benchmark::State& state) {
  platform::PangoTextEngine engine;
  const auto request = paragraph();
  const double scale = static_cast<double>(state.range(0)) / 100;
  for (auto _ : state) benchmark::DoNotOptimize(engine.render(request, scale));
}
BENCHMARK(BM_RenderParagraph)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
