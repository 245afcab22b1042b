#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/RenderOptions.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/StageRef.hpp"

namespace platform {

// The renderer of headless runs: walks the tree exactly as the real one does and keeps the list
// of what it would draw, but draws nothing. screenshot() draws the last stage through an
// OffscreenRenderer (software, no display needed), so headless tests can still save pictures.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(RenderOptions options = {});
  ~NullRenderer() override;

  void draw(Stage& stage) override;
  PixelImage screenshot() override;
  std::string name() const override { return "null"; }

  const std::vector<DrawItem>& lastDrawList() const { return items_; }
  std::uint64_t framesDrawn() const { return frames_; }

 private:
  RenderOptions options_;
  std::vector<DrawItem> items_;
  std::uint64_t frames_ = 0;
  StageRef last_;
};

}  // namespace platform
