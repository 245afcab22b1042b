/*
 * Turns symbol definitions into timelines whose layers carry functions that create the display
 * objects later. Builder walks the definitions depth first, so a nested symbol has its timeline
 * and object count before the symbol holding it is finished. Marks record which symbols are in
 * progress or done, which finds cycles and lets a shared symbol be built once. Files, ids, sizes
 * and references are checked during this walk. The created functions then work from copied values,
 * and for nested symbols they go through makeClip, which picks a registered class or a plain Clip.
 */
#include "SymbolBuilder.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "SvgHeader.hpp"
#include "platform/display/ArtLayer.hpp"
#include "platform/display/SizeBox.hpp"
#include "platform/display/TextField.hpp"

namespace platform::symbols {

namespace {

using State = SymbolLibrary::State;

// The settings shared by all kinds of layer, copied into each create function so that it does not
// depend on the LayerDef.
struct Placement {
  FrameTransform transform;
  bool visible = true;
  std::optional<bool> tapEnabled;

  void applyTo(DisplayObject& object) const {
    transform.applyTo(object);
    object.setVisible(visible);
    // When the manifest does not mention it, the object keeps the setting it was created with.
    if (tapEnabled) object.setTapEnabled(*tapEnabled);
  }
};

std::shared_ptr<DisplayObject> makeText(const TextDef& def, double width, double height) {
  auto field = std::make_shared<TextField>(width, height);
  field->setDefaultFormat(def.format);
  field->setWordWrap(def.wrap);
  field->setMultiline(def.multiline);
  field->setAutoSize(def.autoSize);
  if (def.input) field->setType(TextFieldType::Input);
  field->setRestrict(def.restrict);
  field->setMaxChars(def.maxChars);
  field->setSelectable(def.selectable);
  if (def.html)
    field->setHtmlText(def.text);
  else
    field->setText(def.text);
  return field;
}

std::shared_ptr<Clip> makeEmpty(std::optional<double> width, std::optional<double> height) {
  auto clip = std::make_shared<Clip>();
  // Without a size the clip starts with no children; the box is added only when both sides are
  // known.
  if (width && height) clip->addChild(std::make_shared<SizeBox>(Rect{0, 0, *width, *height}));
  return clip;
}

class Builder {
 public:
  explicit Builder(State& state) : state_(state) {}

  void run() {
    // Symbols already reached as nested ones carry a mark and are passed over. Sounds have no
    // timeline.
    for (const auto& [name, def] : state_.defs)
      if (!def.sound && !marks_.contains(name)) visit(def);
  }

 private:
  enum class Mark { InProgress, Done };

  [[noreturn]] static void fail(const SymbolDef& def, const std::string& what) {
    throw SymbolError(def.file, def.name, what);
  }
  [[noreturn]] static void fail(const SymbolDef& def, const LayerDef& layer, const std::string& what) {
    fail(def, layer.describe() + ": " + what);
  }

  // Joins the symbols being visited with the given last name. With a and b in progress,
  // pathTo("a") gives "a > b > a", which shows the cycle.
  std::string pathTo(const std::string& last) const {
    std::string s;
    for (const std::string& name : path_) s += name + " > ";
    return s + last;
  }

