// The soak: a bot plays thousands of levels of the real game headless, as a varied player would,
// and watches the process's memory, the display tree and the stores stay flat.
//
//   coravelle_soak [--levels=N] [--seed=S] [--warmup=W] [--every=E] [--relaunch-every=R]
//                  [--keep-event-log] [gtest flags]
//
// The bot picks girls and boys on the choose-a-date screen, opens every character, plays meets,
// chats and dates with right and wrong replies (rectify steps included), and goes on through the
// end screens: next level, try again, another date, the switch of sex, now and then the share
// panel; and every so many levels it leaves the game and launches it again. Its choices come
// from one seeded generator, so a run with the same seed and level count plays the same game
// again.
//
// After the warm-up (by then every character, end screen and symbol has been made once and the
// caches are full) the figures must stay flat; see kHeapGrowthBound and the checks at the end.
#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifndef SOAK_UNDER_ASAN
#define SOAK_UNDER_ASAN 0
#endif

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "GameObj.hpp"
#include "main/Character.hpp"
#include "main/CharacterLayout.hpp"
#include "main/CharacterSelection.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "support/GameHarness.hpp"
#include "support/StageDriver.hpp"

#if SOAK_UNDER_ASAN
// The sanitizer's runtime counts the bytes its allocator hands out.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace coravelle {
namespace {

using test::GameHarness;
using test::tapObject;

struct SoakOptions {
  int levels = 10000;
  unsigned seed = 19;
  int warmup = 500;  // levels before the baseline is taken
  int every = 500;   // levels between samples
  // The harness's analytics service keeps every event it writes in memory as well as in its
  // file, for the tests to read (the game's own keeps none); the soak forgets them after each
  // level unless this is set, so that the growth of that record does not hide any other.
  bool keepEventLog = false;
  // The game is left and launched again at the first sample from each multiple of this many
  // levels on (0: never).
  int relaunchEvery = 2000;
};
SoakOptions gOptions;

// A leak of a hundred bytes a level shows as about a megabyte over ten thousand levels, so the
// heap in use may grow by at most this much after the warm-up. The allocator's own slack (a
// string or vector that happens to be longer at the last sample) stays far below it.
constexpr long kHeapGrowthBound = 1L << 20;
// The resident size moves with the allocator's arenas and pages the kernel has not taken back,
// so its bound is looser; it still catches a leak of a kilobyte a level.
constexpr long kRssGrowthBoundKb = 10 * 1024;
// The stores hold a fixed set of keys; the same keys rewritten change a file's size by at most a
// few digits.
constexpr long kStoreGrowthBound = 256;

// ---- Figures ----

struct Sample {
  int levels = 0;
  double seconds = 0;
  long rssKb = 0, hwmKb = 0;
  long heapBytes = 0;
  long displayObjects = 0;
  long storeBytes = 0;
  std::map<std::string, long> stores;
};

long statusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  return -1;
}

// The heap in use: the sanitizer's allocator counts it under the address sanitizer, the C
// library's otherwise.
long heapInUse() {
#if SOAK_UNDER_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<long>(mallinfo2().uordblks);
#endif
}

long countTree(const platform::DisplayObject& object) {
  long count = 1;
  if (const auto* container = dynamic_cast<const platform::Container*>(&object))
    for (const auto& child : container->children()) count += countTree(*child);
  return count;
}

// Every display object the game keeps alive: what lies on the stage and its overlay, and the
// screens the controller keeps for the next time (the two selection symbols, the in-game
// background, the instruction screen) even while they are off the stage.
long displayObjects(GameHarness& game) {
  long count = countTree(game.stage()) + countTree(game.stage().overlay());
  GameCore& core = game.core();
  for (const auto* kept : {core.femaleSelect.get(), core.maleSelect.get(), GameCore::_ingameBg.get(),
                           GameCore::_instScreen.get()})
    if (kept && !kept->stage()) count += countTree(*kept);
  return count;
}

Sample sample(GameHarness& game, int levels, double seconds) {
  Sample s;
  s.levels = levels;
  s.seconds = seconds;
  s.rssKb = statusKb("VmRSS");
  s.hwmKb = statusKb("VmHWM");
  s.heapBytes = heapInUse();
  s.displayObjects = displayObjects(game);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game.dataDir())) {
    if (!entry.is_regular_file()) continue;
    const long size = static_cast<long>(entry.file_size());
    s.stores[std::filesystem::relative(entry.path(), game.dataDir()).string()] = size;
    s.storeBytes += size;
  }
  return s;
}

