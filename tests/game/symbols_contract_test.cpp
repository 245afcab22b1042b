// The symbols the game code builds by class name, with the children it finds by instance
// name, their frame counts and the labels it goes to. One table for the whole library; a
// missing child fails with the symbol, the frame and the child's path.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace fs = std::filesystem;
using platform::Clip;
using platform::Container;
using platform::DisplayObject;
using platform::SymbolLibrary;
using platform::TextField;

namespace {

enum class Kind {
  Any,     // whatever display object
  Clip,    // a clip (its frame count checked when given)
  Button,  // a clip in button mode: a tap anywhere on it reports the clip
  Text,    // a text field the game fills
  Input,   // a text field the player types into
};

struct Child {
  std::string path;  // instance names from the symbol down, "name_mc/_nameBox"
  Kind kind = Kind::Any;
  int frames = 0;   // frame count of a clip child; 0: not checked
  int onFrame = 1;  // the symbol's frame on which the child is looked for
};

struct SymbolRow {
  std::string symbol;
  int frames = 1;
  std::vector<Child> children{};
  std::map<std::string, int> labels{};
};

const Kind B = Kind::Button;

// Character buttons of the choose-a-date screens: frames 1..16 by image index, each with the
// four-frame status mark.
std::vector<Child> characterButtons(const std::string& prefix, int count) {
  std::vector<Child> out;
  for (int i = 1; i <= count; ++i) {
    const std::string button = "_CharSel/" + prefix + std::to_string(i);
    out.push_back({button, Kind::Button, 16});
    out.push_back({button + "/_sInfo", Kind::Clip, 4});
  }
  return out;
}

// A child that every frame of a symbol holds, looked for on each of them.
std::vector<Child> onEveryFrame(const std::string& path, Kind kind, int childFrames, int symbolFrames) {
  std::vector<Child> out;
  for (int frame = 1; frame <= symbolFrames; ++frame) out.push_back({path, kind, childFrames, frame});
  return out;
}

std::vector<Child> withCommon(std::vector<Child> children, const std::vector<Child>& more) {
  children.insert(children.end(), more.begin(), more.end());
  return children;
}

// The link panel and the share panel that every end screen holds.
const std::vector<Child> endScreenPanels = {
    {"pop_up1", Kind::Clip},   {"pop_up1/btn_share", B}, {"pop_up1/btn_moreGames", B},
    {"pop_up1/btn_rateUs", B}, {"pop_up1/ach_btn", B},   {"pop_up1/btn_feed", B},
    {"pop_up2", Kind::Clip},   {"pop_up2/fb_share", B},  {"pop_up2/twitter_share", B},
    {"pop_up2/mail_share", B}, {"pop_up2/close_btn", B}};

const std::vector<SymbolRow>& contract() {
  static const std::vector<SymbolRow> rows = {
      // Start-up, intro and name-and-sex screens
      {"Preloader", 108, {}},
      {"IntroScreen", 1, {{"playBtn", B}, {"sign_btn", B, 2}, {"sound_btn", B, 2}}},
      {"GenderSelect",
       1,
       {{"name_mc", Kind::Clip},
        {"name_mc/_nameBox", Kind::Input},
        {"_maleBtn", B, 2},
        {"_femaleBtn", B, 2},
        {"pleaseName_mc", Kind::Clip},
        {"pleaseGender_mc", Kind::Clip},
        {"_startDatingBtn", B}}},
      // Choose-a-date screens
      {"FemaleSelect", 1,
       withCommon(characterButtons("_female", 6),
                  {{"_CharSel", Kind::Clip}, {"flirtBtn", B}, {"option_btn", B}})},
      {"MaleSelect", 1,
       withCommon(characterButtons("_male", 10),
                  {{"_CharSel", Kind::Clip}, {"flirtBtn", B}, {"option_btn", B}})},
      // A character's screens and the backgrounds its levels play on
      {"CharacterDescription",
       16,
       {{"_backBtn", B}, {"_meetBtn", B, 2}, {"_chatBtn", B, 2}, {"_dateBtn", B, 2}, {"_dateBtn", B, 2, 16}}},
      {"Instruction", 16, {{"_welcomeTxt", Kind::Text}, {"_welcomeTxt", Kind::Text, 0, 16}}},
      {"IngameBg", 18, {{"scene", Kind::Clip, 18}}},
      {"ChatBackground", 2, {{"scene", Kind::Clip, 2}}},
      // The cast: a selection button per image index with its status mark (1 none, 2 a lost
      // level, 3 a boy's date won, 4 a girl's), and the conversation picture, whose expression
      // is 1 neutral, 2 pleased, 3 put off.
      {"CharacterButton", 16, onEveryFrame("_sInfo", Kind::Clip, 4, 16)},
      {"Characters_Full", 16, onEveryFrame("mc", Kind::Clip, 3, 16)},
      // Pause menu, options overlay, VIP sign-up, push badge
      {"PauseButton", 1, {}},
      {"PauseMenu",
       19,
       {{"sound_btn", B, 2},
        {"replay_btn", B},
        {"resume_btn", B},
        {"flirt_girls_btn", B},
        {"flirt_boys_btn", B},
        {"anotherDate_btn", B}}},
      {"OptionScreen",
       1,
       {{"sign_btn", B, 2},
        {"snd_btn", B, 2},
        {"ach_btn", B},
        {"mg_btn", B},
        {"vip_btn", B},
        {"rateus_btn", B},
        {"back_btn", B}}},
      {"VolumeControl", 2, {}},
      {"FeedBackPopup",
       2,
       {{"emailTxt", Kind::Input}, {"submitBtn", B, 2}, {"laterBtn", B}, {"cool_btn", B, 0, 2}}},
      {"pushNotificationView",
       2,
       {{"bg", Kind::Clip}, {"badgeId", Kind::Text}, {"badgeId", Kind::Text, 0, 2}},
       {{"show", 2}, {"hide", 1}}},

      // Level pieces and end screens
      // Heart rows: frame 1 not answered, 2 right, 3 wrong.
      {"MeetLifeTracker",
       1,
       {{"_heart1", Kind::Clip, 3},
        {"_heart2", Kind::Clip, 3},
        {"_heart3", Kind::Clip, 3},
        {"_heart4", Kind::Clip, 3},
        {"_heart5", Kind::Clip, 3}}},
      {"ChatLifeTracker",
       1,
       {{"_heart1", Kind::Clip, 3},
        {"_heart2", Kind::Clip, 3},
        {"_heart3", Kind::Clip, 3},
        {"_heart4", Kind::Clip, 3},
        {"_heart5", Kind::Clip, 3},
        {"_heart6", Kind::Clip, 3},
        {"_heart7", Kind::Clip, 3}}},
      {"DateLifeTracker",
       1,
       {{"_heart1", Kind::Clip, 3},
        {"_heart2", Kind::Clip, 3},
        {"_heart3", Kind::Clip, 3},
        {"_heart4", Kind::Clip, 3},
        {"_heart5", Kind::Clip, 3},
        {"_heart6", Kind::Clip, 3},
        {"_heart7", Kind::Clip, 3},
        {"_heart8", Kind::Clip, 3},
        {"_heart9", Kind::Clip, 3},
        {"_heart10", Kind::Clip, 3}}},
      // The character's bubbles; the chat window's icon has a frame per chat character.
      {"CharSpeechBubble", 1, {{"_text", Kind::Text}, {"speech_bg", Kind::Clip}, {"_nxtBtn", B}}},
      {"CharChatWindow", 1, {{"_text", Kind::Text}, {"speech_bg", Kind::Clip}, {"_charIcon", Kind::Clip, 6}}},
      // The player's replies and the rectify step.
      {"SpeechBubbleBg",
       1,
       {{"_speechBtn1", B},
        {"_speechBtn1/_text", Kind::Text},
        {"_speechBtn2", B},
        {"_speechBtn2/_text", Kind::Text},
        {"_speechBtn3", B},
        {"_speechBtn3/_text", Kind::Text},
        {"_speechBtn4", B},
        {"_speechBtn4/_text", Kind::Text}}},
      {"PlayerChatBubble",
       1,
       {{"_speechBtn1", B},
        {"_speechBtn1/_text", Kind::Text},
        {"_speechBtn2", B},
        {"_speechBtn2/_text", Kind::Text},
        {"_speechBtn3", B},
        {"_speechBtn3/_text", Kind::Text},
        {"_speechBtn4", B},
        {"_speechBtn4/_text", Kind::Text}}},
      {"PlayerRectfSpeechBubble",
       1,
       {{"_speechBtn1", B},
        {"_speechBtn1/_text", Kind::Text},
        {"_speechBtn2", B},
        {"_speechBtn2/_text", Kind::Text}}},
      {"PlayerChatRect",
       1,
       {{"_speechBtn1", B},
        {"_speechBtn1/_text", Kind::Text},
        {"_speechBtn2", B},
        {"_speechBtn2/_text", Kind::Text}}},
      // End popups: 1.5 s at 24 frames a second, played once.
      {"Winpopup", 36, {}},
      {"LosePopup", 36, {}},
      // End screens with their link and share panels.
      {"WinScreen", 1,
       withCommon({{"stickerLoader", Kind::Clip},
                   {"win_text", Kind::Text},
                   {"flirt_girls_btn", B},
                   {"flirt_boys_btn", B},
                   {"anotherDate_btn", B},
                   {"dateNow_btn", B},
                   {"chatNow_btn", B}},
                  endScreenPanels)},
      {"GameWinScreen", 1,
       withCommon({{"stickerLoader", Kind::Clip},
                   {"win_text", Kind::Text},
                   {"flirt_girls_btn", B},
                   {"flirt_boys_btn", B},
                   {"anotherDate_btn", B}},
                  endScreenPanels)},
      {"LevelLoseScreen", 1,
       withCommon({{"stickerLoader", Kind::Clip},
                   {"lose_text", Kind::Text},
                   {"flirt_girls_btn", B},
                   {"flirt_boys_btn", B},
                   {"btn_anotherDate", B},
                   {"btn_tryAgain", B}},
                  endScreenPanels)},
  };
  return rows;
}

fs::path symbolsDir() {
  return fs::path(CORAVELLE_RESOURCE_DIR) / "symbols";
}

class SymbolContract : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = std::make_unique<SymbolLibrary>(SymbolLibrary::load(symbolsDir(), {}));
  }
  static void TearDownTestSuite() { library_.reset(); }
  static const SymbolLibrary& library() { return *library_; }

  // The object at the path, or null; `missing` names the first name that was not found.
  static std::shared_ptr<DisplayObject> find(const std::shared_ptr<Clip>& root, const std::string& path,
                                             std::string& missing) {
    std::shared_ptr<DisplayObject> at = root;
    std::stringstream parts(path);
    std::string name;
    std::string walked;
    while (std::getline(parts, name, '/')) {
      walked += (walked.empty() ? "" : "/") + name;
      auto container = std::dynamic_pointer_cast<Container>(at);
      at = container ? container->childByName(name) : nullptr;
      if (!at) {
        missing = walked;
        return nullptr;
      }
    }
    return at;
  }

 private:
  static inline std::unique_ptr<SymbolLibrary> library_;
};

