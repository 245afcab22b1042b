#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Stage.hpp"

namespace coravelle::test {

// Drives a stage as a player's finger and keyboard would.

// The object at a path of instance names from the stage ("pop_up1/btn_share"), looking on the
// overlay first. Throws std::out_of_range, naming the path, when nothing is there.
std::shared_ptr<platform::DisplayObject> findOnStage(const platform::Stage& stage, std::string_view path);

// Presses and releases at the middle of the object at `path`. Fails the test, naming both, when
// something else lies on top of it there or it cannot be seen.
void tapOnStage(platform::Stage& stage, std::string_view path);
// The same for an object already found; `path` names it in failures.
void tapObject(platform::Stage& stage, const platform::DisplayObject& object, std::string_view path);

}  // namespace coravelle::test
