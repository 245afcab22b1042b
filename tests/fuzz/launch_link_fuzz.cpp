// Launches the running game through a link with an arbitrary argument, as the application does:
// an INVOKE notice whose reason is "openUrl" and whose first argument is the input up to its first
// NUL byte (the rest, when there is a NUL, is a second argument). Nothing escapes; only an http or
// https address, the link's own `open_url`, is ever handed to the system, and nothing the opener
// would refuse; the stored badge number stays a text or none, and changes only to the text of a
// `badge` that counts as true.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ApplicationInvokeEvent.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/events/EventSource.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/value/Value.hpp"

namespace {

using platform::Value;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "launch link: %s\n", what);
  std::abort();
}

// http:// or https:// in any letter case, with something after it.
bool isWebAddress(std::string_view url) {
  std::string head(url.substr(0, 8));
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (head.starts_with("http://") && url.size() > 7) || (head.starts_with("https://") && url.size() > 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  coravelle::test::GameHarness& game = fuzzsupport::fuzzGame();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  std::vector<std::string> arguments{std::string(input.substr(0, nul))};
  if (nul != std::string_view::npos) arguments.emplace_back(input.substr(nul + 1));

  platform::LocalStore& store = game.store("gcmSO");
  const Value badgeBefore = store.data().get("badgeNumber");
  game.opener().clear();
  try {
    platform::ApplicationInvokeEvent event({platform::InvokeEvent::kOpenUrl, arguments});
    game.app().events().dispatch(event);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "launch link: %s\n", e.what());
    fail("the link's handling threw");
  }

  const auto& opened = game.opener().opened();
  if (!game.opener().refused().empty()) fail("an address the opener refuses was handed to it");
  if (opened.size() > 1) fail("one link opened more than one address");
  const platform::JsonResult parsed = Value::parseJson(arguments.front());
  const Value link = parsed.ok() ? *parsed.value : Value();
  if (!opened.empty()) {
    const Value address = link.get("open_url");
    if (!address.isText() || address.toText() != opened.front())
      fail("an address the link did not hold opened");
    if (!isWebAddress(opened.front()) || platform::urlRefusal(opened.front()))
      fail("an address that is no web address opened");
  }

  const Value badge = store.data().get("badgeNumber");
  if (!badge.isText() && !badge.isNull()) fail("the stored badge number is neither a text nor none");
  const Value given = link.get("badge");
  if (given.truthy()) {
    if (!badge.isText() || badge.toText() != given.toText())
      fail("the link's badge was not stored as its text");
  } else if (!(badge == badgeBefore)) {
    fail("a link without a badge changed the stored one");
  }
  return 0;
}