TEST_F(SymbolContract, EverySymbolHasItsFramesLabelsAndChildren) {
  for (const SymbolRow& row : contract()) {
    SCOPED_TRACE(row.symbol);
    ASSERT_TRUE(library().hasSymbol(row.symbol)) << "no symbol " << row.symbol;
    const std::shared_ptr<Clip> clip = library().create(row.symbol);
    EXPECT_EQ(clip->totalFrames(), row.frames) << row.symbol << " frames";
    for (const auto& [label, frame] : row.labels) {
      ASSERT_TRUE(clip->hasLabel(label)) << row.symbol << " has no label \"" << label << "\"";
      EXPECT_EQ(clip->frameOfLabel(label), frame) << row.symbol << " label \"" << label << "\"";
    }
    for (const Child& child : row.children) {
      clip->gotoAndStop(child.onFrame);
      std::string missing;
      const auto object = find(clip, child.path, missing);
      if (!object) {
        ADD_FAILURE() << row.symbol << " frame " << child.onFrame << ": no child " << missing
                      << (missing == child.path ? "" : " (of " + child.path + ")");
        continue;
      }
      const auto asClip = std::dynamic_pointer_cast<Clip>(object);
      const auto asText = std::dynamic_pointer_cast<TextField>(object);
      switch (child.kind) {
        case Kind::Any:
          break;
        case Kind::Clip:
          EXPECT_TRUE(asClip) << row.symbol << "/" << child.path << " is not a clip";
          break;
        case Kind::Button:
          EXPECT_TRUE(asClip && asClip->buttonMode())
              << row.symbol << "/" << child.path << " is not a button";
          break;
        case Kind::Text:
          EXPECT_TRUE(asText && !asText->isInput())
              << row.symbol << "/" << child.path << " is not a text field";
          break;
        case Kind::Input:
          EXPECT_TRUE(asText && asText->isInput())
              << row.symbol << "/" << child.path << " is not an input field";
          break;
      }
      if (child.frames > 0 && asClip) {
        EXPECT_EQ(asClip->totalFrames(), child.frames) << row.symbol << "/" << child.path << " frames";
      }
    }
  }
}

