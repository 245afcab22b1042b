/*
 * Drives a headless Application through its public calls and checks what listeners, the null
 * renderer, the recording services and the sound device observe. The fixture's make() plugs in a
 * manual clock, so simulated time moves as a test advances it and every due time can be stated
 * exactly. Tests create the app, attach listeners, then run turns with step() or advance(), and
 * read the results from the shared list of event types or from local captures. The two plain tests
 * at the end skip the fixture because they need a config without its clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/ApplicationInvokeEvent.hpp"
#include "platform/audio/SilentSoundDevice.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/display/ArtLayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/render/NullRenderer.hpp"

namespace platform {
namespace {

class HeadlessApp : public ::testing::Test {
 protected:
  // An omitted openUrl or screen leaves that launch option unset. A creation error is reported but
  // does not end the test, so the returned pointer may then be null. The config holds the address
  // of the fixture's clock, so the app must not outlive the fixture; keeping it in a local
  // variable of the test ensures that.
  std::unique_ptr<Application> make(std::optional<std::string> openUrl = {},
                                    std::optional<ScreenSize> screen = {}) {
    Application::Config config;
    config.headless = true;
    config.clock = &clock;
    config.launch.openUrl = std::move(openUrl);
    config.launch.screen = screen;
    auto created = Application::create(config);
    EXPECT_TRUE(created.error.empty()) << created.error;
    return std::move(created.app);
  }
  // Calling this for several types collects them in the one list, so their relative order can be
  // checked too.
  void record(Application& app, const char* type) {
    app.events().addListener(type, [this](Event& e) { seen.push_back(e.type); });
  }

  // Callbacks read this clock to learn the simulated moment at which they ran.
  ManualClock clock;
  std::vector<std::string> seen;
};

TEST_F(HeadlessApp, OpenUrlArrivesOnceOnTheFirstTurn) {
  auto app = make(R"({"reason":"link"})");
  std::vector<std::string> got;
  app->events().addListener(ApplicationEvent::INVOKE, [&](Event& e) {
    auto* notice = e.as<ApplicationInvokeEvent>();
    // An ASSERT inside a lambda returns from the lambda only; the test goes on, got stays empty,
    // and the final comparison fails as well.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->invoke.reason, InvokeEvent::kOpenUrl);
    ASSERT_EQ(notice->invoke.arguments.size(), 1u);
    got.push_back(notice->invoke.arguments[0]);
  });
  EXPECT_TRUE(got.empty());  // listeners added after create() still hear it
  app->step();
  // The long advance gives a repeated delivery time to show up; got must still hold a single
  // entry.
  app->advance(5000);
  EXPECT_EQ(got, std::vector<std::string>{R"({"reason":"link"})"});
}

TEST_F(HeadlessApp, NoInvokeWithoutALink) {
  auto app = make();
  record(*app, ApplicationEvent::INVOKE);
  app->advance(1000);
  EXPECT_TRUE(seen.empty());
}

TEST_F(HeadlessApp, BackKeyGoesToTheStageThenTheApplicationThenQuits) {
  auto app = make();
  record(*app, ApplicationEvent::EXITING);
  std::vector<int> appKeys;
  app->events().addListener(ApplicationEvent::KEY_DOWN,
                            [&](Event& e) { appKeys.push_back(e.as<KeyEvent>()->keyCode); });
  auto handler = app->stage().addListener(Event::KEY_DOWN, [](Event& e) { e.preventDefault(); });
  app->pressKey(KeyEvent::BACK);  // handled on the stage: nothing else happens
  EXPECT_TRUE(appKeys.empty());
  EXPECT_FALSE(app->quitting());
  // With the stage listener gone, keys reach the application listener. That one does not prevent
  // the default, so BACK goes on to quit, while 'a' is merely heard.
  app->stage().removeListener(handler);
  app->pressKey('a');  // not the back key: the application hears it, nothing quits
  app->pressKey(KeyEvent::BACK);
  EXPECT_EQ(appKeys, (std::vector<int>{'a', KeyEvent::BACK}));
  EXPECT_TRUE(app->quitting());
  EXPECT_EQ(seen, std::vector<std::string>{ApplicationEvent::EXITING});
}

TEST_F(HeadlessApp, ApplicationListenerMayKeepTheBackKey) {
  auto app = make();
  // Preventing the default here halts the last part of the key's path, the quitting.
  app->events().addListener(ApplicationEvent::KEY_DOWN, [](Event& e) { e.preventDefault(); });
  app->pressKey(KeyEvent::BACK);
  EXPECT_FALSE(app->quitting());
}

TEST_F(HeadlessApp, FocusChangesGiveOneNoticeEach) {
  auto app = make();
  record(*app, ApplicationEvent::ACTIVATE);
  record(*app, ApplicationEvent::DEACTIVATE);
  // Five calls make three changes: the second true and the second false repeat the current state
  // and give no notice. The first true does give one, so a new app counts as inactive.
  app->setActive(true);
  app->setActive(true);
  app->setActive(false);
  app->setActive(false);
  app->setActive(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"activate", "deactivate", "activate"}));
}

TEST_F(HeadlessApp, ScreenPixelsBecomeDesignUnitsForTaps) {
  // 1280x720: 0.9 pixels per design unit, the design starts at x 64.
  auto app = make({}, ScreenSize{1280, 720});
  // The button's art covers design x -50 to 50 and y 100 to 150 once it is positioned below.
  auto button = app->stage().addChild(std::make_shared<Container>());
  button->addChild(std::make_shared<ArtLayer>("a.svg", "", Rect{0, 0, 100, 50}));
  button->setPosition(-50, 100);  // partly in the free strip on the left
  int taps = 0;
  button->addListener(Event::TAP, [&](Event&) { ++taps; });
  // In pixels this is x = 64 - 18 = 46 and y = 108. As 46 is left of 64, the tap falls outside the
  // design area and must still reach the button.
  const double x = 64 + (-20) * 0.9, y = 120 * 0.9;  // design (-20, 120)
  app->pointerDown(x, y);
  app->pointerUp(x, y);
  EXPECT_EQ(taps, 1);
  app->pointerDown(x + 200, y);  // design (202, 120): off the button
  app->pointerUp(x + 200, y);
  EXPECT_EQ(taps, 1);
}

TEST_F(HeadlessApp, DrawsOnlyWhenTheStageChanged) {
  auto app = make();
  auto& renderer = dynamic_cast<NullRenderer&>(app->renderer());
  auto art = app->stage().addChild(std::make_shared<ArtLayer>("a.svg", "", Rect{0, 0, 10, 10}));
  app->step();
  EXPECT_EQ(renderer.framesDrawn(), 1u);
  // No time has passed on the manual clock since creation, so the first frame is stamped 0.
  EXPECT_EQ(app->firstFrameMs(), 0);
  // Two idle seconds leave the stage unchanged, so the count stays at 1 until setX() below.
  app->advance(2000);
  EXPECT_EQ(renderer.framesDrawn(), 1u);
  art->setX(5);
  app->step();
  EXPECT_EQ(renderer.framesDrawn(), 2u);
  ASSERT_EQ(renderer.lastDrawList().size(), 1u);
}

TEST_F(HeadlessApp, AdvanceRunsTimersAndSoundAtTheirTimes) {
  auto app = make();
  std::vector<double> times;
  // Three firings 300 ms apart are due at 300, 600 and 900.
  app->scheduler().addTimer(300, 3, [&](int) { times.push_back(clock.nowMs()); });
  // Starting 100 ms into a 500 ms sound leaves 400 ms, so completion is due at clock time 400.
  auto channel = app->sound().play(SilentSoundDevice::makeSound("blip", 500), 100, 1);
  ASSERT_NE(channel, nullptr);
  std::optional<double> completedAt;
  channel->setOnComplete([&] { completedAt = clock.nowMs(); });
  app->advance(399);
  EXPECT_EQ(times, std::vector<double>{300});
  EXPECT_FALSE(completedAt);
  // One large advance still has to stop at each due time: the callbacks see 400, 600 and 900 on
  // the clock, not the final 399 + 1000 = 1399.
  app->advance(1000);
  EXPECT_EQ(times, (std::vector<double>{300, 600, 900}));
  EXPECT_EQ(completedAt, 400);
  EXPECT_EQ(clock.nowMs(), 1399);
}

TEST_F(HeadlessApp, ScreenAndDensityComeFromTheLaunchOptionsAndServicesAreRecorded) {
  // The config is built by hand because make() takes no dpi and would report the failed creation
  // further down as a test failure.
  Application::Config config;
  config.headless = true;
  config.clock = &clock;
  config.launch.screen = ScreenSize{2048, 1536};
  config.launch.dpi = 264;
  auto app = Application::create(config).app;
  ASSERT_TRUE(app);
  EXPECT_EQ(app->screenMetrics(), (ScreenMetrics{2048, 1536, 264}));
  EXPECT_EQ(app->stage().screenWidth(), 2048);
  EXPECT_EQ(app->stage().dpi(), 264);
  EXPECT_NE(dynamic_cast<RecordingAlertService*>(&app->alerts()), nullptr);
  EXPECT_TRUE(app->urlOpener().open("https://example.com/"));
  EXPECT_EQ(dynamic_cast<RecordingUrlOpener&>(app->urlOpener()).opened().size(), 1u);

  // A width of zero is refused even though the height is valid: create() then returns no app and a
  // message.
  config.launch.screen = ScreenSize{0, 100};
  const auto bad = Application::create(config);
  EXPECT_FALSE(bad.app);
  EXPECT_NE(bad.error.find("coravelle: "), std::string::npos);
}

TEST_F(HeadlessApp, PumpsRunEveryTurn) {
  auto app = make();
  int pumps = 0;
  app->addPump([&] { ++pumps; });
  app->step();
  app->step();
  EXPECT_EQ(pumps, 2);
}

TEST(Application, AdvanceNeedsAManualClock) {
  // No clock is set here, so the app runs on one that advance() cannot move.
  Application::Config config;
  config.headless = true;
  auto created = Application::create(config);
  ASSERT_TRUE(created.app);
  EXPECT_THROW(created.app->advance(10), std::logic_error);
}

TEST(Application, WithoutADisplayTheErrorSaysHowToRunUnderXvfb) {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    // The value is copied into a string before unsetenv(), which may invalidate the pointer from
    // getenv(). An unset variable is kept as nullopt, distinct from one set to an empty string.
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  auto created = Application::create(Application::Config{});
  // The environment belongs to the whole process, so it is put back right after create() for the
  // tests that follow. Variables that were unset are skipped and stay unset.
  for (const auto& [name, value] : saved)
    if (value) setenv(name.c_str(), value->c_str(), 1);
  EXPECT_EQ(created.app, nullptr);
  EXPECT_EQ(
      created.error,
      "coravelle: no display found; run it under Xvfb: xvfb-run -a -s '-screen 0 1280x800x24' make run");
}

}  // namespace
}  // namespace platform
