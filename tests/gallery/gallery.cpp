// The symbol gallery: every clip symbol of the library drawn through the offscreen renderer,
// one PNG per frame, so that the art can be looked at as the game shows it, and the contact
// sheets and composed levels of sheets.cpp.
//
//   symbol_gallery [output folder] [symbol names... | sheets]
//
// Screens (art reaching over most of the 1280x800 design) are drawn whole at 1280x800; smaller
// symbols are centred and enlarged on a 640x400 picture. Symbols of many frames (animations)
// are drawn on every sixth frame and their last. A frame holding an expression child "mc" of
// several frames is drawn at each of them (<Symbol>-<frame>-mc<k>.png); a background shows its
// scene clip at its own frame. Empty text fields that the game fills get a sample text of a
// typical length, so their wrapping and size can be judged. Without names, the contact sheets
// are drawn too; the name "sheets" draws only them. Exits non-zero when a symbol fails to build
// or draw, naming it.
#include "Gallery.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/display/TextField.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/gfx/PngFile.hpp"

namespace fs = std::filesystem;
using namespace platform;

namespace gallery {

Canvas& Canvases::of(int widthPx, int heightPx) {
  auto& slot = canvases_[{widthPx, heightPx}];
  if (!slot) slot = std::make_unique<Canvas>(library_.fps(), widthPx, heightPx, library_.symbolsDir());
  return *slot;
}

namespace {

// Texts the game puts into fields, by instance name.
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

}  // namespace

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

void showSceneAtFrame(Clip& background) {
  const auto scene = std::dynamic_pointer_cast<Clip>(background.childByName("scene"));
  if (scene && background.currentFrame() <= scene->totalFrames())
    scene->gotoAndStop(background.currentFrame());
}

PixelImage drawObject(Canvases& canvases, const std::shared_ptr<DisplayObject>& object,
                      const std::optional<Rect>& region, int widthPx, int heightPx, double maxScale) {
  Canvas& canvas = canvases.of(widthPx, heightPx);
  if (region) {
    // Centre the region in the part of the design space the picture shows and scale it to fill
    // that, at most maxScale times.
    const Rect view = canvas.stage.visibleDesignRect();
    const double scale = std::min({maxScale, view.width / region->width, view.height / region->height});
    object->setScaleX(scale);
    object->setScaleY(scale);
    object->setX(view.x + view.width / 2 - (region->x + region->width / 2) * scale);
    object->setY(view.y + view.height / 2 - (region->y + region->height / 2) * scale);
  }
  canvas.stage.addChild(object);
  canvas.renderer.draw(canvas.stage);
  PixelImage picture = canvas.renderer.screenshot();
  canvas.stage.removeChild(object);
  return picture;
}

}  // namespace gallery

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

// Draws one frame of a symbol (at each frame of its expression child, if it has one); returns
// the number of pictures written.
int drawFrame(gallery::Canvases& canvases, const std::string& symbol, int frame, const fs::path& outDir) {
  const std::shared_ptr<Clip> clip = canvases.library().create(symbol);
  clip->gotoAndStop(frame);
  gallery::showSceneAtFrame(*clip);
  gallery::fillSamples(*clip);
  const auto expression = std::dynamic_pointer_cast<Clip>(clip->childByName("mc"));
  const int expressions = expression ? expression->totalFrames() : 1;

  const Rect bounds = clip->localBounds();
  const bool whole = bounds.width >= kDesignWidth * 0.7 || bounds.height >= kDesignHeight * 0.7 ||
                     bounds.width <= 0 || bounds.height <= 0;
  const std::string base = symbol + "-" + std::to_string(frame);
  for (int k = 1; k <= expressions; ++k) {
    if (expression) expression->gotoAndStop(k);
    const std::string name = k == 1 ? base : base + "-mc" + std::to_string(k);
    // Small symbols: centred with a margin, enlarged up to three times.
    const Rect margin{bounds.x - bounds.width * 0.08, bounds.y - bounds.height * 0.08, bounds.width * 1.16,
                      bounds.height * 1.16};
    writePng(whole ? gallery::drawObject(canvases, clip, std::nullopt, 1280, 800, 1)
                   : gallery::drawObject(canvases, clip, margin, 640, 400, 3),
             (outDir / (name + ".png")).string());
  }
  return expressions;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path outDir = argc > 1 ? fs::path(argv[1]) : fs::path(CORAVELLE_GALLERY_DIR);
  std::set<std::string> only(argv + std::min(argc, 2), argv + argc);
  const bool sheets = only.empty() || only.erase("sheets") > 0;
  const bool symbols = argc <= 2 || !only.empty();
  try {
    fs::create_directories(outDir);
    if (!TextField::defaultMeasurer()) TextField::setDefaultMeasurer(std::make_shared<PangoTextEngine>());
    const SymbolLibrary library = SymbolLibrary::load(fs::path(CORAVELLE_RESOURCE_DIR) / "symbols", {});
    gallery::Canvases canvases(library);
    int failures = 0;
    int pictures = 0;
    for (const std::string& symbol : library.symbolNames()) {
      if (!symbols || library.isSound(symbol) || (!only.empty() && !only.count(symbol))) continue;
      try {
        for (int frame : framesToDraw(library.timeline(symbol)->totalFrames)) {
          pictures += drawFrame(canvases, symbol, frame, outDir);
        }
      } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", symbol.c_str(), error.what());
        ++failures;
      }
    }
    if (sheets) {
      try {
        pictures += gallery::drawSheets(canvases, outDir);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "sheets: %s\n", error.what());
        ++failures;
      }
    }
    std::printf("%d pictures in %s, %d failed\n", pictures, outDir.string().c_str(), failures);
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gallery: %s\n", error.what());
    return 1;
  }
}
