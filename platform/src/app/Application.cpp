/*
 * Builds the running game and drives its main loop. Creation assembles either a headless
 * application, with a null renderer and silent sound, or a windowed one on SDL; services given in
 * the config are kept in both cases. Each turn takes window input, then runs due timers, web,
 * sound and service work, and draws last when the stage asks for it. The loop sleeps between turns
 * until the next due time, while the stepping methods run the same turns without waiting.
 * Scheduler, sound and loop share one clock, so a manual clock moves them together.
 */
#include "platform/app/Application.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "ApplicationWindow.hpp"
#include "platform/app/ApplicationInvokeEvent.hpp"
#include "platform/audio/MixerSoundDevice.hpp"
#include "platform/audio/SilentSoundDevice.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/device/SdlAlertService.hpp"
#include "platform/device/SystemUrlOpener.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/FakeNetworkChangeSource.hpp"
#include "platform/net/NetlinkChangeSource.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/render/SdlRenderer.hpp"

namespace platform {

namespace {

// Upper bound on one sleep. Network changes and the pumps report no due time, so they are noticed
// only when a turn runs.
constexpr double kLongestSleepMs = 1000;
constexpr double kWebPollMs = 15;

ScreenMetricsOverride overridesOf(const LaunchOptions& launch) {
  ScreenMetricsOverride o;
  if (launch.screen) {
    o.widthPx = launch.screen->width;
    o.heightPx = launch.screen->height;
  }
  o.dpi = launch.dpi;
  return o;
}

}  // namespace

// Only std::invalid_argument becomes an error text with a null application; other exceptions pass
// through to the caller.
Application::Created Application::create(Config config) {
  try {
    return createOrThrow(std::move(config));
  } catch (const std::invalid_argument& e) {
    return {nullptr, std::string("coravelle: ") + e.what()};
  }
}

Application::Created Application::createOrThrow(Config config) {
  // Text is measured with the real fonts in every mode, so heights match the window's.
  if (!TextField::defaultMeasurer()) TextField::setDefaultMeasurer(std::make_shared<PangoTextEngine>());
  // Filled in before the constructor copies the config, so the application's copy and the renderer
  // see the same folder.
  if (config.render.artDir.empty() && !config.launch.resourceDir.empty())
    config.render.artDir = config.launch.resourceDir / "symbols";
  std::unique_ptr<Application> app(new Application(config));
  if (config.headless) {
    app->renderer_ = std::make_unique<NullRenderer>(config.render);
    app->sound_ = std::make_unique<SilentSoundDevice>(*app->clock_);
    if (!app->alerts_) app->alerts_ = std::make_shared<RecordingAlertService>();
    if (!app->urlOpener_) app->urlOpener_ = std::make_shared<RecordingUrlOpener>();
    if (!app->networkChanges_) app->networkChanges_ = std::make_shared<FakeNetworkChangeSource>();
    // The callback supplies a fixed 1280x800 screen, so a headless run does not depend on the
    // machine's display.
    app->metrics_ = resolveScreenMetrics(overridesOf(config.launch), [] {
      return std::optional<ScreenMetrics>(ScreenMetrics{1280, 800, ScreenMetrics::kFallbackDpi});
    });
    app->stage_->setScreenSize(app->metrics_.widthPx, app->metrics_.heightPx);
    app->stage_->setDpi(app->metrics_.dpi);
    return {std::move(app), {}};
  }
  std::string error;
  app->window_ = Window::open(config, error);
  if (!app->window_) return {nullptr, error};
  if (config.launch.verbose) log::info("drawing with the " + app->window_->rendererChoice);
  app->renderer_ = std::move(app->window_->made);
  auto sound = std::make_unique<MixerSoundDevice>(*app->clock_);
  const std::uint32_t wake = app->window_->wakeEvent;
  // Captures the event number by value, so the handler holds no pointer to the window or the
  // application. SDL copies the event into its queue, so the local variable may end here.
  sound->setWakeHandler([wake] {
    SDL_Event event{};
    event.type = wake;
    SDL_PushEvent(&event);
  });
  app->sound_ = std::move(sound);
  if (!app->alerts_) {
    SdlAlertService::Options alerts;
    // Needs window_ to be set already; without it windowId() would give 0.
    alerts.parentWindowId = app->windowId();
    auto service = std::make_shared<SdlAlertService>(alerts);
    // The pump holds a raw pointer, so it must not be called once alerts_ has let go of the
    // service.
    app->pumps_.push_back([s = service.get()] { s->pump(); });
    app->alerts_ = std::move(service);
  }
  if (!app->urlOpener_) {
    auto opener = std::make_shared<SystemUrlOpener>();
    app->pumps_.push_back([o = opener.get()] { o->reapChildren(); });
    app->urlOpener_ = std::move(opener);
  }
  // A failed open is not fatal: the pointer stays null, and runDue() checks for that.
  if (!app->networkChanges_) {
    std::string why;
    app->networkChanges_ = NetlinkChangeSource::open(why);
    if (!app->networkChanges_) log::warn(why + "; a change of network is noticed only by the next probe");
  }
  app->metrics_ = resolveScreenMetrics(overridesOf(config.launch));
  int w = 0, h = 0;
  app->window_->drawableSize(w, h);
  // The stage gets the size the window really has in pixels, which may differ from the size asked
  // for; only the dpi comes from the resolved metrics.
  app->stage_->setScreenSize(w, h);
  app->stage_->setDpi(app->metrics_.dpi);
  return {std::move(app), {}};
}

// Members are initialised in the order the class declares them, so config_, ownClock_, clock_ and
// scheduler_ must be declared in that order. A clock from the config is not owned and must outlive
// the application.
Application::Application(Config config)
    : config_(std::move(config)),
      ownClock_(config_.clock ? nullptr : std::make_unique<RealClock>()),
      clock_(config_.clock ? config_.clock : ownClock_.get()),
      scheduler_(*clock_, config_.framesPerSecond),
      web_(config_.web),
      alerts_(config_.alerts),
      urlOpener_(config_.urlOpener),
      networkChanges_(config_.networkChanges),
      events_(std::make_shared<EventSource>()),
      stage_(std::make_shared<Stage>(scheduler_)) {
  // Put off to the first tick, so the caller can add listeners after create() returns and still
  // get the event.
  if (config_.launch.openUrl) scheduler_.callLater(0, [this] { sendInvoke(); });
}

Application::~Application() {
  // The tree goes first: game objects on it may still hold channels, requests and timers.
  stage_.reset();
  events_.reset();
  // Dropped while the services that these callbacks point to are still members.
  pumps_.clear();
}

void Application::sendInvoke() {
  ApplicationInvokeEvent event(InvokeEvent::openUrl(*config_.launch.openUrl));
  events_->dispatch(event);
}

std::uint32_t Application::windowId() const {
  return window_ ? SDL_GetWindowID(window_->window) : 0;
}

int Application::run() {
  while (!quit_) turn(true);
  return 0;
}

// Only sets a flag, and sends no EXITING event; requestExit() does that first.
void Application::quit() {
  quit_ = true;
}

void Application::requestExit() {
  if (quit_) return;
  events_->dispatch(ApplicationEvent::EXITING);
  quit();
}

void Application::step() {
  turn(false);
}

void Application::turn(bool wait) {
  if (window_) {
    // Rounded up to whole milliseconds: a wait of 2.3 becomes 3, where 2 would wake the loop
    // before the task is due.
    window_->pumpEvents(*this, wait ? static_cast<int>(std::ceil(sleepMs())) : 0);
    if (quit_) return;
  }
  // Timing starts after the wait, so sleep does not count as slowness. The turn that draws the
  // first frame is left out, because `shown` is read before it runs.
  const double start = clock_->nowMs();
  const bool shown = firstFrameMs_.has_value();
  runDue();
  if (config_.launch.verbose && shown) reportSlowTurn(clock_->nowMs() - start);
  if (window_) window_->syncTextInput(stage_->focus() != nullptr);
}

void Application::runDue() {
  if (networkChanges_ && networkChanges_->takeChange()) events_->dispatch(ApplicationEvent::NETWORK_CHANGE);
  scheduler_.tick();
  if (firstFrameMs_ || !window_) web_.pump();  // requests asked for at start-up go after the first frame
  sound_->pump();
  for (std::size_t i = 0; i < pumps_.size(); ++i) pumps_[i]();
  if (stage_->needsRedraw()) {
    renderer_->draw(*stage_);
    if (!firstFrameMs_) {
      firstFrameMs_ = clock_->nowMs();
      if (config_.launch.verbose) log::info("first frame drawn");
    }
  }
}

// At 30 frames per second a turn of 34 ms is logged and one of 33 ms is not.
void Application::reportSlowTurn(double ms) {
  // A turn longer than one frame shows as a late frame while something moves on screen.
  if (ms <= 1000 / config_.framesPerSecond) return;
  log::info("a turn took " + std::to_string(std::lround(ms)) + " ms, more than one frame");
}

// Takes the nearest of all due times. At time 1000 with a timer due at 1040 the wait is 40, or 15
// while a web request is active. An overdue task gives a negative wait, which is clamped to 0.
double Application::sleepMs() const {
  if (stage_->needsRedraw()) return 0;
  const double now = clock_->nowMs();
  double wait = kLongestSleepMs;
  for (const auto due : {scheduler_.nextDueMs(), sound_->nextDueMs()})
    if (due) wait = std::min(wait, *due - now);
  if (web_.active()) wait = std::min(wait, kWebPollMs);
  return std::clamp(wait, 0.0, kLongestSleepMs);
}

// Idle means nothing is due at the present clock time and no redraw is wanted; active web requests
// do not count. The turn limit ends the loop when work keeps falling due at once.
void Application::runUntilIdle(int maxTurns) {
  for (int i = 0; i < maxTurns && !quit_; ++i) {
    step();
    const double now = clock_->nowMs();
    const auto scheduled = scheduler_.nextDueMs();
    const auto sound = sound_->nextDueMs();
    const bool due = (scheduled && *scheduled <= now) || (sound && *sound <= now);
    if (!due && !stage_->needsRedraw()) return;
  }
}

// Moves the clock from one due time to the next, so each task sees its own time. From 0,
// advance(100) with tasks due at 40 and 80 stops at 40, 80 and then 100.
void Application::advance(double ms) {
  auto* manual = dynamic_cast<ManualClock*>(clock_);
  if (!manual) throw std::logic_error("Application::advance needs a ManualClock");
  const double end = manual->nowMs() + ms;
  runUntilIdle();
  while (!quit_) {
    std::optional<double> next = scheduler_.nextDueMs();
    if (const auto sound = sound_->nextDueMs(); sound && (!next || *sound < *next)) next = sound;
    if (!next || *next > end) break;
    // A task may still be overdue if the turn limit was hit; max keeps the clock from going back.
    manual->set(std::max(manual->nowMs(), *next));
    runUntilIdle();
  }
  if (end > manual->nowMs()) manual->set(end);
  runUntilIdle();
}

// The deadline is in real time, so it also passes while a manual clock stands still.
bool Application::waitForWeb(double realMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(realMs);
  while (web_.active()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Web replies are pumped after the scheduler's tick, so tasks they add need one more turn to
  // run.
  step();
  return true;
}

void Application::pointerDown(double screenX, double screenY) {
  const Point p = stage_->screenToDesign({screenX, screenY});
  stage_->pointerDown(p.x, p.y);
}

void Application::pointerUp(double screenX, double screenY) {
  const Point p = stage_->screenToDesign({screenX, screenY});
  stage_->pointerUp(p.x, p.y);
}

// The stage sees the key first, then the application's listeners; either can prevent the back key
// from quitting.
void Application::pressKey(int keyCode) {
  bool prevented = stage_->keyDown(keyCode);
  if (!prevented) {
    KeyEvent event(ApplicationEvent::KEY_DOWN, keyCode);
    events_->dispatch(event);
    prevented = event.isDefaultPrevented();
  }
  if (!prevented && keyCode == KeyEvent::BACK && config_.backKeyQuits) requestExit();
}

void Application::textInput(const std::string& utf8) {
  stage_->textInput(utf8);
}

void Application::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  events_->dispatch(active ? ApplicationEvent::ACTIVATE : ApplicationEvent::DEACTIVATE);
}

void Application::setScreenSize(int widthPx, int heightPx) {
  stage_->setScreenSize(widthPx, heightPx);
}

void Application::addPump(std::function<void()> pump) {
  pumps_.push_back(std::move(pump));
}

}  // namespace platform