// The game wires a screen's buttons once, on its first frame; a child that the screen's frames
// drive must stay the same instance on every frame, or its listeners would be lost.
TEST_F(SymbolContract, DrivenChildrenAreOneInstanceOnEveryFrame) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
      {"PauseMenu",
       {"sound_btn", "replay_btn", "resume_btn", "flirt_girls_btn", "flirt_boys_btn", "anotherDate_btn"}},
      {"CharacterDescription", {"_backBtn", "_meetBtn", "_chatBtn", "_dateBtn"}},
      {"Instruction", {"_welcomeTxt"}},
      {"CharacterButton", {"_sInfo"}},
      {"IngameBg", {"scene"}},
      {"ChatBackground", {"scene"}},
      {"pushNotificationView", {"bg", "badgeId"}},
  };
  for (const auto& [symbol, names] : rows) {
    SCOPED_TRACE(symbol);
    const std::shared_ptr<Clip> clip = library().create(symbol);
    for (const std::string& name : names) {
      clip->gotoAndStop(1);
      const auto first = clip->childByName(name);
      ASSERT_TRUE(first) << symbol << ": no child " << name;
      for (int frame = 2; frame <= clip->totalFrames(); ++frame) {
        clip->gotoAndStop(frame);
        EXPECT_EQ(clip->childByName(name), first)
            << symbol << "/" << name << " is another instance on frame " << frame;
      }
    }
  }
}

