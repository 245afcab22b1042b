// Feeds arbitrary text to the text fields' simple-HTML parser and turns the runs into Pango
// markup. Whatever the input, the markup is accepted by Pango's own parser, shows exactly the
// runs' text (with line breaks made plain and unsafe characters dropped or replaced), and parsing
// the plain text of the runs as HTML again never fails.
#include <pango/pango.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/SimpleHtml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const auto spans = platform::parseSimpleHtml(html);
  for (const auto& span : spans) {
    if (span.text.empty()) std::abort();  // empty runs are left out
    if (span.style.size &&
        !(*span.style.size >= platform::kMinFontSize && *span.style.size <= platform::kMaxFontSize))
      std::abort();
  }
  const std::string markup = platform::toPangoMarkup(spans, platform::TextFormat{});
  GError* error = nullptr;
  char* text = nullptr;
  if (!pango_parse_markup(markup.c_str(), -1, 0, nullptr, &text, nullptr, &error)) std::abort();
  // The shown text is the runs' text made safe: escaping each run alone gives the same characters
  // (run by run, as a run boundary may split a malformed byte sequence).
  std::string plain;
  for (const auto& span : spans) plain += platform::escapeMarkup(span.text);
  char* expected = nullptr;
  if (!pango_parse_markup(plain.c_str(), -1, 0, nullptr, &expected, nullptr, &error)) std::abort();
  std::string shown(text);
  std::string wanted(expected);
  for (std::string* s : {&shown, &wanted}) {
    std::string flat;
    for (char c : *s)
      if (c != '\r' && c != '\n') flat += c;
    *s = flat;
  }
  if (shown != wanted) std::abort();
  g_free(text);
  g_free(expected);
  (void)platform::parseSimpleHtml(platform::plainText(spans));
  return 0;
}