// The analytics service's own log of every event sent, and the full one it moved aside: not
// one of the game's stores, reported on its own (the service keeps the two under 2 MiB).
constexpr const char* kAnalyticsLog = "data/analytics.jsonl";

long fileSize(const Sample& s, const std::string& file) {
  const auto found = s.stores.find(file);
  return found == s.stores.end() ? 0 : found->second;
}

long analyticsBytes(const Sample& s) {
  return fileSize(s, kAnalyticsLog) + fileSize(s, std::string(kAnalyticsLog) + ".1");
}

void print(const char* what, const Sample& s) {
  const long log = analyticsBytes(s);
  std::printf(
      "%-8s levels %6d  %7.1f s  VmRSS %7ld kB  VmHWM %7ld kB  heap %10ld B  display objects %5ld  "
      "stores %5ld B  analytics log %8ld B\n",
      what, s.levels, s.seconds, s.rssKb, s.hwmKb, s.heapBytes, s.displayObjects, s.storeBytes - log, log);
  std::fflush(stdout);
}

// ---- The bot ----

class Bot {
 public:
  Bot(GameHarness& game, unsigned seed)
      : game_(game),
        random_(seed),
        content_(DialogueContent::fromFile(
            (std::filesystem::path(CORAVELLE_RESOURCE_DIR) / DialogueContent::kRelativePath).string())) {}

  // Boot, the first save with a name and a sex, and on to the choose-a-date screen.
  void start() {
    game_.boot();
    game_.advance(4500);
    tap("playBtn");
    game_.type("name_mc/_nameBox", "Robin");
    tap(chance(0.5) ? "_femaleBtn" : "_maleBtn");
    tap("_startDatingBtn");
  }

  // The player leaves the game and launches it again: on the same data, straight back to the
  // choose-a-date screen.
  void relaunch() {
    game_.relaunch();
    game_.advance(4500);
    tap("playBtn");
    ++byAction_["relaunch"];
  }

  // One step of play from the screen on show; false once something went wrong (the reason is
  // then in failure()).
  bool step() {
    const std::string state = GameCore::AndroidStates;
    if (state == "SELECTION_SCR") return onSelection();
    if (state == "DESCRIPTION_SCR") return onDescription();
    if (state == "GAME_SCR") return onLevel();
    if (state == "LVL_SCR") return onLevelWon();
    if (state == "GAMEWIN_SCR") return onGameWon();
    if (state == "LOSE_SCR") return onLevelLost();
    return fail("the game is in the unexpected state '" + state + "'");
  }