  // Builds one symbol and, through makeLayer and nested, the unvisited ones it holds. The mark and
  // the path entry are set before the layers, because the cycle check depends on them.
  void visit(const SymbolDef& def) {
    marks_[def.name] = Mark::InProgress;
    path_.push_back(def.name);
    // A path of 64 symbols passes and the 65th fails, which also bounds the recursion of this
    // method.
    if (path_.size() > std::size_t(kMaxDepth))
      fail(def, "nests symbols more than " + std::to_string(kMaxDepth) + " deep: " + pathTo("..."));

    auto timeline = std::make_shared<Timeline>();
    timeline->symbol = def.name;
    timeline->totalFrames = def.frames;
    timeline->labels = def.labels;
    timeline->stopFrames = def.stops;
    timeline->autoPlay = def.play;
    timeline->loop = def.loop;
    timeline->button = def.button;
    // Starts at 1 for the symbol's own clip.
    std::size_t objects = 1;
    if (def.width && def.height) {
      // The size box goes in as the first layer and lasts through the final frame.
      TimelineLayer size;
      size.lastFrame = def.frames;
      size.create = [rect = Rect{0, 0, *def.width, *def.height}] { return std::make_shared<SizeBox>(rect); };
      timeline->layers.push_back(std::move(size));
      ++objects;
    }
    for (const LayerDef& layer : def.layers) {
      timeline->layers.push_back(makeLayer(def, layer, objects));
      // Checked after each layer rather than at the end. A nested symbol has passed the same limit
      // itself, so one step adds a bounded amount and the sum cannot overflow.
      if (objects > kMaxObjects)
        fail(def, "would build more than " + std::to_string(kMaxObjects) + " display objects");
    }
    try {
      timeline->validate();
    } catch (const std::invalid_argument& e) {
      // The exception text names neither file nor symbol by type, so it is rethrown as a
      // SymbolError that carries both.
      fail(def, e.what());
    }
    // The timeline and the count are stored before the mark says Done, since nested() and
    // makeLayer look them up with at().
    state_.timelines[def.name] = std::move(timeline);
    objectCounts_[def.name] = objects;
    marks_[def.name] = Mark::Done;
    path_.pop_back();
  }

  TimelineLayer makeLayer(const SymbolDef& def, const LayerDef& layer, std::size_t& objects) {
    TimelineLayer out;
    out.name = layer.name;
    out.firstFrame = layer.firstFrame;
    out.lastFrame = layer.lastFrame;
    out.keyframes = layer.keys;
    const Placement placement{layer.placement, layer.visible, layer.tapEnabled};
    switch (layer.kind) {
      case LayerDef::Kind::Art: {
        // Worked out now, not in the create function, so a missing file or id is reported while
        // the library is built.
        const Rect rect = artRect(def, layer);
        out.create = [file = layer.art, id = layer.elementId, rect, placement] {
          auto art = std::make_shared<ArtLayer>(file, id, rect);
          placement.applyTo(*art);
          return art;
        };
        ++objects;
        break;
      }
      case LayerDef::Kind::Symbol: {
        // Must run before the count is looked up on the next line, as it may be what builds the
        // nested symbol.
        auto nestedTimeline = nested(def, layer);
        objects += objectCounts_.at(layer.symbol);
        // The weak pointer keeps the timeline from holding the registry alive. If the registry is
        // gone when the clip is made, lock() gives null and makeClip falls back to a plain Clip.
        out.create = [symbol = layer.symbol, nestedTimeline, registry = std::weak_ptr(state_.registry),
                      placement] {
          const auto classes = registry.lock();
          auto clip = makeClip(symbol, nestedTimeline, classes.get());
          placement.applyTo(*clip);
          return clip;
        };
        break;
      }
      case LayerDef::Kind::Text:
        // The manifest reader refuses text layers without both sides, so the optionals hold values
        // here.
        out.create = [text = layer.text, width = *layer.width, height = *layer.height, placement] {
          auto field = makeText(text, width, height);
          placement.applyTo(*field);
          return field;
        };
        ++objects;
        break;
      case LayerDef::Kind::Empty:
        if (layer.width.has_value() != layer.height.has_value())
          fail(def, layer, "an empty layer needs both 'width' and 'height', or neither");
        out.create = [width = layer.width, height = layer.height, placement] {
          auto clip = makeEmpty(width, height);
          placement.applyTo(*clip);
          return clip;
        };
        // One for the clip and one for the size box that makeEmpty can add.
        objects += 2;
        break;
    }
    return out;
  }

