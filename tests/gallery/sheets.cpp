// Contact sheets: many pictures side by side in one PNG, so the cast, the status marks and the
// scenes can be judged together; and the levels composed as the game composes them (the scene,
// the conversation picture added at (0, 0), the heart row and a bubble).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "Gallery.hpp"
#include "platform/display/TextField.hpp"
#include "platform/gfx/PngFile.hpp"

namespace fs = std::filesystem;
using namespace platform;

namespace gallery {
namespace {

// One picture of a sheet: what to draw and how (a whole screen, or a region of it fitted in).
struct Cell {
  std::shared_ptr<DisplayObject> object;
  std::optional<Rect> region;  // none: the whole 1280x800 screen
};

struct Sheet {
  std::string name;
  int columns = 4;
  int cellWidth = 320;
  int cellHeight = 200;
  std::vector<Cell> cells;
};

constexpr int kGap = 8;
constexpr std::uint8_t kBackdrop[3] = {0x2b, 0x13, 0x31};  // night plum

void paste(PixelImage& sheet, const PixelImage& cell, int left, int top) {
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      const std::uint8_t* from = &cell.rgba[(static_cast<std::size_t>(y) * cell.width + x) * 4];
      std::uint8_t* to = &sheet.rgba[(static_cast<std::size_t>(top + y) * sheet.width + left + x) * 4];
      const int a = from[3];
      for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>((from[c] * a + to[c] * (255 - a)) / 255);
      to[3] = 255;
    }
  }
}

void writeSheet(Canvases& canvases, const Sheet& sheet, const fs::path& outDir) {
  const int columns = std::min<int>(sheet.columns, static_cast<int>(sheet.cells.size()));
  const int rows = (static_cast<int>(sheet.cells.size()) + columns - 1) / columns;
  PixelImage out;
  out.width = kGap + columns * (sheet.cellWidth + kGap);
  out.height = kGap + rows * (sheet.cellHeight + kGap);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
    out.rgba[i] = kBackdrop[0];
    out.rgba[i + 1] = kBackdrop[1];
    out.rgba[i + 2] = kBackdrop[2];
    out.rgba[i + 3] = 255;
  }
  for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
    const Cell& cell = sheet.cells[i];
    const PixelImage picture =
        drawObject(canvases, cell.object, cell.region, sheet.cellWidth, sheet.cellHeight, 1e9);
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    paste(out, picture, kGap + column * (sheet.cellWidth + kGap), kGap + row * (sheet.cellHeight + kGap));
  }
  writePng(out, (outDir / (sheet.name + ".png")).string());
}

// The symbol at a frame, its samples filled and its scene at its frame.
std::shared_ptr<Clip> make(const SymbolLibrary& library, const std::string& symbol, int frame = 1) {
  std::shared_ptr<Clip> clip = library.create(symbol);
  clip->gotoAndStop(frame);
  showSceneAtFrame(*clip);
  fillSamples(*clip);
  return clip;
}

std::shared_ptr<Clip> child(const Clip& parent, const std::string& name) {
  auto found = std::dynamic_pointer_cast<Clip>(parent.childByName(name));
  if (!found) throw std::runtime_error(parent.name() + ": no child clip " + name);
  return found;
}

// What the cast plays on, by image index: the meet scene, the date scene and, for the six chat
// characters, the chat backdrop and the icon.
struct Role {
  int meetScene;
  int dateScene;
  int chatBackdrop = 0;
  int chatIcon = 0;
};
const Role kRoles[17] = {
    {},
    {1, 18},
    {2, 18},
    {3, 18},
    {4, 18},
    {5, 18},
    {6, 17, 2, 1},
    {1, 18},
    {2, 18},
    {3, 18},
    {10, 18},
    {5, 18},
    {7, 12, 1, 2},
    {8, 13, 1, 3},
    {9, 14, 1, 4},
    {4, 15, 1, 5},
    {11, 16, 1, 6},
};

