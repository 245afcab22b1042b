// The symbol gallery: every clip symbol of the library drawn through the offscreen renderer,
// one PNG per frame, so that the art can be looked at as the game shows it.
//
//   symbol_gallery [output folder] [symbol names...]
//
// Screens (art reaching over most of the 1280x800 design) are drawn whole at 1280x800; smaller
// symbols are centred and enlarged on a 640x400 picture. Symbols of many frames (animations)
// are drawn on every sixth frame and their last. Empty text fields that the game fills get a
// sample text of a typical length, so their wrapping and size can be judged. Exits non-zero when a symbol
// fails to build or draw, naming it.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/render/OffscreenRenderer.hpp"
#include "platform/symbols/SymbolLibrary.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr double kDesignWidth = 1280;
constexpr double kDesignHeight = 800;

std::vector<int> framesToDraw(int total) {
  if (total <= 20) {
    std::vector<int> all(static_cast<std::size_t>(total));
    for (int f = 1; f <= total; ++f) all[static_cast<std::size_t>(f - 1)] = f;
    return all;
  }
  std::vector<int> some;
  for (int f = 1; f < total; f += 6) some.push_back(f);
  some.push_back(total);
  return some;
}

// Texts the game puts into fields, by instance name; a field that is empty when made gets its
// sample.
const std::map<std::string, std::string, std::less<>>& samples() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"_welcomeTxt", "Hello Alexandra, Are you ready to be the Queen of Flirting?"},
      {"_nameBox", "Alexandra"},
      {"badgeId", "3"},
      {"_text", "So tell me, what brings you here tonight?"},
      {"win_text", "You two really hit it off!"},
      {"lose_text", "Maybe next time, keep it light and kind."},
  };
  return table;
}

void fillSamples(DisplayObject& object) {
  if (auto* field = dynamic_cast<TextField*>(&object)) {
    const auto sample = samples().find(field->name());
    if (sample != samples().end() && field->text().empty()) field->setText(sample->second);
    return;
  }
  if (auto* container = dynamic_cast<Container*>(&object)) {
    for (std::size_t i = 0; i < container->numChildren(); ++i) fillSamples(*container->childAt(i));
  }
}

// A stage of one picture size with its renderer; kept for every picture of that size, so art
// and text are rasterised once per size and reused.
struct Canvas {
  Canvas(double fps, int widthPx, int heightPx, const fs::path& artDir)
      : scheduler(clock, fps), stage(scheduler), renderer(RenderOptions{artDir}) {
    stage.setScreenSize(widthPx, heightPx);
  }
  ManualClock clock;
  Scheduler scheduler;
  Stage stage;
  OffscreenRenderer renderer;
};

// Draws one frame of a symbol on the screen canvas or, enlarged, on the small one.
void drawFrame(const SymbolLibrary& library, const std::string& symbol, int frame, Canvas& screen,
               Canvas& small, const fs::path& outDir) {
  const std::shared_ptr<Clip> clip = library.create(symbol);
  clip->gotoAndStop(frame);
  fillSamples(*clip);

  const Rect bounds = clip->localBounds();
  const bool whole = bounds.width >= kDesignWidth * 0.7 || bounds.height >= kDesignHeight * 0.7;
  Canvas& canvas = whole || bounds.width <= 0 || bounds.height <= 0 ? screen : small;
  if (&canvas == &small) {
    // Centre the symbol and enlarge it up to three times, leaving a margin.
    const double scale =
        std::min({3.0, kDesignWidth * 0.8 / bounds.width, kDesignHeight * 0.8 / bounds.height});
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setX(kDesignWidth / 2 - (bounds.x + bounds.width / 2) * scale);
    clip->setY(kDesignHeight / 2 - (bounds.y + bounds.height / 2) * scale);
  }
  canvas.stage.addChild(clip);
  canvas.renderer.draw(canvas.stage);
  writePng(canvas.renderer.screenshot(), (outDir / (symbol + "-" + std::to_string(frame) + ".png")).string());
  canvas.stage.removeChild(clip);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path outDir = argc > 1 ? fs::path(argv[1]) : fs::path(CORAVELLE_GALLERY_DIR);
  const std::set<std::string> only(argv + std::min(argc, 2), argv + argc);
  try {
    fs::create_directories(outDir);
    if (!TextField::defaultMeasurer()) TextField::setDefaultMeasurer(std::make_shared<PangoTextEngine>());
    const SymbolLibrary library = SymbolLibrary::load(fs::path(CORAVELLE_RESOURCE_DIR) / "symbols", {});
    Canvas screen(library.fps(), 1280, 800, library.symbolsDir());
    Canvas small(library.fps(), 640, 400, library.symbolsDir());
    int failures = 0;
    int pictures = 0;
    for (const std::string& symbol : library.symbolNames()) {
      if (library.isSound(symbol) || (!only.empty() && !only.count(symbol))) continue;
      try {
        const int total = library.timeline(symbol)->totalFrames;
        for (int frame : framesToDraw(total)) {
          drawFrame(library, symbol, frame, screen, small, outDir);
          ++pictures;
        }
      } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", symbol.c_str(), error.what());
        ++failures;
      }
    }
    std::printf("%d pictures in %s, %d symbols failed\n", pictures, outDir.string().c_str(), failures);
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gallery: %s\n", error.what());
    return 1;
  }
}
