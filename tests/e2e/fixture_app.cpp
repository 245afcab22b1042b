// A small program for the end-to-end test: a real window showing the test screen of the fixture
// symbol library. A click on its toggle button turns it from green ("on") to red ("off"); the
// program then saves a screenshot and exits. See run.sh.
//
//   e2e_fixture_app [--out PNG] [--signal FILE] [--renderer auto|hardware|software]
//                   [--stats] [--idle-seconds N] [--timeout-seconds N]
//   e2e_fixture_app --check PNG X Y RRGGBB      one pixel of a PNG is that colour (tolerance 8)
//   e2e_fixture_app --check-not PNG X Y RRGGBB  ... is not that colour
//
// --signal: the screenshot is also taken (and the program ends) when the file appears.
// --idle-seconds: after the first frame, stays still that long, then ends (for CPU figures).
// --stats: prints figures at the end: first frame, peak memory, CPU during the still time.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

using namespace platform;

namespace {

// The fixture library's 320x200 test screen, shown 4x so that it fills the 1280x800 window; its
// toggle button (40x40 at 40,120) is at 160..320 x 480..640 on screen.
constexpr double kScreenScale = 4;

double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

long long epochNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Whether one pixel of a PNG is (or, with `expectSame` false, is not) a colour, within 8 per channel.
int check(const std::string& path, int x, int y, const std::string& hex, bool expectSame) {
  try {
    const PixelImage image = readPng(path);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
      std::fprintf(stderr, "e2e: (%d, %d) is outside the %dx%d screenshot\n", x, y, image.width,
                   image.height);
      return 1;
    }
    const unsigned want = std::stoul(hex, nullptr, 16);
    const std::uint32_t got = image.pixel(x, y) >> 8;
    bool same = true;
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((got >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff)) > 8)
        same = false;
    if (same != expectSame) {
      std::fprintf(stderr, "e2e: pixel (%d, %d) of %s is #%06x, expected %s#%06x\n", x, y, path.c_str(), got,
                   expectSame ? "" : "anything but ", want);
      return 1;
    }
    std::printf("e2e: pixel (%d, %d) is #%06x as expected\n", x, y, got);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "e2e: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && (args[0] == "--check" || args[0] == "--check-not"))
    return check(args[1], std::stoi(args[2]), std::stoi(args[3]), args[4], args[0] == "--check");

  std::string out = "fixture.png", signal;
  bool stats = false;
  double idleSeconds = 0, timeoutSeconds = 30;
  Application::Config config;
  config.title = "Coravelle e2e";
  const std::filesystem::path library = std::filesystem::path(CORAVELLE_TEST_DATA) / "symbols_fixture";
  config.render.artDir = library;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--out" && more)
      out = args[++i];
    else if (a == "--signal" && more)
      signal = args[++i];
    else if (a == "--stats")
      stats = true;
    else if (a == "--idle-seconds" && more)
      idleSeconds = std::stod(args[++i]);
    else if (a == "--timeout-seconds" && more)
      timeoutSeconds = std::stod(args[++i]);
    else if (a == "--renderer" && more) {
      const std::string r = args[++i];
      config.renderer = r == "software"   ? Application::RendererChoice::Software
                        : r == "hardware" ? Application::RendererChoice::Hardware
                                          : Application::RendererChoice::Auto;
    } else {
      std::fprintf(stderr, "e2e: unknown argument %s\n", a.c_str());
      return 2;
    }
  }

  const long long createdEpochNs = epochNs();
  const double createdMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  auto created = Application::create(config);
  if (!created.app) {
    std::fprintf(stderr, "%s\n", created.error.c_str());
    return 1;
  }
  Application& app = *created.app;
  Stage& stage = app.stage();
  SymbolLibrary symbols = SymbolLibrary::load(library, library / "sounds");
  auto screen = stage.addChild(symbols.create("TestScreen"));
  screen->setScale(kScreenScale);
  auto button = screen->childAs<Clip>("toggleBtn");
  bool saved = false;
  int status = 0;

  const auto save = [&] {
    const PixelImage shot = app.renderer().screenshot();
    std::filesystem::path path(out);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    writePng(shot, out);
    std::printf("e2e: screenshot %dx%d saved to %s\n", shot.width, shot.height, out.c_str());
    saved = true;
    app.quit();
  };
  // The screenshot draws the tree as it is now, so it shows the clicked look at once.
  button->addListener(Event::TAP, [&](Event&) {
    button->gotoAndStop("off");
    if (!saved) save();
  });

  double firstFrameWallMs = -1, idleStartCpu = 0, idleCpu = -1;
  long long firstFrameEpochNs = 0;
  app.addPump([&] {
    if (firstFrameWallMs < 0 && app.firstFrameMs()) {
      // The application's clock started when it was made; the frame was presented at its time.
      firstFrameEpochNs = createdEpochNs + static_cast<long long>(*app.firstFrameMs() * 1e6);
      firstFrameWallMs = createdMs + *app.firstFrameMs();
      std::printf("e2e: first frame presented at %lld ns (%.1f ms after main)\n", firstFrameEpochNs,
                  firstFrameWallMs);
      std::fflush(stdout);
      if (idleSeconds > 0) {
        idleStartCpu = cpuMs();
        app.scheduler().callLater(idleSeconds * 1000, [&] {
          idleCpu = cpuMs() - idleStartCpu;
          app.quit();
        });
      }
    }
  });
  if (!signal.empty())
    app.scheduler().addTimer(100, 0, [&](int) {
      if (!saved && std::filesystem::exists(signal)) save();
    });
  if (idleSeconds <= 0)
    app.scheduler().callLater(timeoutSeconds * 1000, [&] {
      std::fprintf(stderr, "e2e: no click within %.0f s\n", timeoutSeconds);
      status = 1;
      app.quit();
    });

  app.run();
  if (stats) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("e2e: renderer %s\n", app.renderer().name().c_str());
    std::printf("e2e: first frame %.1f ms after main\n", firstFrameWallMs);
    std::printf("e2e: peak memory %ld KiB\n", u.ru_maxrss);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("Threads:", 0) == 0) std::printf("e2e: %s\n", line.c_str());
    if (idleCpu >= 0) std::printf("e2e: CPU over %.0f s still: %.1f ms\n", idleSeconds, idleCpu);
  }
  created.app.reset();
  return status;
}
