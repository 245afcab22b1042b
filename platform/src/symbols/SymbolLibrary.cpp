/*
 * Turns a symbols folder into a library of clips and sounds that are looked up by name. load reads
 * library.json and the manifests it lists, then hands their text to fromManifests, which fills one
 * State with the definitions and has the timelines built from them. The lookups read that State
 * afterwards. registerFactory adds to its class registry, which create passes on when it makes a
 * clip. Failures found here are thrown as SymbolError.
 */
#include "platform/symbols/SymbolLibrary.hpp"

#include <fstream>
#include <sstream>

#include "JsonFile.hpp"
#include "LibraryState.hpp"
#include "ManifestReader.hpp"
#include "SymbolBuilder.hpp"

namespace platform {

namespace {

constexpr const char* kLibraryFile = "library.json";

// listedBy decides which file the error names. It is empty for library.json itself, which is then
// reported with its folder; otherwise the error names the file holding the entry, since that is
// where a wrong path gets corrected.
std::string readFile(const std::filesystem::path& path, const std::string& file,
                     const std::string& listedBy) {
  std::error_code error;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // Some platforms let a directory be opened as a stream, so the file type is tested as well as
  // the stream. The error_code overload answers false for a missing path instead of throwing. An
  // empty file passes and yields an empty string.
  if (std::filesystem::is_regular_file(path, error) && in) content << in.rdbuf();
  if (!in || !std::filesystem::is_regular_file(path, error)) {
    if (listedBy.empty())
      throw SymbolError(file, {}, "cannot be read (in " + path.parent_path().string() + ")");
    throw SymbolError(listedBy, {}, "lists manifest '" + file + "', which cannot be read");
  }
  return content.str();
}

}  // namespace

SymbolLibrary::SymbolLibrary(std::shared_ptr<State> state) : state_(std::move(state)) {}
// Moving leaves the source without its state, so afterwards it may only be destroyed or assigned
// to.
SymbolLibrary::SymbolLibrary(SymbolLibrary&&) noexcept = default;
SymbolLibrary& SymbolLibrary::operator=(SymbolLibrary&&) noexcept = default;
SymbolLibrary::~SymbolLibrary() = default;

SymbolLibrary SymbolLibrary::load(const std::filesystem::path& symbolsDir,
                                  const std::filesystem::path& soundDir) {
  const Value root =
      symbols::parseJsonFile(kLibraryFile, readFile(symbolsDir / kLibraryFile, kLibraryFile, {}));
  auto fail = [](const std::string& what) { throw SymbolError(kLibraryFile, {}, what); };
  if (!root.isObject()) fail("must be a JSON object");
  // Unknown keys are refused rather than ignored: a misspelt 'fsp' would otherwise quietly leave
  // the rate at 24.
  for (const std::string& key : root.keys())
    if (key != "fps" && key != "manifests") fail("unknown field '" + key + "'");
  double fps = 24;
  if (const auto v = root.find("fps")) {
    // isNumber is tested first because toNumber would also accept the text "30".
    if (!v->isNumber() || !(v->toNumber() >= 1 && v->toNumber() <= 240))
      fail("'fps' must be a number from 1 to 240, not " + v->toText());
    fps = v->toNumber();
  }
  // A missing key gives an empty Value, which fails the array test, so the field is required. An
  // empty array passes and gives a library without symbols.
  const Value list = root.get("manifests");
  if (!list.isArray()) fail("'manifests' must be an array of manifest files");
  std::vector<ManifestText> manifests;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value entry = list.at(i);
    // Checked before the join below, because joining an absolute path with / discards symbolsDir
    // altogether.
    if (!entry.isText() || !symbols::confinedPath(entry.toText()))
      fail("manifest " + std::to_string(i + 1) +
           " must be a path inside the symbols folder (relative, no '..')");
    const std::string file = entry.toText();
    manifests.push_back({file, readFile(symbolsDir / file, file, kLibraryFile)});
  }
  return fromManifests(symbolsDir, soundDir, manifests, fps);
}

