#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/DialogueContent.hpp"

namespace coravelle {

// One fault the content checker found. `level` and `line` are 0 when the fault is not about a
// single level or line.
struct ContentFault {
  std::string character;  // "male 6", or "document"
  int level = 0;
  int line = 0;
  std::string rule;  // a short name such as "replies-differ"; see ContentChecker.cpp
  std::string detail;

  // One human-readable line: "male 6, chat (level 2), line 4: [length] option2 is 104 characters ..."
  std::string text() const;
};

// Checks the dialogue document against the form, counts and invariants the game relies on. Only
// characters that are present are checked, each against its row of the counts table.
std::vector<ContentFault> checkDialogueContent(const DialogueContent& content);
std::vector<ContentFault> checkDialogueText(std::string_view text);
std::vector<ContentFault> checkDialogueFile(const std::string& path);

}  // namespace coravelle
