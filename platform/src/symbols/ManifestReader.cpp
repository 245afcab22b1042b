/*
 * Turns the JSON text of one manifest into a list of SymbolDef values, stopping with an exception
 * at the first thing that does not fit. Control goes down the nesting of the data: the manifest,
 * then a symbol, its layers, and a layer's text or keyframes. On the way a Where value collects
 * the place being read, so that a message can name it. Small typed readers return an empty
 * optional for a missing field, which leaves the choice of default to the caller. The frame count
 * of a symbol is read before its labels, stops and layers, because their frame numbers are checked
 * against it.
 */
#include "ManifestReader.hpp"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "JsonFile.hpp"
#include "platform/symbols/SymbolError.hpp"
#include "platform/value/Value.hpp"

namespace platform::symbols {

namespace {

// Where in a manifest a field is read: for messages.
struct Where {
  // Held by reference, and copies made by inside() refer to the same string, so the file name must
  // outlive them. Here it is the argument of readManifest, which lasts for the whole read.
  const std::string& file;
  std::string symbol;
  std::string part;  // "layer 2 'playBtn'", "its text", ... or empty

  // Throws instead of returning, so code after a failed check can rely on the value having passed
  // it.
  [[noreturn]] void fail(const std::string& what) const {
    throw SymbolError(file, symbol, part.empty() ? what : part + ": " + what);
  }
  // Builds the place one step further in and leaves this one as it was. Inside part "layer 2
  // 'playBtn'", the sub-part "key 3" gives "layer 2 'playBtn', key 3"; at symbol level, where part
  // is empty, the sub-part stands alone.
  Where inside(const std::string& sub) const {
    return {file, symbol, part.empty() ? sub : part + ", " + sub};
  }
};

std::string typeOf(const Value& v) {
  return std::string(Value::typeName(v.type()));
}

// Refuses keys that are not in the list, so a misspelt optional field is reported instead of
// quietly leaving its default in force.
void checkFields(const Value& object, const Where& where, std::initializer_list<std::string_view> allowed) {
  for (const std::string& key : object.keys()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) where.fail("unknown field '" + key + "'");
  }
}

// An empty result means the key is missing, never that its value was bad: a wrong type, an
// infinity or a NaN throws.
std::optional<double> number(const Value& object, std::string_view key, const Where& where) {
  const auto v = object.find(key);
  if (!v) return std::nullopt;
  if (!v->isNumber() || !std::isfinite(v->toNumber()))
    where.fail("'" + std::string(key) + "' must be a number, not " + typeOf(*v));
  return v->toNumber();
}

// The lower bound is exclusive and the upper one inclusive: with max 1000, 0 fails and 1000
// passes. A missing key passes through as empty.
std::optional<double> positive(const Value& object, std::string_view key, const Where& where, double max) {
  const auto n = number(object, key, where);
  if (n && !(*n > 0 && *n <= max))
    where.fail("'" + std::string(key) + "' must be above 0 and at most " + Value::formatNumber(max) +
               ", not " + Value::formatNumber(*n));
  return n;
}

// Frames count from 1. With 10 frames, 1 and 10 pass while 0, 11 and 2.5 fail. The range is
// checked before the cast, so the conversion to int cannot overflow.
int frameNumber(const Value& v, const std::string& what, const Where& where, int frames) {
  if (!v.isNumber() || !v.isWholeNumber())
    where.fail(what + " must be a whole number, not " + (v.isNumber() ? v.toText() : typeOf(v)));
  const double n = v.toNumber();
  if (n < 1 || n > frames)
    where.fail(what + ": frame " + v.toText() + " is outside the frames 1.." + std::to_string(frames));
  return static_cast<int>(n);
}

// Takes real booleans only, so 1 or "true" fails. The result stays optional because callers differ
// in their default, and tapEnabled has to keep "not given" apart from false.
std::optional<bool> flag(const Value& object, std::string_view key, const Where& where) {
  const auto v = object.find(key);
  if (!v) return std::nullopt;
  if (!v->isBool()) where.fail("'" + std::string(key) + "' must be true or false, not " + typeOf(*v));
  return v->truthy();
}

std::optional<std::string> text(const Value& object, std::string_view key, const Where& where) {
  const auto v = object.find(key);
  if (!v) return std::nullopt;
  if (!v->isText()) where.fail("'" + std::string(key) + "' must be a text, not " + typeOf(*v));
  return v->toText();
}

// Gives the colour as 0xRRGGBB. Besides the seven-character form it takes a short one of four
// characters, in which each digit stands for two equal ones.
std::uint32_t colour(const std::string& s, const Where& where) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const bool shortForm = s.size() == 4;
  if (s.empty() || s[0] != '#' || (s.size() != 7 && !shortForm))
    where.fail("'color' must be written #rrggbb, not \"" + s + "\"");
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const int d = hex(s[i]);
    if (d < 0) where.fail("'color' must be written #rrggbb, not \"" + s + "\"");
    // Each digit moves the earlier ones up by four bits. In the short form it goes in twice:
    // "#f80" grows through 0xff and 0xff88 to 0xff8800, the same as "#ff8800".
    rgb = (rgb << 4) | std::uint32_t(d);
    if (shortForm) rgb = (rgb << 4) | std::uint32_t(d);
  }
  return rgb;
}

