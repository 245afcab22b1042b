// Feeds arbitrary bytes to the JSON reader. Whatever it accepts must write back to JSON that
// reads again to an equal value and writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/value/Value.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  platform::JsonResult parsed = platform::Value::parseJson(input);
  if (!parsed.ok()) {
    if (parsed.value || parsed.error.empty() || parsed.position > size) std::abort();
    return 0;
  }
  for (const bool pretty : {false, true}) {
    const std::string written = parsed.value->toJson(pretty);
    platform::JsonResult again = platform::Value::parseJson(written);
    if (!again.ok() || !(*again.value == *parsed.value) || again.value->toJson(pretty) != written)
      std::abort();
  }
  // The conversions take any value.
  (void)parsed.value->toNumber();
  (void)parsed.value->toInt();
  (void)parsed.value->truthy();
  (void)parsed.value->toText();
  return 0;
}
