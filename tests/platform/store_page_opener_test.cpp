// Store pages on a desktop: the store's details addresses become its web pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/device/StorePageOpener.hpp"

namespace platform {
namespace {

TEST(StorePageOpener, DetailsAddressesBecomeTheWebPageAndOthersPassUnchanged) {
  RecordingUrlOpener system;
  StorePageOpener opener(system, "https://store.example/apps/details");
  struct Case {
    std::string given, handedOn;
  };
  // The scheme and the word details match in either case, while the query is carried over as
  // written: %20 and & stay as they are. A market address for something else, such as search, is
  // not translated.
  const std::vector<Case> cases = {
      {"market://details?id=app.com.coravelle.flirt",
       "https://store.example/apps/details?id=app.com.coravelle.flirt"},
      {"MARKET://Details?id=a%20b&x=1", "https://store.example/apps/details?id=a%20b&x=1"},
      {"market://search?q=flirt", "market://search?q=flirt"},
      {"https://www.example.com/?a=1", "https://www.example.com/?a=1"},
      {"mailto:?subject=Hi", "mailto:?subject=Hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(opener.translate(c.given), c.handedOn);
    // open must hand the system opener the same address that translate gives.
    EXPECT_TRUE(opener.open(c.given));
    EXPECT_EQ(system.opened().back(), c.handedOn);
  }
}

TEST(StorePageOpener, TheSystemOpenersRulesStillApply) {
  RecordingUrlOpener system;
  StorePageOpener opener(system, "https://store.example/apps/details");
  EXPECT_FALSE(opener.open("javascript:alert(1)"));
  EXPECT_FALSE(opener.open("market://details?id=a\nb"));  // a control character stays refused
  EXPECT_TRUE(system.opened().empty());
  // Both refusals are recorded by the system opener, so StorePageOpener passes such addresses on
  // and returns that opener's answer instead of dropping them itself.
  EXPECT_EQ(system.refused().size(), 2u);
}

}  // namespace
}  // namespace platform