TextDef readText(const Value& object, const Where& where) {
  if (!object.isObject()) where.fail("'text' must be an object, not " + typeOf(object));
  checkFields(
      object, where,
      {"font", "size", "color", "bold", "italic", "underline", "align", "leading", "letterSpacing", "wrap",
       "multiline", "autoSize", "html", "input", "restrict", "maxChars", "selectable", "text"});
  TextDef t;
  // Stays in force when the manifest gives no 'size'.
  t.format.size = 20;
  if (auto v = text(object, "font", where)) {
    // A font that is given must have a name; leaving the field out keeps the default of TextDef.
    if (v->empty()) where.fail("'font' is empty");
    t.format.font = *v;
  }
  if (auto v = positive(object, "size", where, 1000)) t.format.size = *v;
  if (auto v = text(object, "color", where)) t.format.color = colour(*v, where);
  t.format.bold = flag(object, "bold", where).value_or(false);
  t.format.italic = flag(object, "italic", where).value_or(false);
  t.format.underline = flag(object, "underline", where).value_or(false);
  if (auto v = text(object, "align", where)) {
    if (*v == "left")
      t.format.align = TextAlign::Left;
    else if (*v == "center")
      t.format.align = TextAlign::Center;
    else if (*v == "right")
      t.format.align = TextAlign::Right;
    else
      where.fail("'align' must be \"left\", \"center\" or \"right\", not \"" + *v + "\"");
  }
  t.format.leading = number(object, "leading", where).value_or(0);
  t.format.letterSpacing = number(object, "letterSpacing", where).value_or(0);
  t.wrap = flag(object, "wrap", where).value_or(false);
  // Falls back to the value of 'wrap', so wrap has to be read first. A field with "wrap": true is
  // multiline unless "multiline": false is written as well.
  t.multiline = flag(object, "multiline", where).value_or(t.wrap);
  if (auto v = text(object, "autoSize", where)) {
    if (*v == "none")
      t.autoSize = TextAutoSize::None;
    else if (*v == "left")
      t.autoSize = TextAutoSize::Left;
    else if (*v == "center")
      t.autoSize = TextAutoSize::Center;
    else
      where.fail("'autoSize' must be \"none\", \"left\" or \"center\", not \"" + *v + "\"");
  }
  t.html = flag(object, "html", where).value_or(false);
  t.input = flag(object, "input", where).value_or(false);
  t.restrict = text(object, "restrict", where).value_or("");
  if (auto v = object.find("maxChars")) {
    // Zero is allowed here, which is why positive() is not used. The bounds also keep the cast to
    // size_t from meeting a negative or oversized number.
    if (!v->isNumber() || !v->isWholeNumber() || v->toNumber() < 0 || v->toNumber() > 1e6)
      where.fail("'maxChars' must be a whole number from 0 to 1000000, not " + v->toText());
    t.maxChars = static_cast<std::size_t>(v->toNumber());
  }
  t.selectable = flag(object, "selectable", where).value_or(true);
  t.text = text(object, "text", where).value_or("");
  return t;
}

// Overwrites just the fields that are present, so whatever t holds on entry serves as the default.
// readLayer passes the initial placement and readKeys passes a copy of the layer's.
void readPlacement(const Value& object, FrameTransform& t, const Where& where) {
  if (auto v = number(object, "x", where)) t.x = *v;
  if (auto v = number(object, "y", where)) t.y = *v;
  if (auto v = number(object, "scaleX", where)) t.scaleX = *v;
  if (auto v = number(object, "scaleY", where)) t.scaleY = *v;
  if (auto v = number(object, "rotation", where)) t.rotation = *v;
  if (auto v = number(object, "alpha", where)) t.alpha = *v;
}

