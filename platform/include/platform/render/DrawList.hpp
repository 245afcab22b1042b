#pragma once

#include <vector>

#include "platform/display/Matrix.hpp"

namespace platform {

class DisplayObject;
class Stage;

// What a renderer draws for one object of the tree.
enum class DrawKind { Art, Picture, Text };

struct DrawItem {
  DrawKind kind;
  const DisplayObject* object;
  Matrix toScreen;    // the object's own space to screen pixels
  double alpha;       // the object's alpha times its ancestors'
  bool held = false;  // part of the button held down (Stage::heldButton), drawn darker
};

// The objects to draw, in draw order: the stage's children depth first (a container's children
// bottom first), then the overlay's. Invisible objects and their subtrees are left out, and so
// are subtrees whose alpha comes to 0. Every renderer draws this list, so a traversal fault shows
// in headless tests too. The held button's objects are marked held.
void collectDrawList(const Stage& stage, std::vector<DrawItem>& out);
std::vector<DrawItem> collectDrawList(const Stage& stage);
// The list for `object` as it would be drawn as a child of `parent` (which is on `stage`), for
// a screen about to be shown.
void collectDrawList(const DisplayObject& object, const DisplayObject& parent, const Stage& stage,
                     std::vector<DrawItem>& out);

}  // namespace platform