// The level keeps its pieces above the background's first child and strips everything else off
// at its end, so each background is exactly one scene clip whose frames are the scenes.
TEST_F(SymbolContract, BackgroundsHoldOnlyTheirSceneClip) {
  const std::vector<std::pair<std::string, int>> rows = {{"IngameBg", 18}, {"ChatBackground", 2}};
  for (const auto& [symbol, scenes] : rows) {
    SCOPED_TRACE(symbol);
    const std::shared_ptr<Clip> clip = library().create(symbol);
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
      clip->gotoAndStop(frame);
      ASSERT_EQ(clip->numChildren(), 1u) << symbol << " frame " << frame;
      const auto scene = std::dynamic_pointer_cast<Clip>(clip->childAt(0));
      ASSERT_TRUE(scene) << symbol << ": its first child is not a clip";
      EXPECT_EQ(scene->totalFrames(), scenes);
    }
  }
}

// The level adds the conversation picture to its background at (0, 0), so the picture carries
// its own place: left of the bubbles (which start at x 600), below the heart row, and down past
// the backgrounds' bottom edge (900), so no cut-off foot shows in a tall window.
TEST_F(SymbolContract, ConversationPictureStandsLeftOfTheBubbles) {
  const std::shared_ptr<Clip> picture = library().create("Characters_Full");
  const double heartsBottom = library().create("DateLifeTracker")->localBounds().bottom();
  for (int frame = 1; frame <= picture->totalFrames(); ++frame) {
    picture->gotoAndStop(frame);
    const platform::Rect bounds = picture->localBounds();
    EXPECT_LE(bounds.right(), 600) << "frame " << frame << " reaches into the bubbles";
    EXPECT_GE(bounds.y, heartsBottom) << "frame " << frame << " reaches up into the heart row";
    EXPECT_GE(bounds.bottom(), 900) << "frame " << frame << " ends above the backgrounds' bottom";
  }
}

TEST_F(SymbolContract, TextFieldsTakeWhatTheGameGivesThem) {
  struct Row {
    std::string symbol, path;
    bool wrap;
    platform::TextAutoSize autoSize;
    std::string restrict;  // input fields only
  };
  const std::vector<Row> rows = {
      {"GenderSelect", "name_mc/_nameBox", false, platform::TextAutoSize::None, "A-Za-z "},
      {"FeedBackPopup", "emailTxt", false, platform::TextAutoSize::None, "a-z 0-9 ._@"},
      {"Instruction", "_welcomeTxt", true, platform::TextAutoSize::Center, ""},
      {"pushNotificationView", "badgeId", false, platform::TextAutoSize::Center, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.symbol + "/" + row.path);
    const std::shared_ptr<Clip> clip = library().create(row.symbol);
    std::string missing;
    const auto field = std::dynamic_pointer_cast<TextField>(find(clip, row.path, missing));
    ASSERT_TRUE(field) << "no text field " << row.path;
    EXPECT_EQ(field->wordWrap(), row.wrap);
    EXPECT_EQ(field->autoSize(), row.autoSize);
    if (field->isInput()) {
      EXPECT_EQ(field->restrict(), row.restrict);
      EXPECT_GT(field->maxChars(), 0u) << "an input field needs a longest text";
    }
  }
}

// The preloader shows for 4.5 s and its timeline plays once over that time.
TEST_F(SymbolContract, PreloaderPlaysOnceOverItsTime) {
  const auto timeline = library().timeline("Preloader");
  EXPECT_TRUE(timeline->autoPlay);
  EXPECT_EQ(timeline->totalFrames, static_cast<int>(std::lround(4.5 * library().fps())));
  const std::shared_ptr<Clip> clip = library().create("Preloader");
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_FALSE(clip->looping());
}

}  // namespace
