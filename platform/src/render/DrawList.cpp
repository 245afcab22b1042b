#include "platform/render/DrawList.hpp"

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"

namespace platform {

namespace {

void walk(const DisplayObject& object, const Matrix& parentToScreen, double parentAlpha,
          std::vector<DrawItem>& out) {
  if (!object.visible()) return;
  const double alpha = parentAlpha * object.alpha();
  if (alpha <= 0) return;
  const Matrix toScreen = parentToScreen * object.transform();
  if (const auto* container = dynamic_cast<const Container*>(&object)) {
    for (const auto& child : container->children()) walk(*child, toScreen, alpha, out);
    return;
  }
  if (dynamic_cast<const ArtLayer*>(&object))
    out.push_back({DrawKind::Art, &object, toScreen, alpha});
  else if (dynamic_cast<const Picture*>(&object))
    out.push_back({DrawKind::Picture, &object, toScreen, alpha});
  else if (dynamic_cast<const TextField*>(&object))
    out.push_back({DrawKind::Text, &object, toScreen, alpha});
}

}  // namespace

void collectDrawList(const Stage& stage, std::vector<DrawItem>& out) {
  out.clear();
  if (!stage.visible() || stage.alpha() <= 0) return;
  const double s = stage.screenScale();
  const Point origin = stage.designOrigin();
  const Matrix designToScreen{s, 0, 0, s, origin.x, origin.y};
  const Matrix stageToScreen = designToScreen * stage.transform();
  for (const auto& child : stage.children()) walk(*child, stageToScreen, stage.alpha(), out);
  walk(stage.overlay(), stageToScreen, stage.alpha(), out);
}

std::vector<DrawItem> collectDrawList(const Stage& stage) {
  std::vector<DrawItem> out;
  collectDrawList(stage, out);
  return out;
}

}  // namespace platform