// The character bubble's text centred on its background, as the line flow does.
void centreText(Clip& bubble) {
  const auto text = std::dynamic_pointer_cast<TextField>(bubble.childByName("_text"));
  const auto background = bubble.childByName("speech_bg");
  if (!text || !background) return;
  const Rect box = background->boundsIn(&bubble);
  text->setY(box.y + box.height / 2 - text->height() / 2);
}

// A meet or a date as the level shows it: the in-game background at the scene, the
// conversation picture at the image index added at (0, 0) with the expression, the heart row,
// and the character's bubble or the replies.
std::shared_ptr<Clip> level(const SymbolLibrary& library, int scene, int imageIndex, int expression,
                            const std::string& hearts, bool replies, int answered) {
  auto root = std::make_shared<Clip>();
  root->addChild(make(library, "IngameBg", scene));
  auto picture = make(library, "Characters_Full", imageIndex);
  picture->setTapChildren(false);
  child(*picture, "mc")->gotoAndStop(expression);
  root->addChild(picture);
  auto row = make(library, hearts);
  for (int h = 1; h <= answered; ++h)
    child(*row, "_heart" + std::to_string(h))->gotoAndStop(h == answered && expression == 3 ? 3 : 2);
  root->addChild(row);
  if (replies) {
    root->addChild(make(library, "SpeechBubbleBg"));
  } else {
    auto bubble = make(library, "CharSpeechBubble");
    centreText(*bubble);
    root->addChild(bubble);
  }
  return root;
}

std::shared_ptr<Clip> chat(const SymbolLibrary& library, int backdrop, int icon, bool replies) {
  auto root = std::make_shared<Clip>();
  auto background = make(library, "ChatBackground", backdrop);
  auto window = make(library, "CharChatWindow");
  child(*window, "_charIcon")->gotoAndStop(icon);
  centreText(*window);
  background->addChild(make(library, "ChatLifeTracker"));
  background->addChild(window);
  if (replies) background->addChild(make(library, "PlayerChatBubble"));
  root->addChild(background);
  return root;
}

// A region around an object's bounds with a margin.
Rect around(const DisplayObject& object, double margin = 0.08) {
  const Rect b = object.localBounds();
  return {b.x - b.width * margin, b.y - b.height * margin, b.width * (1 + 2 * margin),
          b.height * (1 + 2 * margin)};
}

// The head and shoulders of the conversation picture.
Rect head(const DisplayObject& picture) {
  const Rect b = picture.localBounds();
  return {b.x + b.width * 0.16, b.y + b.height * 0.04, b.width * 0.68, b.height * 0.5};
}

}  // namespace

