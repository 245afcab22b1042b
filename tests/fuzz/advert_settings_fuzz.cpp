// Hands arbitrary texts to the running game as the settings service's answer to a request of the
// advert settings. Nothing escapes; after each answer the spacing of full-screen adverts, the
// promotion's link and its picture loader are what that answer and the ones before it give:
// - not JSON, or JSON null: the spacing is 3 and the promotion stays;
// - no result: nothing changes;
// - otherwise the spacing is the timer's number (a number itself, a null one 0, a text no number
//   or its digits' value, anything else or a missing one no number), and a promotion object sets
//   the link to its click address (a text, else "") and, with a picture address, starts a loader
//   on it; without one the last picture stays.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "FuzzGame.hpp"
#include "main/AdHelper.hpp"
#include "platform/net/PictureLoader.hpp"
#include "platform/value/Value.hpp"

namespace {

using coravelle::AdHelper;
using platform::Value;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "advert settings: %s\n", what);
  std::abort();
}

bool sameSpacing(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

std::string textOr(const Value& object, const char* key) {
  const Value value = object.get(key);
  return value.isText() ? value.toText() : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::fuzzGame();
  const std::string answer(reinterpret_cast<const char*>(data), size);

  const double spacingBefore = AdHelper::interstitialFrequency();
  const std::string linkBefore = AdHelper::getPromoLink();
  const platform::PictureLoader* loaderBefore = AdHelper::getPromoImage();
  try {
    AdHelper::onAdvertSettings(answer);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "advert settings: %s\n", e.what());
    fail("the answer's handling threw");
  }
  const double spacing = AdHelper::interstitialFrequency();
  const std::string link = AdHelper::getPromoLink();
  const platform::PictureLoader* loader = AdHelper::getPromoImage();

  const platform::JsonResult parsed = Value::parseJson(answer);
  if (!parsed.ok() || parsed.value->isNull()) {
    if (spacing != 3) fail("an answer that is no JSON did not give the spacing 3");
    if (link != linkBefore || loader != loaderBefore) fail("an answer that is no JSON changed the promotion");
    return 0;
  }
  const Value result = parsed.value->get("result");
  if (result.isNull()) {
    if (!sameSpacing(spacing, spacingBefore) || link != linkBefore || loader != loaderBefore)
      fail("an answer without settings changed them");
    return 0;
  }

  const std::optional<Value> timer = result.find("interstitial_timer");
  if (!timer || timer->isBool() || timer->isArray() || timer->isObject()) {
    if (!std::isnan(spacing)) fail("a timer that is no number gave a spacing");
  } else if (timer->isNull()) {
    if (spacing != 0) fail("a null timer did not give the spacing 0");
  } else if (timer->isNumber()) {
    if (!sameSpacing(spacing, timer->toNumber())) fail("a number timer did not give itself");
  } else if (!std::isnan(spacing) && !(spacing >= 0)) {
    fail("a text timer gave a spacing below 0");
  }

  const Value promo = result.get("ingame_promo");
  if (!promo.isObject()) {
    if (link != linkBefore || loader != loaderBefore) fail("an answer without a promotion changed it");
    return 0;
  }
  if (link != textOr(promo, "click_url")) fail("the promotion's link is not the answer's click address");
  const std::string image = textOr(promo, "image_url");
  if (image.empty()) {
    if (loader != loaderBefore) fail("a promotion without a picture address dropped the picture");
  } else if (!loader || loader->url() != image) {
    fail("a promotion's picture is not loaded from its address");
  }
  return 0;
}
