#pragma once

#include <string>

namespace coravelle {

// What sets one date character apart from the others: the only place a character's facts live.
// The ten meet-and-date characters have no chat; the six chat characters (girl 6, boys 6 to 10)
// add the chat columns.
struct CharacterFacts {
  const char* sex;               // "female" or "male": the dialogue entry and the store keys
  const char* number;            // "1" to "10", decimal without leading zeros
  const char* eventName;         // the character's name in every analytics event
  int imageNo;                   // description, instruction screen and conversation picture frame
  int meetBgFrame;               // in-game background scene of the meet
  int dateBgFrame;               // in-game background scene of the date
  int wonLevelIndex;             // entry in the stored wonLevel array
  int wonStat;                   // status mark once the date is won: 3 boys, 4 girls
  const char* winMeetTail = "";  // added to the won-meet event name ("" or one blank)
  // Chat characters only.
  bool chat = false;
  int chatBgFrame = 0;             // ChatBackground scene: 1 boys, 2 the girl
  int charIconNo = 0;              // icon frame of the chat window
  const char* chatWinSource = "";  // Source of a date started after a won chat

  // The store keys: unlocked levels ("...Stats") and status mark ("...stat").
  std::string statsKey() const;
  std::string statKey() const;
  bool female() const;
};

// The facts of girl 1 to 6 and boy 1 to 10; throws std::out_of_range for any other.
const CharacterFacts& femaleFacts(int number);
const CharacterFacts& maleFacts(int number);

}  // namespace coravelle