  std::shared_ptr<const Timeline> nested(const SymbolDef& def, const LayerDef& layer) {
    const auto it = state_.defs.find(layer.symbol);
    if (it == state_.defs.end()) fail(def, layer, "unknown symbol '" + layer.symbol + "'");
    if (it->second.sound) fail(def, layer, "symbol '" + layer.symbol + "' is a sound, not a clip");
    const auto mark = marks_.find(layer.symbol);
    // In progress means the symbol is on the current path, so visiting it again would never end. A
    // symbol that nests itself is caught here too.
    if (mark != marks_.end() && mark->second == Mark::InProgress)
      fail(def, layer, "nests symbol '" + layer.symbol + "', which holds it: " + pathTo(layer.symbol));
    if (mark == marks_.end()) visit(it->second);
    return state_.timelines.at(layer.symbol);
  }

  const std::string& artText(const SymbolDef& def, const LayerDef& layer) {
    if (!confinedPath(layer.art))
      fail(def, layer,
           "art file '" + layer.art + "' must be a path inside the symbols folder (relative, no '..')");
    // Several layers may use elements of one file, so its text is read once. The returned
    // reference stays valid as the map grows, because std::map does not move its entries.
    if (auto it = artFiles_.find(layer.art); it != artFiles_.end()) return it->second;
    const std::filesystem::path file = state_.symbolsDir / layer.art;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
      fail(def, layer, "missing art file '" + layer.art + "'");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    // An empty file gets past this check: inserting nothing sets the fail bit of content, not of
    // in.
    if (!in || in.bad()) fail(def, layer, "missing art file '" + layer.art + "'");
    return artFiles_[layer.art] = content.str();
  }

  // The file and id are checked even when the layer gives both sides. With one side the other
  // follows the picture's proportions: for a 200 by 100 picture, width 50 gives height 25. svgSize
  // returns sides above zero, so the divisions are defined.
  Rect artRect(const SymbolDef& def, const LayerDef& layer) {
    const std::string& svg = artText(def, layer);
    if (!layer.elementId.empty() && !svgHasId(svg, layer.elementId))
      fail(def, layer, "art file '" + layer.art + "' has no element with id '" + layer.elementId + "'");
    if (layer.width && layer.height) return {0, 0, *layer.width, *layer.height};
    const auto size = svgSize(svg);
    if (!size)
      fail(def, layer,
           "art file '" + layer.art +
               "' gives no size of its own (width and height, or a viewBox, on its <svg> element): give the "
               "layer 'width' and 'height'");
    if (layer.width) return {0, 0, *layer.width, *layer.width * size->height / size->width};
    if (layer.height) return {0, 0, *layer.height * size->width / size->height, *layer.height};
    return {0, 0, size->width, size->height};
  }

  State& state_;
  // No entry means the symbol has not been started.
  std::map<std::string, Mark, std::less<>> marks_;
  // Objects in one instance of a finished symbol, nested ones included.
  std::map<std::string, std::size_t, std::less<>> objectCounts_;
  std::vector<std::string> path_;
  std::map<std::string, std::string> artFiles_;
};

}  // namespace

std::shared_ptr<Clip> makeClip(const std::string& symbol, const std::shared_ptr<const Timeline>& timeline,
                               const ClassRegistry* registry) {
  if (registry) {
    if (const auto it = registry->classes.find(symbol); it != registry->classes.end()) {
      auto clip = it->second(timeline);
      if (!clip) throw SymbolError({}, symbol, "its registered class built nothing");
      // Compares pointers, so the clip must hold this very timeline and not an equal copy.
      if (clip->timeline() != timeline)
        throw SymbolError({}, symbol,
                          "its registered class did not hand the symbol's timeline to Clip's constructor");
      return clip;
    }
  }
  return std::make_shared<Clip>(timeline);
}

// Judges the path by its text alone, without touching the disk. "art/icon.svg" passes; "/icon.svg"
// and "art/../icon.svg" fail. Whole parts are compared, so a name such as "a..b.svg" is fine.
bool confinedPath(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const std::filesystem::path p(path);
  if (p.has_root_path()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

void buildTimelines(State& state) {
  // A new Builder for each call means that marks, counts and cached file texts start empty.
  Builder(state).run();
}

}  // namespace platform::symbols
