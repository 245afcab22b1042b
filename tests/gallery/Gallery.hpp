// Shared pieces of the symbol gallery: the canvases it draws on and the sample texts it puts
// into the fields the game fills.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/display/Clip.hpp"
#include "platform/display/PixelImage.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/OffscreenRenderer.hpp"
#include "platform/symbols/SymbolLibrary.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"

namespace gallery {

// A stage of one picture size with its renderer, kept for every picture of that size so art
// and text are rasterised once per size and reused.
struct Canvas {
  Canvas(double fps, int widthPx, int heightPx, const std::filesystem::path& artDir)
      : scheduler(clock, fps), stage(scheduler), renderer(platform::RenderOptions{artDir}) {
    stage.setScreenSize(widthPx, heightPx);
  }
  platform::ManualClock clock;
  platform::Scheduler scheduler;
  platform::Stage stage;
  platform::OffscreenRenderer renderer;
};

// The canvases by picture size, made on first use.
class Canvases {
 public:
  explicit Canvases(const platform::SymbolLibrary& library) : library_(library) {}
  Canvas& of(int widthPx, int heightPx);
  const platform::SymbolLibrary& library() const { return library_; }

 private:
  const platform::SymbolLibrary& library_;
  std::map<std::pair<int, int>, std::unique_ptr<Canvas>> canvases_;
};

// Puts a sample text into every empty field the game fills, through the whole tree.
void fillSamples(platform::DisplayObject& object);

// Shows a background's scene clip (its child "scene") at the background's own frame, as the
// game does when it sends the background to a frame.
void showSceneAtFrame(platform::Clip& background);

// Draws the object on the canvas of that size. Without a region it stands as placed, so a screen
// shows its 1280x800 design; with one, that region of the object's own space is centred and
// scaled (at most maxScale times) to fill the picture.
platform::PixelImage drawObject(Canvases& canvases, const std::shared_ptr<platform::DisplayObject>& object,
                                const std::optional<platform::Rect>& region, int widthPx, int heightPx,
                                double maxScale);

// The contact sheets and the levels composed as the game composes them; returns the number of
// pictures written.
int drawSheets(Canvases& canvases, const std::filesystem::path& outDir);

}  // namespace gallery