// Needs layer.placement to be filled in already, since each key starts from it.
std::vector<Keyframe> readKeys(const Value& keys, const LayerDef& layer, const Where& where, int frames) {
  if (!keys.isArray()) where.fail("'keys' must be an array, not " + typeOf(keys));
  std::vector<Keyframe> out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Value key = keys.at(i);
    const Where at = where.inside("key " + std::to_string(i + 1));
    if (!key.isObject()) at.fail("must be an object, not " + typeOf(key));
    checkFields(key, at, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "tween"});
    if (!key.has("frame")) at.fail("has no 'frame'");
    Keyframe k;
    k.frame = frameNumber(key.get("frame"), "'frame'", at, frames);
    // Frames must rise strictly, so keys on frames 1, 10, 10 fail at the third. The list is
    // thereby sorted and free of duplicates without a sorting step.
    if (!out.empty() && k.frame <= out.back().frame)
      at.fail("frame " + std::to_string(k.frame) + " does not come after the key before it (frame " +
              std::to_string(out.back().frame) + ")");
    // A field left out of a key takes the layer's value, not that of the key before. With layer x
    // 5, a first key with x 50 and a second without x, the second key is back at 5.
    k.transform = layer.placement;
    readPlacement(key, k.transform, at);
    k.tweenToNext = flag(key, "tween", at).value_or(false);
    out.push_back(k);
  }
  return out;
}

// Works in a fixed order: the name for messages, the one kind, the fields that kind allows, the
// span of frames, the placement, and last the keys that build on it.
LayerDef readLayer(const Value& object, std::size_t index, const Where& symbolWhere, int frames) {
  LayerDef layer;
  layer.index = index;
  {
    // The name is not known yet, so describe() gives just "layer 2" here. Once the name is read,
    // the place is built again below and messages also carry the name.
    const Where unnamed = symbolWhere.inside(layer.describe());
    if (!object.isObject()) unnamed.fail("must be an object, not " + typeOf(object));
    layer.name = text(object, "name", unnamed).value_or("");
  }
  const Where where = symbolWhere.inside(layer.describe());

  int kinds = 0;
  // Counting the kind fields first means the chain of branches below finds exactly one of them, so
  // its order does not decide between two.
  for (const char* k : {"art", "symbol", "text", "empty"}) kinds += object.has(k) ? 1 : 0;
  if (kinds == 0) where.fail("names no kind: give one of 'art', 'symbol', 'text' or 'empty'");
  if (kinds > 1) where.fail("names more than one kind of 'art', 'symbol', 'text' and 'empty'");

  // Fields every kind of layer may have; the lists passed to allow() add those of one kind.
  static constexpr std::string_view common[] = {"name",  "frame",   "frames", "x",
                                                "y",     "scaleX",  "scaleY", "rotation",
                                                "alpha", "visible", "keys",   "tapEnabled"};
  // Does the work of checkFields with two lists. It runs inside the branches because the kind
  // decides what is allowed: 'width' is fine on an art layer but unknown on a symbol layer.
  auto allow = [&](std::initializer_list<std::string_view> own) {
    for (const std::string& key : object.keys()) {
      bool known = false;
      for (std::string_view a : common) known = known || key == a;
      for (std::string_view a : own) known = known || key == a;
      if (!known) where.fail("unknown field '" + key + "'");
    }
  };
  if (object.has("art")) {
    layer.kind = LayerDef::Kind::Art;
    allow({"art", "id", "width", "height"});
    layer.art = *text(object, "art", where);
    layer.elementId = text(object, "id", where).value_or("");
  } else if (object.has("symbol")) {
    layer.kind = LayerDef::Kind::Symbol;
    allow({"symbol"});
    layer.symbol = *text(object, "symbol", where);
  } else if (object.has("text")) {
    layer.kind = LayerDef::Kind::Text;
    allow({"text", "width", "height"});
    layer.text = readText(object.get("text"), where.inside("its text"));
    // Both sides are required here because the builder later dereferences them for text layers
    // without a check of its own.
    if (!object.has("width") || !object.has("height")) where.fail("a text layer needs 'width' and 'height'");
  } else {
    layer.kind = LayerDef::Kind::Empty;
    allow({"empty", "width", "height"});
    // Compares an optional with true, so "empty": false fails too. The field merely marks the kind
    // and has no other setting.
    if (flag(object, "empty", where) != true) where.fail("'empty' must be true");
  }
  // Read for every kind, but allow() has already refused these fields on symbol layers, where both
  // stay empty.
  layer.width = positive(object, "width", where, 1e6);
  layer.height = positive(object, "height", where, 1e6);

  // The default span is the whole symbol. "frame": 5 narrows it to 5..5 and "frames": [3, 8] to
  // 3..8, both ends included; [4, 4] is valid as well.
  layer.firstFrame = 1;
  layer.lastFrame = frames;
  if (object.has("frame") && object.has("frames")) where.fail("gives both 'frame' and 'frames'");
  if (auto v = object.find("frame")) {
    layer.firstFrame = layer.lastFrame = frameNumber(*v, "'frame'", where, frames);
  } else if (auto span = object.find("frames")) {
    if (!span->isArray() || span->size() != 2) where.fail("'frames' must be [first, last]");
    layer.firstFrame = frameNumber(span->at(0), "'frames' first", where, frames);
    layer.lastFrame = frameNumber(span->at(1), "'frames' last", where, frames);
    if (layer.lastFrame < layer.firstFrame)
      where.fail("'frames' ends on frame " + std::to_string(layer.lastFrame) + " before it starts");
  }
  readPlacement(object, layer.placement, where);
  layer.visible = flag(object, "visible", where).value_or(true);
  layer.tapEnabled = flag(object, "tapEnabled", where);
  // Has to follow readPlacement above, as the keys copy layer.placement.
  if (auto keys = object.find("keys")) layer.keys = readKeys(*keys, layer, where, frames);
  return layer;
}

