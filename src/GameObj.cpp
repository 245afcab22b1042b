/*
 * Defines the game-wide values and their starting state; reset() makes new arrays, so whoever
 * still holds an earlier one no longer shares it with GameObj.
 */
#include "GameObj.hpp"

namespace coravelle {

int GameObj::_gender = 0;
const std::string GameObj::_gameName = "coravelle_2";
std::string GameObj::_analyticsId;
platform::Value GameObj::_wonLevel = platform::Value::array(16, false);
platform::Value GameObj::_levelCompleted = platform::Value::array(10, false);

void GameObj::reset() {
  _gender = 0;
  _analyticsId.clear();
  _wonLevel = platform::Value::array(16, false);
  _levelCompleted = platform::Value::array(10, false);
}

}  // namespace coravelle
