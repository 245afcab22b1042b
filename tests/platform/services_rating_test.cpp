/*
 * Follows the local rating prompt through many simulated runs of the game on one data directory.
 * Each run creates a new registry and prompt, which counts one more use, so the conditions rest on
 * what earlier runs stored. Two clocks are involved: wall_ decides how many days have passed,
 * while the scheduler's ticks bring up the alert and deliver the notices. Answers are given
 * through a recording alert, by button index or -1 for a dismissal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "ServicesFixture.hpp"
#include "platform/log/ScopedLogCapture.hpp"
#include "platform/services/LocalRatingPrompt.hpp"
#include "platform/services/RecordingRatingPromptUi.hpp"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr double kDayMs = 24.0 * 60 * 60 * 1000;
constexpr const char* kDetails = "store://details?id=com.example.coravelle";

// All three thresholds must be reached together, and 0 counts as reached from the start. With the
// defaults only the fifth use decides.
RatingPromptConfig gameConfig(double days = 0, int uses = 5, int events = 0) {
  return {"741093562",
          "Rate This App",
          "If you like this app, please rate it!",
          {"Rate Now", "Ask Me Later", "Don't ask again"},
          days,
          uses,
          events};
}

class RatingPromptTest : public testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    wall_.set(1.7e12);
  }

  // One run of the game: a fresh registry on the same data dir, and the prompt made and set up.
  LocalRatingPrompt& run(const RatingPromptConfig& config = gameConfig(),
                         const std::string& version = "1.1") {
    // The old prompt goes before the registry it was given is replaced.
    prompt_.reset();
    stores_ = std::make_unique<StoreRegistry>(dataDir_);
    prompt_ = std::make_unique<LocalRatingPrompt>(
        scheduler_, *stores_, wall_, ui_,
        [this](const std::string& address) {
          opened_.push_back(address);
          return openSucceeds_;
        },
        kDetails, version);
    prompt_->onShown([this] { notices_.push_back("shown"); });
    prompt_->onRateChosen([this] { notices_.push_back("rate"); });
    prompt_->onLaterChosen([this] { notices_.push_back("later"); });
    prompt_->onNeverChosen([this] { notices_.push_back("never"); });
    prompt_->create(config);
    // The automatic look happens at the tick after create(), so switching it off here is still in
    // time.
    prompt_->setAutoPrompt(false);
    return *prompt_;
  }
  // Leaves the last run open and returns its prompt. The reference is good only until the next
  // run, which destroys that prompt.
  LocalRatingPrompt& runs(int count, const RatingPromptConfig& config = gameConfig()) {
    for (int i = 1; i < count; ++i) run(config);
    return run(config);
  }
  // The first tick brings up the alert and the second delivers the notice. A failed ASSERT leaves
  // only this helper, and the calling test goes on.
  void showAndAnswer(int index) {
    prompt_->show("Rate This App", "If you like this app, please rate it!");
    advance(0);
    ASSERT_TRUE(ui_.answer(index));
    advance(0);
  }

  ManualClock wall_;
  RecordingRatingPromptUi ui_;
  // Declared before the prompt, so it is destroyed after it.
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<LocalRatingPrompt> prompt_;
  std::vector<std::string> opened_;
  std::vector<std::string> notices_;
  bool openSucceeds_ = true;
};

TEST_F(RatingPromptTest, ConditionsCountRunsDaysAndEvents) {
  struct Case {
    const char* what;
    RatingPromptConfig config;
    int runs;
    int events;
    double days;
    bool met;
  };
  // The limits are inclusive: 2.9 of 3 days fails and exactly 3 passes. Twenty events on the first
  // run do not make up for missing uses.
  const Case cases[] = {
      {"the game's numbers, fourth run", gameConfig(0, 5, 0), 4, 0, 0, false},
      {"the game's numbers, fifth run", gameConfig(0, 5, 0), 5, 0, 0, true},
      {"the game's numbers, many level wins on the first run", gameConfig(0, 5, 0), 1, 20, 0, false},
      {"days not yet passed", gameConfig(3, 1, 0), 2, 0, 2.9, false},
      {"days passed", gameConfig(3, 1, 0), 2, 0, 3, true},
      {"events short by one", gameConfig(0, 1, 2), 1, 1, 0, false},
      {"events reached", gameConfig(0, 1, 2), 1, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case on a clean fixture; uses carried over from the case before would break the
    // exact count expected below.
    TearDown();
    SetUp();
    run(c.config);
    // The days pass after the first run, because they are counted from there. The loop starts at 1
    // since one run has already been made.
    wall_.advance(c.days * kDayMs);
    for (int i = 1; i < c.runs; ++i) run(c.config);
    for (int i = 0; i < c.events; ++i) prompt_->countEvent();
    EXPECT_EQ(prompt_->uses(), c.runs);
    EXPECT_EQ(prompt_->conditionsMet(), c.met);
  }
}

TEST_F(RatingPromptTest, ShowingAndEveryNoticeComeOnlyAfterTheCall) {
  auto& prompt = run();
  prompt.show("Rate This App", "If you like this app, please rate it!");
  // Ignored while the first request is waiting, so its title must not turn up below.
  prompt.show("Twice", "in a row");  // one alert at a time
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_TRUE(notices_.empty());
  advance(0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].title, "Rate This App");
  EXPECT_EQ(ui_.shown()[0].message, "If you like this app, please rate it!");
  EXPECT_THAT(ui_.shown()[0].labels, ElementsAre("Rate Now", "Ask Me Later", "Don't ask again"));
  EXPECT_THAT(notices_, ElementsAre("shown"));

  ASSERT_TRUE(ui_.answer(1));
  EXPECT_THAT(notices_, ElementsAre("shown"));  // the choice is reported at the next tick
  advance(0);
  EXPECT_THAT(notices_, ElementsAre("shown", "later"));
  EXPECT_FALSE(prompt.showing());
}

TEST_F(RatingPromptTest, RateOpensTheDetailsPageAndIsRememberedForThisVersion) {
  runs(5);
  ASSERT_TRUE(prompt_->conditionsMet());
  showAndAnswer(0);
  EXPECT_THAT(notices_, ElementsAre("shown", "rate"));
  EXPECT_THAT(opened_, ElementsAre(kDetails));
  EXPECT_TRUE(prompt_->ratedThisVersion());
  EXPECT_FALSE(prompt_->conditionsMet());

  // Ten more uses of the same version pass the threshold of 5 twice over, yet the rating still
  // keeps the prompt away.
  runs(10);
  EXPECT_TRUE(prompt_->ratedThisVersion());
  EXPECT_FALSE(prompt_->conditionsMet());

  run(gameConfig(), "1.2");  // an update asks again, after its own uses
  EXPECT_FALSE(prompt_->ratedThisVersion());
  EXPECT_EQ(prompt_->uses(), 1);
  // One run of 1.2 was made above, so four more make the five uses needed.
  for (int i = 0; i < 4; ++i) run(gameConfig(), "1.2");
  EXPECT_TRUE(prompt_->conditionsMet());
}

TEST_F(RatingPromptTest, LaterStartsTheCountingAgain) {
  runs(5, gameConfig(2, 5, 1));
  wall_.advance(2 * kDayMs);
  prompt_->countEvent();
  ASSERT_TRUE(prompt_->conditionsMet());
  showAndAnswer(1);
  EXPECT_THAT(notices_, ElementsAre("shown", "later"));
  EXPECT_TRUE(opened_.empty());
  // Zero, not one: the run in which "later" was chosen does not count towards the next round.
  EXPECT_EQ(prompt_->uses(), 0);
  EXPECT_EQ(prompt_->events(), 0);

  runs(5, gameConfig(2, 5, 1));
  // Uses and the event are back at their thresholds here, which leaves the days as the only
  // condition not met.
  prompt_->countEvent();
  EXPECT_FALSE(prompt_->conditionsMet());  // the days start again from "later"
  wall_.advance(2 * kDayMs);
  EXPECT_TRUE(prompt_->conditionsMet());
}

TEST_F(RatingPromptTest, ADismissedAlertCountsAsLater) {
  runs(5);
  showAndAnswer(-1);
  EXPECT_THAT(notices_, ElementsAre("shown", "later"));
  EXPECT_EQ(prompt_->uses(), 0);
}

TEST_F(RatingPromptTest, NeverIsRememberedAcrossRunsAndUpdates) {
  runs(5);
  showAndAnswer(2);
  EXPECT_THAT(notices_, ElementsAre("shown", "never"));
  EXPECT_TRUE(prompt_->declined());
  runs(10);
  EXPECT_FALSE(prompt_->conditionsMet());
  run(gameConfig(), "2.0");
  // Six runs of version 2.0 in all, one more than needed, so only the remembered refusal can hold
  // the prompt back. A rating, by contrast, is forgotten with an update.
  for (int i = 0; i < 5; ++i) run(gameConfig(), "2.0");
  EXPECT_TRUE(prompt_->declined());
  EXPECT_FALSE(prompt_->conditionsMet());
}

TEST_F(RatingPromptTest, StateLivesInItsOwnStore) {
  runs(2);
  prompt_->countEvent();
  // Read while the prompt is still alive, so the state has to be written as it changes and not at
  // shutdown. A file that does not parse gives a null Value.
  const Value stored = Value::parseJson(readFile(dataDir_ / "svc_rating.json")).value.value_or(Value());
  EXPECT_EQ(stored.get("uses").toInt(), 2);
  EXPECT_EQ(stored.get("events").toInt(), 1);
  EXPECT_EQ(stored.get("version").toText(), "1.1");
}

TEST_F(RatingPromptTest, AutomaticPromptingLooksAtTheNextTick) {
  // Switched off right after create, as the game does: it never shows on its own.
  runs(5);
  advance(0);
  prompt_->countEvent();
  advance(0);
  EXPECT_TRUE(ui_.shown().empty());

  // Left on: the conditions met at start-up or at an event bring it up by itself.
  stores_ = std::make_unique<StoreRegistry>(dataDir_);
  LocalRatingPrompt automatic(scheduler_, *stores_, wall_, ui_, nullptr, kDetails, "1.1");
  // This is the sixth use, so the conditions are already met when create() runs; the alert still
  // waits for the tick.
  automatic.create(gameConfig());
  EXPECT_TRUE(ui_.shown().empty());
  advance(0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].title, "Rate This App");
}

TEST_F(RatingPromptTest, SteeringDecidesTheConditions) {
  auto& prompt = run();
  EXPECT_FALSE(prompt.conditionsMet());
  prompt.steerConditions(true);
  EXPECT_TRUE(prompt.conditionsMet());
  // The reference taken above is dead after this, hence prompt_ from here on. The steering went
  // with the old prompt as well.
  runs(6);
  prompt_->steerConditions(false);
  EXPECT_FALSE(prompt_->conditionsMet());
  // Without steering the real count decides again: 1 + 6 = 7 uses, which is over 5.
  prompt_->steerConditions(std::nullopt);
  EXPECT_TRUE(prompt_->conditionsMet());
}

TEST_F(RatingPromptTest, AStorePageThatCannotOpenIsLoggedAndStillCountsAsRated) {
  log::ScopedLogCapture capture;
  openSucceeds_ = false;
  runs(5);
  showAndAnswer(0);
  // ElementsAre with one matcher also requires that nothing else was logged.
  EXPECT_THAT(capture.messages(), ElementsAre(HasSubstr("could not be opened")));
  EXPECT_TRUE(prompt_->ratedThisVersion());
}

TEST_F(RatingPromptTest, AnAnswerAfterThePromptIsGoneDoesNothing) {
  run();
  prompt_->show("t", "m");
  advance(0);
  prompt_.reset();
  // The alert still accepts the answer, but its handler must not touch the destroyed prompt: no
  // page opens and no "rate" notice follows.
  EXPECT_TRUE(ui_.answer(0));  // the alert outlived the prompt
  advance(0);
  EXPECT_TRUE(opened_.empty());
  EXPECT_THAT(notices_, ElementsAre("shown"));
}

}  // namespace
}  // namespace platform
