/*
 * Flattens the display tree into a list of items in paint order, each with its final transform,
 * alpha and pressed state. Both ways in clear the list, work out what the ancestors contribute and
 * let walk() descend. Items point into the tree, so a list must not outlive the objects it names.
 */
#include "platform/render/DrawList.hpp"

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"

namespace platform {

namespace {

// `held`: the button held down, whose subtree is drawn pressed (`inHeld` once inside it).
void walk(const DisplayObject& object, const Matrix& parentToScreen, double parentAlpha,
          const DisplayObject* held, bool inHeld, std::vector<DrawItem>& out) {
  // A hidden or fully transparent object cuts off its whole subtree. Alpha multiplies on the way
  // down: 0.5 inside 0.5 gives 0.25.
  if (!object.visible()) return;
  const double alpha = parentAlpha * object.alpha();
  if (alpha <= 0) return;
  const Matrix toScreen = parentToScreen * object.transform();
  inHeld = inHeld || &object == held;
  if (const auto* container = dynamic_cast<const Container*>(&object)) {
    // Children go out in order, so a later one paints over an earlier one.
    for (const auto& child : container->children()) walk(*child, toScreen, alpha, held, inHeld, out);
    return;
  }
  if (dynamic_cast<const ArtLayer*>(&object))
    out.push_back({DrawKind::Art, &object, toScreen, alpha, inHeld});
  else if (dynamic_cast<const Picture*>(&object))
    out.push_back({DrawKind::Picture, &object, toScreen, alpha, inHeld});
  else if (dynamic_cast<const TextField*>(&object))
    out.push_back({DrawKind::Text, &object, toScreen, alpha, inHeld});
}

}  // namespace

namespace {

Matrix designToScreen(const Stage& stage) {
  // The origin is added after scaling: with scale 2 and origin (10, 0), the point (5, 5) lands on
  // (20, 10).
  const double s = stage.screenScale();
  const Point origin = stage.designOrigin();
  return Matrix{s, 0, 0, s, origin.x, origin.y};
}

}  // namespace

void collectDrawList(const DisplayObject& object, const DisplayObject& parent, const Stage& stage,
                     std::vector<DrawItem>& out) {
  out.clear();
  double alpha = 1;
  // The object need not be among the parent's children yet, so the ancestors' alpha is gathered
  // from the parent upwards. One hidden ancestor makes it 0.
  for (const DisplayObject* o = &parent; o; o = o->parent()) alpha *= o->visible() ? o->alpha() : 0;
  if (alpha <= 0) return;
  walk(object, designToScreen(stage) * parent.concatenatedTransform(), alpha, nullptr, false, out);
}

void collectDrawList(const Stage& stage, std::vector<DrawItem>& out) {
  out.clear();
  if (!stage.visible() || stage.alpha() <= 0) return;
  const Matrix stageToScreen = designToScreen(stage) * stage.transform();
  const DisplayObject* held = stage.heldButton();
  for (const auto& child : stage.children()) walk(*child, stageToScreen, stage.alpha(), held, false, out);
  // Walked last, so the overlay lies above everything else on the stage.
  walk(stage.overlay(), stageToScreen, stage.alpha(), held, false, out);
}

std::vector<DrawItem> collectDrawList(const Stage& stage) {
  std::vector<DrawItem> out;
  collectDrawList(stage, out);
  return out;
}

}  // namespace platform