int drawSheets(Canvases& canvases, const fs::path& outDir) {
  const SymbolLibrary& library = canvases.library();
  std::vector<Sheet> sheets;
  int pictures = 0;

  // Every selection button at each status mark, and the two selection screens at each.
  for (int status = 1; status <= 4; ++status) {
    Sheet sheet{"sheet-buttons-status" + std::to_string(status), 8, 244, 302, {}};
    for (int n = 1; n <= 16; ++n) {
      auto button = make(library, "CharacterButton", n);
      child(*button, "_sInfo")->gotoAndStop(status);
      const Rect region = around(*button, 0.02);
      sheet.cells.push_back({button, region});
    }
    sheets.push_back(sheet);
    Sheet screens{"sheet-select-status" + std::to_string(status), 2, 960, 600, {}};
    for (const auto& [symbol, prefix, count, first] :
         std::vector<std::tuple<std::string, std::string, int, int>>{{"FemaleSelect", "_female", 6, 1},
                                                                     {"MaleSelect", "_male", 10, 7}}) {
      auto select = make(library, symbol);
      auto grid = child(*select, "_CharSel");
      for (int i = 1; i <= count; ++i) {
        auto button = child(*grid, prefix + std::to_string(i));
        button->gotoAndStop(first + i - 1);
        child(*button, "_sInfo")->gotoAndStop(status);
      }
      screens.cells.push_back({select, std::nullopt});
    }
    sheets.push_back(screens);
  }

  // The screens of the sixteen characters.
  for (const std::string& symbol : {std::string("CharacterDescription"), std::string("Instruction")}) {
    Sheet sheet{"sheet-" + symbol, 4, 480, 300, {}};
    for (int n = 1; n <= 16; ++n) sheet.cells.push_back({make(library, symbol, n), std::nullopt});
    sheets.push_back(sheet);
  }

  // The cast at every expression: head and shoulders, each character neutral, pleased, put off.
  Sheet faces{"sheet-expressions", 12, 200, 200, {}};
  for (int n = 1; n <= 16; ++n) {
    for (int k = 1; k <= 3; ++k) {
      auto picture = make(library, "Characters_Full", n);
      child(*picture, "mc")->gotoAndStop(k);
      const Rect region = head(*picture);
      faces.cells.push_back({picture, region});
    }
  }
  sheets.push_back(faces);
  Sheet bodies{"sheet-characters", 8, 260, 350, {}};
  for (int n = 1; n <= 16; ++n) {
    auto picture = make(library, "Characters_Full", n);
    const Rect region = around(*picture, 0.0);
    bodies.cells.push_back({picture, region});
  }
  sheets.push_back(bodies);

  // The places: the eighteen scenes and the two chat backdrops as the backgrounds show them, and
  // the pause menu over each.
  Sheet places{"sheet-scenes", 5, 384, 240, {}};
  for (int s = 1; s <= 18; ++s) places.cells.push_back({make(library, "IngameBg", s), std::nullopt});
  for (int c = 1; c <= 2; ++c) places.cells.push_back({make(library, "ChatBackground", c), std::nullopt});
  sheets.push_back(places);
  Sheet pause{"sheet-pause", 5, 384, 240, {}};
  for (int f = 1; f <= 19; ++f) pause.cells.push_back({make(library, "PauseMenu", f), std::nullopt});
  sheets.push_back(pause);

  // Every level of every character as the game composes it, one picture each, and their sheets:
  // the meet with the character speaking, the date with the replies up and the chat.
  Sheet meets{"sheet-meets", 4, 480, 300, {}};
  Sheet dates{"sheet-dates", 4, 480, 300, {}};
  Sheet chats{"sheet-chats", 3, 480, 300, {}};
  for (int n = 1; n <= 16; ++n) {
    const Role& role = kRoles[n];
    auto meet = level(library, role.meetScene, n, 2, "MeetLifeTracker", false, 2);
    writePng(drawObject(canvases, meet, std::nullopt, 1280, 800, 1),
             (outDir / ("Meet-" + std::to_string(n) + ".png")).string());
    meets.cells.push_back({meet, std::nullopt});
    auto date = level(library, role.dateScene, n, 3, "DateLifeTracker", true, 4);
    writePng(drawObject(canvases, date, std::nullopt, 1280, 800, 1),
             (outDir / ("Date-" + std::to_string(n) + ".png")).string());
    dates.cells.push_back({date, std::nullopt});
    pictures += 2;
    if (role.chatIcon > 0) {
      auto talk = chat(library, role.chatBackdrop, role.chatIcon, n % 2 == 0);
      writePng(drawObject(canvases, talk, std::nullopt, 1280, 800, 1),
               (outDir / ("Chat-" + std::to_string(role.chatIcon) + ".png")).string());
      chats.cells.push_back({talk, std::nullopt});
      ++pictures;
    }
  }
  sheets.push_back(meets);
  sheets.push_back(dates);
  sheets.push_back(chats);

  for (const Sheet& sheet : sheets) {
    writeSheet(canvases, sheet, outDir);
    ++pictures;
  }
  return pictures;
}

}  // namespace gallery