// Works on manifest text already in memory; manifest.file only labels errors and definitions. fps
// is stored as given, so the caller keeps it in range.
SymbolLibrary SymbolLibrary::fromManifests(const std::filesystem::path& symbolsDir,
                                           const std::filesystem::path& soundDir,
                                           const std::vector<ManifestText>& manifests, double fps) {
  auto state = std::make_shared<State>();
  state->symbolsDir = symbolsDir;
  state->soundDir = soundDir;
  state->fps = fps;
  for (const ManifestText& manifest : manifests) {
    for (symbols::SymbolDef& def : symbols::readManifest(manifest.file, manifest.json)) {
      // Clips and sounds share this map, so a name can be defined once in the whole library,
      // whichever manifest it comes from.
      if (const auto it = state->defs.find(def.name); it != state->defs.end())
        throw SymbolError(manifest.file, def.name, "is defined again (first in " + it->second.file + ")");
      if (def.sound && !symbols::confinedPath(*def.sound))
        throw SymbolError(
            manifest.file, def.name,
            "sound file '" + *def.sound + "' must be a path inside the sound folder (relative, no '..')");
      // The key is copied out first because def.name belongs to the object being moved.
      std::string name = def.name;
      state->defs.emplace(std::move(name), std::move(def));
    }
  }
  // Runs after the last manifest is in, so a layer may nest a symbol that a later manifest
  // defines.
  symbols::buildTimelines(*state);
  return SymbolLibrary(std::move(state));
}

std::shared_ptr<Clip> SymbolLibrary::create(std::string_view className) const {
  const std::string name(className);
  // timeline throws for an unknown name or a sound, so makeClip is reached only with a clip's
  // timeline.
  return symbols::makeClip(name, timeline(className), state_->registry.get());
}

void SymbolLibrary::throwWrongClass(std::string_view className) const {
  throw SymbolError(manifestOf(className), std::string(className),
                    "is not built by the class asked for (register that class for it with registerClass)");
}

void SymbolLibrary::registerFactory(std::string_view symbolName, ClassFactory factory) {
  const std::string name(symbolName);
  (void)timeline(symbolName);  // an unknown symbol or a sound throws
  if (!factory) throw SymbolError(manifestOf(symbolName), name, "registered with an empty class factory");
  // emplace leaves an existing entry alone and reports false, so the first registration stands.
  if (!state_->registry->classes.emplace(name, std::move(factory)).second)
    throw SymbolError(manifestOf(symbolName), name, "already has a registered class");
}

bool SymbolLibrary::hasClass(std::string_view symbolName) const {
  return state_->registry->classes.contains(symbolName);
}

bool SymbolLibrary::hasSymbol(std::string_view className) const {
  return state_->defs.contains(className);
}

bool SymbolLibrary::isSound(std::string_view className) const {
  const auto it = state_->defs.find(className);
  return it != state_->defs.end() && it->second.sound.has_value();
}

std::vector<std::string> SymbolLibrary::symbolNames() const {
  std::vector<std::string> names;
  for (const auto& [name, def] : state_->defs) names.push_back(name);
  return names;
}

const std::string& SymbolLibrary::manifestOf(std::string_view className) const {
  const auto it = state_->defs.find(className);
  if (it == state_->defs.end())
    throw SymbolError({}, std::string(className),
                      "no such symbol in the library in " + state_->symbolsDir.string());
  return it->second.file;
}

std::shared_ptr<const Timeline> SymbolLibrary::timeline(std::string_view className) const {
  const std::string& file = manifestOf(className);
  const auto it = state_->timelines.find(className);
  // The name is known by now, so a symbol without a timeline is taken to be a sound.
  if (it == state_->timelines.end())
    throw SymbolError(file, std::string(className), "is a sound, not a clip");
  return it->second;
}

std::filesystem::path SymbolLibrary::soundFile(std::string_view linkageName) const {
  const std::string& file = manifestOf(linkageName);
  // manifestOf has already thrown for an unknown name, so the iterator can be dereferenced
  // unchecked.
  const auto& def = state_->defs.find(linkageName)->second;
  if (!def.sound) throw SymbolError(file, std::string(linkageName), "is a clip, not a sound");
  return state_->soundDir / *def.sound;
}

const std::filesystem::path& SymbolLibrary::symbolsDir() const {
  return state_->symbolsDir;
}
const std::filesystem::path& SymbolLibrary::soundDir() const {
  return state_->soundDir;
}
double SymbolLibrary::fps() const {
  return state_->fps;
}

}  // namespace platform
