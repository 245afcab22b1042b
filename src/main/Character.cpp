#include "main/Character.hpp"

#include "main/DialogueContent.hpp"

namespace coravelle {

std::shared_ptr<platform::Clip> Character::_parent;

Character::Character() = default;
Character::~Character() = default;

int Character::randomRange(int minNum, int maxNum) {
  (void)maxNum;
  return minNum;
}

void Character::setupLevel(Character*) {}

void Character::setCharConvImg(int) {}

void Character::reset() {
  _parent.reset();
}

}  // namespace coravelle