  int levelsPlayed() const { return levels_; }
  // The level last played, as "boy 7 chat".
  const std::string& lastLevel() const { return current_; }
  const std::string& failure() const { return failure_; }
  // What was played, by character and by level and outcome.
  const std::map<std::string, int>& byCharacter() const { return byCharacter_; }
  const std::map<std::string, int>& byOutcome() const { return byOutcome_; }
  const std::map<std::string, int>& byAction() const { return byAction_; }
  std::string where() const {
    std::ostringstream out;
    out << "after " << levels_ << " levels (seed " << seed_ << "), playing " << current_;
    return out.str();
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // The object at a path on the screens the character laid into the selection (top first),
  // else wherever the harness finds it; null when there is none.
  std::shared_ptr<platform::DisplayObject> find(std::string_view path) {
    if (GameCore::instance() && game_.core()._charSel) {
      const auto& screens = game_.core()._charSel->children();
      for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (auto* screen = dynamic_cast<platform::Container*>(it->get()))
          if (auto found = screen->find(path)) return found;
    }
    return game_.exists(path) ? game_.find(path) : nullptr;
  }
  bool shown(std::string_view path) {
    auto object = find(path);
    for (const platform::DisplayObject* o = object.get(); o; o = o->parent())
      if (!o->visible()) return false;
    return object && object->stage();
  }
  void tap(std::string_view path) {
    auto object = find(path);
    if (!object) {
      fail("nothing at '" + std::string(path) + "' to tap");
      return;
    }
    tapObject(game_.stage(), *object, path);
    game_.settle();
    ++byAction_[std::string(path)];
    // An alert (no network for a link) waits for its button, as a player would tap it.
    while (game_.alerts().pending() > 0) {
      game_.alerts().answer(0);
      game_.settle();
      ++byAction_["alert answered"];
    }
  }
  bool fail(const std::string& why) {
    if (failure_.empty()) failure_ = why + ", " + where();
    return false;
  }
  bool ok() { return failure_.empty() && !::testing::Test::HasFatalFailure(); }

  bool onSelection() {
    // Now and then the switch of sex on the choose-a-date screen itself.
    if (chance(0.08)) {
      tap("flirtBtn");
      return ok();
    }
    const bool girls = GameObj::_gender == GameObj::_female;
    const int number = 1 + pick(girls ? 6 : 10);
    current_ = std::string(girls ? "girl " : "boy ") + std::to_string(number);
    tap("_CharSel/_" + std::string(girls ? "female" : "male") + std::to_string(number));
    return ok();
  }

  bool onDescription() {
    // The level buttons that are unlocked (frame 1); now and then back to the choice instead.
    std::vector<const char*> open;
    for (const char* button : {"_meetBtn", "_chatBtn", "_dateBtn"}) {
      auto clip = std::dynamic_pointer_cast<platform::Clip>(find(button));
      if (clip && shown(button) && clip->currentFrame() == 1) open.push_back(button);
    }
    if (open.empty()) return fail("a description screen with no level to start");
    if (chance(0.05)) {
      tap("_backBtn");
      return ok();
    }
    tap(open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))]);
    return ok();
  }

  // Plays the level on show to its end screen.
  bool onLevel() {
    GameCore& core = game_.core();
    if (GameCore::_instScreen && GameCore::_instScreen->parent() == core._charSel.get()) {
      tap("_welcomeTxt");  // the instruction screen before a meet
      return ok();
    }
    const auto& who = core._charSel ? core._charSel->currentCharacter() : nullptr;
    if (!who) return fail("a level with no character");
    const Character& c = *who;
    const int level = c._traceLevel;
    // How this player plays the level: most lines right, or many wrong.
    static constexpr double kRightChances[] = {1.0, 0.9, 0.8, 0.6, 0.3};
    const double right = kRightChances[pick(5)];
    const std::string name = std::string(c._charGender == "female" ? "girl " : "boy ") + c._charNumber;
    current_ = name + (level == 1 ? " meet" : level == 2 ? " chat" : " date");

    int idle = 0;
    for (int step = 0; GameCore::AndroidStates == "GAME_SCR"; ++step) {
      if (step > 2000 || idle > 1200)
        return fail("the level does not end (line " + std::to_string(c._traceQno) + ", " +
                    std::to_string(idle) + " idle frames)");
      if (game_.findPiece("_playerSpeechBubble")) {
        idle = 0;
        answer(c, chance(right));
      } else if (game_.findPiece("_playerRectfSB")) {
        idle = 0;
        game_.tapRectifyReply(1 + pick(2));
        ++byAction_["rectify"];
      } else if (game_.findPiece("_charSpeechBubble") && !game_.findPiece("_popUp")) {
        idle = 0;
        game_.tapCharacterBubble();
      } else {
        ++idle;
        game_.advance(1000.0 / 60);  // the end popup, or a piece on its way in
      }
      if (!ok()) return fail("a step of the level failed (line " + std::to_string(c._traceQno) + ")");
    }
    ++levels_;
    const std::string& end = GameCore::AndroidStates;
    ++byCharacter_[name];
    ++byOutcome_[std::string(level == 1   ? "meet "
                             : level == 2 ? "chat "
                                          : "date ") +
                 (end == "LOSE_SCR" ? "lost" : "won")];
    return true;
  }

  void answer(const Character& c, bool right) {
    const std::string correct = replacePlayerName(
        content_.field(c._charGender, c._charNumber, c._traceLevel, c._traceQno, "correctAnswer"),
        GameCore::_playerName);
    platform::TextField plain;
    plain.setHtmlText(correct);
    std::vector<int> wrong;
    int rightButton = 0;
    for (int b = 1; b <= 4; ++b) {
      auto field = std::dynamic_pointer_cast<platform::TextField>(
          game_.findPiece("_playerSpeechBubble/_speechBtn" + std::to_string(b) + "/_text"));
      if (!field) continue;
      if (field->text() == plain.text())
        rightButton = b;
      else
        wrong.push_back(b);
    }
    if (!rightButton) {
      fail("no reply reads the right answer '" + correct + "' (line " + std::to_string(c._traceQno) + ")");
      return;
    }
    if (wrong.empty()) right = true;
    const int button =
        right ? rightButton : wrong[static_cast<std::size_t>(pick(static_cast<int>(wrong.size())))];
    const std::string path = "_playerSpeechBubble/_speechBtn" + std::to_string(button);
    tapObject(game_.stage(), *game_.findPiece(path), path);
    game_.settle();
    ++byAction_[right ? "right reply" : "wrong reply"];
  }

  // Now and then the share panel opened and closed, or a link of the panel followed, before the
  // screen's own choice.
  void maybeShare() {
    if (chance(0.05)) {
      tap("pop_up1/btn_share");
      tap("pop_up2/close_btn");
    }
    if (chance(0.03)) tap(chance(0.5) ? "pop_up1/btn_moreGames" : "pop_up1/btn_rateUs");
  }

  bool onLevelWon() {
    maybeShare();
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.7)
      tap(shown("dateNow_btn") ? "dateNow_btn" : "chatNow_btn");  // the next level
    else if (roll < 0.85)
      tap("anotherDate_btn");
    else
      tap(shown("flirt_girls_btn") ? "flirt_girls_btn" : "flirt_boys_btn");
    return ok();
  }

  bool onGameWon() {
    maybeShare();
    if (chance(0.7))
      tap("anotherDate_btn");
    else
      tap(shown("flirt_girls_btn") ? "flirt_girls_btn" : "flirt_boys_btn");
    return ok();
  }

  bool onLevelLost() {
    maybeShare();
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.6)
      tap("btn_tryAgain");
    else if (roll < 0.85)
      tap("btn_anotherDate");
    else
      tap(shown("flirt_girls_btn") ? "flirt_girls_btn" : "flirt_boys_btn");
    return ok();
  }

  GameHarness& game_;
  unsigned seed_ = gOptions.seed;
  std::mt19937 random_;
  DialogueContent content_;
  int levels_ = 0;
  std::string current_ = "(nothing yet)";
  std::string failure_;
  std::map<std::string, int> byCharacter_, byOutcome_, byAction_;
};

