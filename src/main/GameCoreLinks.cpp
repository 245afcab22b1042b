// The links out of the game: rate us, sharing, more games, the promotion; the rating prompt.
#include "main/AdHelper.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/device/AppDescriptor.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/net/UrlEncoding.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/services/RatingPrompt.hpp"
#include "platform/settings/Settings.hpp"

namespace coravelle {

namespace {

constexpr const char* RATE_TITLE = "Rate This App";
constexpr const char* RATE_MESSAGE = "If you like this app, please rate it!";

std::string setting(const char* path) {
  return Platform::current().settings->text(path);
}

// Every link goes out only while the network check says the device is online; the address is
// handed to the system and the game stays where it was.
void openLink(const std::string& address, const char* event) {
  if (!GameCore::netConnectionAvailable) {
    GameCore::showNetConnectionAlert();
    return;
  }
  Platform& p = Platform::current();
  if (!p.opener->open(address)) return;  // refused: nothing went out
  p.analytics->logEvent(event);
}

std::string sharePage(const char* feed) {
  return platform::appendQuery(setting("services.settingsHost") + "/appsharer/index.php",
                               {{"appID", setting("links.shareAppId")}, {"feed", feed}, {"source", "ios"}});
}

// The share mail's body, the same whichever sex the player chose.
std::string shareMailBody() {
  // Line breaks as a mail wants them; the address carries them percent-encoded.
  return "Heya,\r\n"
         "OMG! I found this awesome game that got me to meet my virtual soul mate, no less! What a perfect "
         "hottie he is and matches my wavelength too! I love talking and impressing him every bit. What more "
         "there are so many cute boys to choose from but I guess I have my heart set\u2026 Why don\u2019t "
         "you "
         "take a look and maybe you\u2019ll get lucky too. Download from App Store - " +
         setting("links.downloadLink") +
         "\r\n"
         "and get flirty. Hehe!";
}

}  // namespace

void GameCore::rateUs() {
  const std::string package = platform::AppDescriptor::kPackagePrefix + Platform::current().applicationId;
  openLink(platform::appendQuery("market://details", {{"id", package}}), "Rate Us");
}

void GameCore::onfbClick() {
  openLink(sharePage("FB"), "Facebook Share");
}

void GameCore::ontwitterClick() {
  openLink(sharePage("Tweet"), "Twitter Share");
}

void GameCore::onmailClick() {
  openLink("mailto:?" + platform::encodeFields(
                            {{"to", ""}, {"subject", "Get your flirt on!"}, {"body", shareMailBody()}}),
           "Email Share");
}

void GameCore::onMoregamesClick() {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  // The badge number is cleared only once its view exists.
  if (pushNotificationUI) hidePushNotificationUI();
  openLink(platform::appendQuery(setting("links.makerSite"), {{"utm_source", "game"},
                                                              {"utm_medium", "marigoldia_android"},
                                                              {"utm_campaign", "android_more_games"}}),
           "More Games");
}

void GameCore::YoYoClicked() {
  // The address comes from the advert settings as received; until they give one there is
  // nothing to open, and the opener refuses any scheme the game does not open.
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  const std::string link = AdHelper::getPromoLink();
  if (!link.empty()) openLink(link, "Promotion");
}

void GameCore::moreGamesLink() {
  onMoregamesClick();
}
void GameCore::rateUsLink() {
  rateUs();
}
void GameCore::fShareLink() {
  onfbClick();
}
void GameCore::twitterShareLink() {
  ontwitterClick();
}
void GameCore::mailShareLink() {
  onmailClick();
}
void GameCore::onYoYoClicked() {
  YoYoClicked();
}

void GameCore::initRatePopUp() {
  platform::RatingPrompt& prompt = *Platform::current().rating;
  prompt.create({setting("store.appStoreId"),
                 RATE_TITLE,
                 RATE_MESSAGE,
                 {"Rate Now", "Ask Me Later", "Don't ask again"},
                 0,
                 5,
                 0});
  // The prompt outlives the game, so its notices find the controller that runs then.
  const auto notice = [](RatePopupNotice which) {
    return [which] {
      if (GameCore* core = instance()) core->onRatePopup(which);
    };
  };
  prompt.onShown(notice(RatePopupNotice::Shown));
  prompt.onRateChosen(notice(RatePopupNotice::RateChosen));
  prompt.onLaterChosen(notice(RatePopupNotice::LaterChosen));
  prompt.onNeverChosen(notice(RatePopupNotice::NeverChosen));
  prompt.setAutoPrompt(false);  // it shows only when a level-won screen asks
}

void GameCore::onRatePopup(RatePopupNotice notice) {
  const char* event = "RatePopup Show";
  switch (notice) {
    case RatePopupNotice::Shown:
      event = "RatePopup Show";
      break;
    case RatePopupNotice::LaterChosen:
      event = "RatePopup Later Clicked";
      break;
    case RatePopupNotice::NeverChosen:
      event = "RatePopup Never Clicked";
      break;
    case RatePopupNotice::RateChosen:
      event = "RatePopup Rate Clicked";
      break;
  }
  Platform::current().analytics->logEvent(event);
}

void GameCore::updateRateIncrement() {
  platform::RatingPrompt& prompt = *Platform::current().rating;
  if (prompt.ratedThisVersion()) return;
  prompt.countEvent();
  if (prompt.conditionsMet()) prompt.show(RATE_TITLE, RATE_MESSAGE);
}

}  // namespace coravelle
