#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/LaunchOptions.hpp"
#include "platform/device/AlertService.hpp"
#include "platform/device/ScreenMetrics.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/events/EventSource.hpp"
#include "platform/net/NetworkChangeSource.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/render/RenderOptions.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"

namespace platform {

class Renderer;
class SoundDevice;
class Stage;

// The running game's runtime, on one thread: the clock, the scheduler, the stage, a renderer, a
// sound device and a web client, and the loop that drives them.
//
// Two modes from one class:
// - Window: an SDL window (resizable, --fullscreen, --screen WxH and --dpi), drawn by SDL's
//   renderer (hardware where a real GPU exists, else SDL's software renderer), sound through
//   SDL_mixer (silent when there is no sound card). run() loops until quit().
// - Headless (tests): no SDL window, a NullRenderer (screenshots still work, drawn in software),
//   a SilentSoundDevice, usually a ManualClock; the test drives it with step(), runUntilIdle()
//   and advance().
//
// One turn of the loop: all pending window events (pointer, keys, text, focus, size, quit),
// then the scheduler's due tasks, then the web client, the sound device and the added pumps,
// then a draw when the stage changed. Then it sleeps until the next event or the next due time
// (at most 1 s; 15 ms while web requests run), so a still screen costs no CPU.
//
// Input: pointer and touch go to the stage in design units; keys to Stage::keyDown (Escape and
// the device's back key as KeyEvent::BACK), and when no stage listener prevented the key, to this
// application's listeners as KEY_DOWN; a BACK that nobody prevented quits (unless switched off).
// Text input goes to the focused object while one has the focus. Window focus gives ACTIVATE and
// DEACTIVATE; closing the window gives EXITING, then the loop ends. Alerts' answers and finished
// address openers are collected on the loop too. A change of the machine's network gives one
// NETWORK_CHANGE at the next turn (the loop wakes at least once a second).
class Application {
 public:
  enum class RendererChoice {
    Auto,      // hardware when a GPU is there and its driver is not a software one
    Hardware,  // SDL's accelerated renderer (falls back to software when it cannot be made)
    Software,  // SDL's software renderer without framebuffer acceleration
  };

  struct Config {
    bool headless = false;
    // The clock to run on; nullptr: the application's own real clock. advance() needs a
    // ManualClock here.
    Clock* clock = nullptr;
    // --screen, --dpi, --fullscreen, --open-url; the data and resource folders.
    LaunchOptions launch;
    // Drawing; an empty artDir becomes launch.resourceDir / "symbols".
    RenderOptions render;
    RendererChoice renderer = RendererChoice::Auto;
    std::string title = "Coravelle";
    double framesPerSecond = 24;  // the timeline rate
    bool backKeyQuits = true;
    WebLimits web;
    // Device services; nullptr: SDL message boxes and xdg-open in a window, a
    // RecordingAlertService and a RecordingUrlOpener when headless.
    std::shared_ptr<AlertService> alerts;
    std::shared_ptr<UrlOpener> urlOpener;
    // Where network changes come from; nullptr: the kernel's notices in a window (none, with a
    // log line, where they cannot be had), a FakeNetworkChangeSource when headless.
    std::shared_ptr<NetworkChangeSource> networkChanges;
  };

  // The application, or the error that stops it: with no display the error is one line saying
  // how to run under Xvfb. Nothing here exits the process.
  struct Created {
    std::unique_ptr<Application> app;
    std::string error;
  };
  static Created create(Config config);

  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Window mode: loops until quit(); returns the exit status (0).
  int run();
  // Ends the loop after the present turn. No EXITING notice (requestExit() sends one).
  void quit();
  // Sends EXITING, then quits: what closing the window does.
  void requestExit();
  bool quitting() const { return quit_; }

  // One turn of the loop without sleeping (window events too, when there is a window).
  void step();
  // Turns until nothing is due at the present clock time and the stage is drawn (at most
  // maxTurns turns).
  void runUntilIdle(int maxTurns = 1000);
  // With a ManualClock: moves the clock forward by `ms`, running every due time on the way as the
  // loop would. Throws std::logic_error with any other clock.
  void advance(double ms);
  // Pumps the web client until no request runs or `realMs` of real time passed (a test's local
  // server answers in real time). Returns whether the web client went idle.
  bool waitForWeb(double realMs);

  // Input as the window delivers it, in screen pixels of the stage; tests may call these too.
  void pointerDown(double screenX, double screenY);
  void pointerUp(double screenX, double screenY);
  void pressKey(int keyCode);
  void textInput(const std::string& utf8);
  void setActive(bool active);
  void setScreenSize(int widthPx, int heightPx);

  // Something else to pump once per turn (alerts, a network monitor).
  void addPump(std::function<void()> pump);

  bool headless() const { return config_.headless; }
  const Config& config() const { return config_; }
  const Clock& clock() const { return *clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  Renderer& renderer() { return *renderer_; }
  SoundDevice& sound() { return *sound_; }
  WebClient& web() { return web_; }
  AlertService& alerts() { return *alerts_; }
  UrlOpener& urlOpener() { return *urlOpener_; }
  // The source of NETWORK_CHANGE notices, or null when the machine gives none.
  NetworkChangeSource* networkChanges() { return networkChanges_.get(); }
  // The screen the game runs on: --screen and --dpi over the real display (headless: over
  // 1280x800 at ScreenMetrics::kFallbackDpi). The stage's DPI is this one's.
  const ScreenMetrics& screenMetrics() const { return metrics_; }
  EventSource& events() { return *events_; }
  const std::shared_ptr<EventSource>& eventsPtr() const { return events_; }
  // The SDL window's id (for message boxes parented to it); 0 when headless.
  std::uint32_t windowId() const;
  // The clock time at which the first frame was presented; nothing before it.
  std::optional<double> firstFrameMs() const { return firstFrameMs_; }

 private:
  struct Window;
  explicit Application(Config config);
  static Created createOrThrow(Config config);
  void turn(bool wait);
  void runDue();
  void reportSlowTurn(double ms);
  double sleepMs() const;
  void sendInvoke();

  Config config_;
  std::unique_ptr<RealClock> ownClock_;
  Clock* clock_;
  Scheduler scheduler_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SoundDevice> sound_;
  WebClient web_;
  std::shared_ptr<AlertService> alerts_;
  std::shared_ptr<UrlOpener> urlOpener_;
  std::shared_ptr<NetworkChangeSource> networkChanges_;
  ScreenMetrics metrics_;
  std::vector<std::function<void()>> pumps_;
  std::shared_ptr<EventSource> events_;
  std::shared_ptr<Stage> stage_;
  std::optional<bool> active_;
  std::optional<double> firstFrameMs_;
  bool quit_ = false;
};

}  // namespace platform
