// Feeds arbitrary bytes to the dialogue document loader, then looks fields up and runs the
// content checker over whatever loaded. Any crash, leak or undefined behaviour is a finding;
// a DialogueContentError is the expected answer to a broken document.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main/DialogueContent.hpp"
#include "support/ContentChecker.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto content = coravelle::DialogueContent::fromText(text, "fuzz");
    for (const auto& character : content.characters())
      for (const auto& line : character.lines) {
        (void)content.field(character.sex, character.no, 1, 1, "question");
        for (const auto& field : line.fields) (void)field.value.size();
      }
    (void)content.field("female", "6", 3, 10, "end");
    (void)coravelle::checkDialogueContent(content);
  } catch (const coravelle::DialogueContentError& e) {
    (void)e.line();
  }
  return 0;
}
