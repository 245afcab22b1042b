#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "ServicesFixture.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/services/RecordingAchievementsViewPresenter.hpp"

namespace platform {
namespace {

using ::testing::ElementsAre;

const std::vector<GameServiceAchievement> kCatalogue = {
    {"KXRMVTQZBLNWPHCDAA", "First Meet"},
    {"KXRMVTQZBLNWPHCDAB", "First Chat"},
    {"KXRMVTQZBLNWPHCDAC", "First Date"},
};

class GameServiceTest : public testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    notices_.clear();
    reopen();
  }
  void reopen() {
    service_.reset();
    stores_ = std::make_unique<StoreRegistry>(dataDir_);
    service_ = std::make_unique<LocalGameService>(scheduler_, *stores_, presenter_, kCatalogue);
    auto& s = *service_;
    s.onSignedIn([this] { notices_.push_back("signed in"); });
    s.onSignInFailed([this] { notices_.push_back("sign-in failed"); });
    s.onSignedOut([this] { notices_.push_back("signed out"); });
    s.onUnlockSucceeded([this](const std::string& id) { notices_.push_back("unlocked " + id); });
    s.onUnlockFailed([this](const std::string& id) { notices_.push_back("unlock failed " + id); });
    s.onViewClosed([this] { notices_.push_back("view closed"); });
  }
  void signIn() {
    service_->signIn();
    advance(LocalGameService::kSignInDelayMs);
    notices_.clear();
  }

  RecordingAchievementsViewPresenter presenter_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<LocalGameService> service_;
  std::vector<std::string> notices_;
};

TEST_F(GameServiceTest, SignInAndOutAreAnsweredLater) {
  service_->signIn();
  advance(LocalGameService::kSignInDelayMs - 1);
  EXPECT_TRUE(notices_.empty());
  EXPECT_FALSE(service_->signedIn());
  advance(1);
  EXPECT_THAT(notices_, ElementsAre("signed in"));
  EXPECT_TRUE(service_->signedIn());

  service_->signOut();
  EXPECT_TRUE(service_->signedIn());
  advance(LocalGameService::kSignOutDelayMs);
  EXPECT_THAT(notices_, ElementsAre("signed in", "signed out"));
  EXPECT_FALSE(service_->signedIn());
}

TEST_F(GameServiceTest, SteeredSignInFails) {
  service_->steerSignInFails(true);
  service_->signIn();
  advance(LocalGameService::kSignInDelayMs);
  EXPECT_THAT(notices_, ElementsAre("sign-in failed"));
  EXPECT_FALSE(service_->signedIn());
  EXPECT_EQ(service_->signInRequests(), 1);
}

TEST_F(GameServiceTest, UnlockAnswers) {
  struct Case {
    const char* what;
    bool signedIn;
    bool unlockFails;
    std::string id;
    bool succeeds;
  };
  const Case cases[] = {
      {"signed in", true, false, kCatalogue[1].id, true},
      {"signed out", false, false, kCatalogue[1].id, false},
      {"steered to fail", true, true, kCatalogue[1].id, false},
      {"an identifier the service does not know", true, false, "KXRMVTQZBLNWPHCDZZ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.signedIn) signIn();
    service_->steerUnlockFails(c.unlockFails);
    service_->unlock(c.id);
    EXPECT_TRUE(notices_.empty());
    advance(LocalGameService::kUnlockDelayMs);
    EXPECT_THAT(notices_, ElementsAre((c.succeeds ? "unlocked " : "unlock failed ") + c.id));
    EXPECT_EQ(service_->isUnlocked(c.id), c.succeeds);
    EXPECT_THAT(service_->unlockRequests(), ElementsAre(c.id));
  }
}

TEST_F(GameServiceTest, TheServiceRemembersItsUnlocksAcrossRuns) {
  signIn();
  service_->unlock(kCatalogue[2].id);
  service_->unlock(kCatalogue[0].id);
  service_->unlock(kCatalogue[2].id);  // again: succeeds, recorded once
  advance(LocalGameService::kUnlockDelayMs);
  EXPECT_EQ(notices_.size(), 3u);

  reopen();
  EXPECT_FALSE(service_->signedIn());
  EXPECT_THAT(service_->unlockedIds(), ElementsAre(kCatalogue[2].id, kCatalogue[0].id));
}

TEST_F(GameServiceTest, TheViewListsTheCatalogueAndClosesWithANotice) {
  service_->showAchievementsView();  // signed out: no view
  EXPECT_FALSE(presenter_.open());

  signIn();
  service_->unlock(kCatalogue[1].id);
  advance(LocalGameService::kUnlockDelayMs);
  service_->showAchievementsView();
  service_->showAchievementsView();  // already open
  ASSERT_EQ(presenter_.shown().size(), 1u);
  EXPECT_THAT(presenter_.shown()[0],
              ElementsAre(AchievementListEntry{kCatalogue[0].id, "First Meet", false},
                          AchievementListEntry{kCatalogue[1].id, "First Chat", true},
                          AchievementListEntry{kCatalogue[2].id, "First Date", false}));
  EXPECT_EQ(service_->viewsOpened(), 1);

  notices_.clear();
  ASSERT_TRUE(presenter_.close());
  EXPECT_TRUE(notices_.empty());
  advance(0);
  EXPECT_THAT(notices_, ElementsAre("view closed"));
  EXPECT_FALSE(service_->viewOpen());
}

TEST_F(GameServiceTest, AnswersOnTheWayWhenTheServiceGoesAreDropped) {
  service_->signIn();
  service_->unlock(kCatalogue[0].id);
  service_.reset();
  advance(LocalGameService::kSignInDelayMs);
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(scheduler_.taskCount(), 0u);
}

}  // namespace
}  // namespace platform