void printCounts(const char* title, const std::map<std::string, int>& counts) {
  std::printf("%s:", title);
  for (const auto& [what, n] : counts) std::printf("  %s %d", what.c_str(), n);
  std::printf("\n");
}

TEST(Soak, ABotPlaysThousandsOfLevelsAndMemoryStaysFlat) {
  GameHarness game;
  Bot bot(game, gOptions.seed);
  const auto begun = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  };

  bot.start();
  ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "the game did not reach the choose-a-date screen";
  const Sample first = sample(game, 0, seconds());
  print("start", first);
  Sample baseline = first;
  std::vector<Sample> samples{first};
  // Each sample waits for the next bare choose-a-date screen after its level count, so that every
  // figure is taken on the same screen with no character open.
  int nextSample = std::min(gOptions.warmup, gOptions.levels);
  int stepsSinceDue = 0;
  int nextRelaunch = gOptions.relaunchEvery;
  for (bool done = false; !done;) {
    const int before = bot.levelsPlayed();
    ASSERT_TRUE(bot.step()) << bot.failure();
    if (bot.levelsPlayed() != before) {
      // The test's record of the events sent and the addresses opened would grow with every
      // level (the game itself keeps no such record; --keep-event-log keeps the test's).
      if (!gOptions.keepEventLog) game.host().analytics().clearEvents();
      game.opener().clear();
    }
    if (bot.levelsPlayed() < nextSample) continue;
    ASSERT_LT(++stepsSinceDue, 10000)
        << "the bot never came back to the choose-a-date screen, " << bot.where();
    const bool bare = GameCore::AndroidStates == "SELECTION_SCR" && game.core()._charSel &&
                      game.core()._charSel->numChildren() == 0;
    if (!bare) continue;
    stepsSinceDue = 0;
    const Sample s = sample(game, bot.levelsPlayed(), seconds());
    samples.push_back(s);
    done = nextSample >= gOptions.levels;
    if (nextSample == gOptions.warmup) {
      baseline = s;
      print("baseline", s);
    } else {
      print(done ? "end" : "sample", s);
    }
    nextSample = std::min(nextSample + gOptions.every, gOptions.levels);
    if (!done && gOptions.relaunchEvery > 0 && s.levels >= nextRelaunch) {
      bot.relaunch();
      ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "the relaunch failed, " << bot.where();
      ASSERT_EQ(GameCore::AndroidStates, "SELECTION_SCR")
          << "the relaunch did not reach the choice, " << bot.where();
      nextRelaunch += gOptions.relaunchEvery;
    }
  }

  const Sample& last = samples.back();
  printCounts("levels by character", bot.byCharacter());
  printCounts("levels by outcome", bot.byOutcome());
  printCounts("taps", bot.byAction());
  // The bare choose-a-date screen holds the same objects each time the game comes back to it
  // (both selection screens exist from the first switch of sex on).
  long largestTree = 0;
  for (const Sample& s : samples)
    if (s.levels > baseline.levels) largestTree = std::max(largestTree, s.displayObjects);
  std::printf("display objects on the choose-a-date screen: %ld at the baseline, at most %ld after\n",
              baseline.displayObjects, largestTree);
  std::printf("alerts raised (and answered): %zu\n", game.alerts().requests().size());
  for (const auto& [file, size] : last.stores)
    std::printf("file %s: %ld B at the start, %ld B at the baseline, %ld B at the end\n", file.c_str(),
                first.stores.count(file) ? first.stores.at(file) : 0L,
                baseline.stores.count(file) ? baseline.stores.at(file) : 0L, size);
  // What a store that changed after the warm-up holds at the end.
  for (const auto& [file, size] : last.stores) {
    if (file.starts_with(kAnalyticsLog) || fileSize(baseline, file) == size || size > 4096) continue;
    std::ifstream in(game.dataDir() / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string flat = text.str();
    for (char& ch : flat)
      if (ch == '\n') ch = ' ';
    std::printf("  %s now holds: %s\n", file.c_str(), flat.c_str());
  }
  const long logGrowth = analyticsBytes(last) - analyticsBytes(baseline);
  const long storeGrowth = last.storeBytes - baseline.storeBytes - logGrowth;
  std::printf(
      "growth after the warm-up over %d levels: VmRSS %+ld kB, heap %+ld B, stores %+ld B, "
      "analytics log %+ld B (%.0f B a level); %.1f s in all\n",
      last.levels - baseline.levels, last.rssKb - baseline.rssKb, last.heapBytes - baseline.heapBytes,
      storeGrowth, logGrowth, static_cast<double>(logGrowth) / std::max(1, last.levels - baseline.levels),
      last.seconds);

  if (last.levels <= gOptions.warmup) return;  // too short a run to judge growth
  EXPECT_EQ(bot.byCharacter().size(), 16u) << "not every character was played";
  EXPECT_LE(last.heapBytes - baseline.heapBytes, kHeapGrowthBound) << "the heap in use grows";
  // The address sanitizer keeps freed memory in quarantine (a quarter of a gigabyte), so the
  // resident size grows under it until the quarantine is full; the heap figure still holds.
  if (!SOAK_UNDER_ASAN) {
    EXPECT_LE(last.rssKb - baseline.rssKb, kRssGrowthBoundKb) << "the resident size grows";
  }
  EXPECT_LE(largestTree, baseline.displayObjects) << "the display tree grows";
  EXPECT_LE(storeGrowth, kStoreGrowthBound) << "the stores grow";
  EXPECT_LE(analyticsBytes(last), static_cast<long>(2 * platform::LocalAnalytics::kMaxFileBytes))
      << "the analytics log is not bounded";
}

}  // namespace
}  // namespace coravelle

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* flag) -> const char* {
      const std::string prefix = std::string(flag) + "=";
      return arg.rfind(prefix, 0) == 0 ? argv[i] + prefix.size() : nullptr;
    };
    if (const char* v = value("--levels"))
      coravelle::gOptions.levels = std::atoi(v);
    else if (const char* v = value("--seed"))
      coravelle::gOptions.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
    else if (const char* v = value("--warmup"))
      coravelle::gOptions.warmup = std::atoi(v);
    else if (const char* v = value("--every"))
      coravelle::gOptions.every = std::atoi(v);
    else if (const char* v = value("--relaunch-every"))
      coravelle::gOptions.relaunchEvery = std::atoi(v);
    else if (arg == "--keep-event-log")
      coravelle::gOptions.keepEventLog = true;
    else {
      std::fprintf(stderr, "coravelle_soak: unknown argument '%s'\n", argv[i]);
      return 2;
    }
  }
  if (coravelle::gOptions.every <= 0) coravelle::gOptions.every = 500;
  return RUN_ALL_TESTS();
}
