#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/RenderOptions.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

class SvgRasterizer;

// Draws the tree with an SDL renderer: the window's (made by the Application) or a software one
// over a picture in memory (OffscreenRenderer).
//
// - Each object is drawn with its concatenated transform (position, scale, rotation; a skew from
//   a rotated parent with an uneven scale is not kept), its alpha times its ancestors' (each
//   object on its own, not as a group), in draw order. Objects entirely off the target are
//   skipped.
// - Art: the file (or the element) is rasterised at the real pixel scale (stage screen scale x
//   the object's scale x the layer's rectangle over the file's size, in the rasterizer's 1/64
//   steps), trimmed to its painted area and kept as a texture per (art, scale). Drawn 1:1 on
//   whole pixels when unrotated, so it is as crisp as the rasteriser makes it.
// - Pictures: a texture per image object, smoothed or not as the picture says.
// - Textures live in a least-recently-drawn cache bounded by RenderOptions::textureBudgetBytes;
//   a texture not drawn for idleFramesBeforeFree frames is freed, and after a frame of a still
//   screen (no frame task) every texture it did not draw is freed. Prepared art stays a picture
//   until its screen is drawn; that frame first frees every texture it does not draw.
// - Art that cannot be drawn (missing file, unknown element) is logged once and skipped.
class SdlRenderer final : public Renderer {
 public:
  struct Impl;
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  ~SdlRenderer() override;

  void draw(Stage& stage) override;
  PixelImage screenshot() override;
  std::string name() const override;
  // The art is rasterised on a thread of the renderer's own, from the first frame drawn after
  // the call; the frame that needs it waits for what is not finished yet.
  void prepare(const DisplayObject& object, const DisplayObject& parent) override;

  void setBackground(std::uint32_t rgba);
  // Whether the backend draws on the CPU (SDL's software renderer).
  bool software() const;

  std::size_t textureBytes() const;
  std::size_t cachedTextures() const;
  // Textures made since the start: a cached frame makes none.
  std::size_t texturesCreated() const;
  // Pictures made ahead of their screen, finished and waiting for it (taken at each frame).
  std::size_t preparedPictures() const;
  // Frees every texture (after the screen scale changed for good, or under memory pressure).
  void clearTextures();
  SvgRasterizer& rasterizer();

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