SymbolDef readSymbol(const std::string& file, const std::string& name, const Value& object) {
  // The part is empty at this level, so messages name the file and the symbol alone until a layer
  // adds its own.
  const Where where{file, name, {}};
  if (name.empty()) where.fail("a symbol needs a class name");
  if (!object.isObject()) where.fail("must be an object, not " + typeOf(object));
  SymbolDef def;
  def.name = name;
  def.file = file;
  // A sound is a symbol of its own sort: no other field may stand beside it, and it returns before
  // frames and layers are looked at. The builder tells the two sorts apart by whether def.sound is
  // set.
  if (object.has("sound")) {
    checkFields(object, where, {"sound"});
    def.sound = text(object, "sound", where);
    if (def.sound->empty()) where.fail("'sound' is empty");
    return def;
  }
  checkFields(object, where,
              {"frames", "labels", "layers", "button", "play", "loop", "stops", "width", "height"});
  // Must come before labels, stops and layers, which use def.frames as their upper limit. When the
  // field is missing, the default of SymbolDef is that limit.
  if (auto v = object.find("frames")) {
    if (!v->isNumber() || !v->isWholeNumber() || v->toNumber() < 1 || v->toNumber() > kMaxFrames)
      where.fail("'frames' must be a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " +
                 v->toText());
    def.frames = static_cast<int>(v->toNumber());
  }
  if (auto labels = object.find("labels")) {
    if (!labels->isObject()) where.fail("'labels' must be an object, not " + typeOf(*labels));
    for (const std::string& label : labels->keys()) {
      if (label.empty()) where.fail("a label has no name");
      def.labels[label] = frameNumber(labels->get(label), "label '" + label + "'", where, def.frames);
    }
  }
  if (auto stops = object.find("stops")) {
    if (!stops->isArray()) where.fail("'stops' must be an array, not " + typeOf(*stops));
    for (std::size_t i = 0; i < stops->size(); ++i)
      def.stops.insert(frameNumber(stops->at(i), "'stops'", where, def.frames));
  }
  def.button = flag(object, "button", where).value_or(false);
  def.play = flag(object, "play", where).value_or(false);
  def.loop = flag(object, "loop", where).value_or(true);
  def.width = positive(object, "width", where, 1e6);
  def.height = positive(object, "height", where, 1e6);
  // A symbol's size is all or nothing, unlike that of an art layer, which may give one side and
  // have the other worked out.
  if (def.width.has_value() != def.height.has_value()) where.fail("gives only one of 'width' and 'height'");
  if (auto layers = object.find("layers")) {
    if (!layers->isArray()) where.fail("'layers' must be an array, not " + typeOf(*layers));
    for (std::size_t i = 0; i < layers->size(); ++i)
      def.layers.push_back(readLayer(layers->at(i), i, where, def.frames));
  }
  return def;
}

}  // namespace

// Numbers layers from 1 although index starts at 0: index 1 with the name playBtn reads "layer 2
// 'playBtn'". The builder uses the same wording in its own messages.
std::string LayerDef::describe() const {
  std::string s = "layer " + std::to_string(index + 1);
  if (!name.empty()) s += " '" + name + "'";
  return s;
}

std::vector<SymbolDef> readManifest(const std::string& file, std::string_view json) {
  const Value root = parseJsonFile(file, json);
  const Where where{file, {}, {}};
  if (!root.isObject()) where.fail("a manifest must be a JSON object, not " + typeOf(root));
  checkFields(root, where, {"symbols"});
  const Value symbols = root.get("symbols");
  if (!symbols.isObject()) where.fail("'symbols' must be an object of symbols by class name");
  std::vector<SymbolDef> defs;
  // An exception in one symbol leaves the function, so a caller never gets part of the list.
  for (const std::string& name : symbols.keys()) defs.push_back(readSymbol(file, name, symbols.get(name)));
  return defs;
}

}  // namespace platform::symbols
