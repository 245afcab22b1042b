#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/display/FrameTransform.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TimelineLayer.hpp"
#include "platform/text/TextFormat.hpp"

namespace platform::symbols {

// A text layer's field as the manifest describes it.
struct TextDef {
  TextFormat format;
  bool wrap = false;
  bool multiline = false;
  TextAutoSize autoSize = TextAutoSize::None;
  bool html = false;
  bool input = false;
  std::string restrict;
  std::size_t maxChars = 0;
  bool selectable = true;
  std::string text;
};

// One layer of a symbol, read from its manifest but not yet checked against the library.
struct LayerDef {
  enum class Kind { Art, Symbol, Text, Empty };
  Kind kind = Kind::Empty;
  std::size_t index = 0;  // position in the symbol's layer list, for messages
  std::string name;
  std::string art;        // Art: file relative to the symbols folder
  std::string elementId;  // Art: optional element of the file
  std::string symbol;     // Symbol: the nested class name
  TextDef text;           // Text
  std::optional<double> width, height;
  int firstFrame = 1;
  int lastFrame = 0;  // 0: the symbol's last frame
  FrameTransform placement;
  bool visible = true;
  std::optional<bool> tapEnabled;
  std::vector<Keyframe> keys;

  std::string describe() const;  // "layer 2 'playBtn'"
};

// A symbol read from a manifest.
struct SymbolDef {
  std::string name;
  std::string file;  // the manifest, as library.json names it
  int frames = 1;
  std::map<std::string, int, std::less<>> labels;
  std::set<int> stops;
  bool button = false;
  bool play = false;
  bool loop = true;
  std::optional<std::string> sound;
  std::optional<double> width, height;
  std::vector<LayerDef> layers;
};

}  // namespace platform::symbols
