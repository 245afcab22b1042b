// The win list "b" and the achievement rules over it.
#include <string>

#include "GameObj.hpp"
#include "achievement/AchievementManager.hpp"
#include "main/GameCore.hpp"
#include "platform/value/Value.hpp"

namespace coravelle {

namespace {

constexpr int GIRLS = 6;
constexpr int BOYS = 10;

// The record field of a level number; null for any other level.
const char* fieldOfLevel(int level) {
  switch (level) {
    case 1:
      return "meet";
    case 2:
      return "chat";
    case 3:
      return "date";
    default:
      return nullptr;
  }
}

struct Counts {
  int meets = 0;
  int chats = 0;
  int dates = 0;
};

// Characters with each level won, over the first `count` records; a record missing from a
// shorter stored list counts as nothing won.
Counts countWins(const platform::Value& records, int count) {
  Counts counts;
  for (int i = 0; i < count; ++i) {
    const platform::Value record = records.at(static_cast<std::size_t>(i));
    if (!record.isObject()) continue;
    counts.meets += record.get("meet").truthy() ? 1 : 0;
    counts.chats += record.get("chat").truthy() ? 1 : 0;
    counts.dates += record.get("date").truthy() ? 1 : 0;
  }
  return counts;
}

}  // namespace

void GameCore::updateWinListSO(int gender, const std::string& charNo, const std::string& level) {
  const char* field = fieldOfLevel(platform::Value(level).toInt());
  const char* list = gender == GameObj::_female ? "female" : gender == GameObj::_male ? "male" : nullptr;
  const int index = platform::Value(charNo).toInt() - 1;
  platform::Value data = winListSO->data();
  // A number outside the list, or a stored list shorter than it should be, changes nothing.
  if (field && list && index >= 0) {
    platform::Value record = data.get(list).at(static_cast<std::size_t>(index));
    if (record.isObject()) record.set(field, true);
  }
  winListSO->flush();
  checkAchievements();
}

void GameCore::checkAchievements() {
  const platform::Value data = winListSO->data();
  const Counts girls = countWins(data.get("female"), GIRLS);
  const Counts boys = countWins(data.get("male"), BOYS);
  auto& achievements = AchievementManager::getInstance();
  using A = AchievementManager;
  if (boys.meets >= 1 || girls.meets >= 1) achievements.unlock(A::CV_FIRST_MEET, 1);
  if (boys.chats >= 1 || girls.chats >= 1) achievements.unlock(A::CV_FIRST_CHAT, 2);
  if (boys.dates >= 1 || girls.dates >= 1) achievements.unlock(A::CV_FIRST_DATE, 3);
  if (boys.meets >= 3) achievements.unlock(A::CV_MEET_3_BOYS, 4);
  if (boys.chats >= 3) achievements.unlock(A::CV_CHAT_3_BOYS, 5);
  if (boys.dates >= 3) achievements.unlock(A::CV_DATE_3_BOYS, 6);
  if (girls.dates >= 3) achievements.unlock(A::CV_DATE_3_GIRLS, 7);
  // The six girls (index 9) are tested before the five boys (index 8).
  if (girls.dates >= 6) achievements.unlock(A::CV_DATE_6_GIRLS, 9);
  if (boys.dates >= 5) achievements.unlock(A::CV_DATE_5_BOYS, 8);
  if (boys.dates >= 10) achievements.unlock(A::CV_DATE_10_BOYS, 10);
}

}  // namespace coravelle
