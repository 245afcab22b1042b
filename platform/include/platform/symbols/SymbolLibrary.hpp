#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/display/Timeline.hpp"
#include "platform/symbols/SymbolError.hpp"

namespace platform {

// The game's symbols: clips by class name, built from the symbol folder (its format is
// described in docs/symbols.md) and from the sound folder.
//
// - load() reads library.json and every manifest it lists, checks every symbol (fields, frames,
//   labels, the art files and their sizes, the symbols that layers nest, cycles) and builds one
//   Timeline per clip symbol, shared by all its instances. Any fault throws SymbolError naming
//   the file, the symbol and what is wrong; nothing is half loaded.
// - create() builds an instance: the registered game class for the symbol when there is one,
//   else a plain Clip; symbols nested in layers are built the same way when their frames are
//   entered. Button symbols take no taps on their children and are in button mode; a symbol
//   that plays starts playing when built; "loop": false stops it on its last frame.
// - Art layers keep their file relative to symbolsDir(); the renderer resolves it there.
// - Instances stay valid after the library is gone; nested registered classes are then built
//   as plain clips.
class SymbolLibrary {
 public:
  using ClassFactory = std::function<std::shared_ptr<Clip>(std::shared_ptr<const Timeline>)>;

  // One manifest given as text, named as library.json would name it.
  struct ManifestText {
    std::string file;
    std::string json;
  };

  static SymbolLibrary load(const std::filesystem::path& symbolsDir, const std::filesystem::path& soundDir);
  // As load(), with the manifests given as text (library.json is not read); fps as given.
  static SymbolLibrary fromManifests(const std::filesystem::path& symbolsDir,
                                     const std::filesystem::path& soundDir,
                                     const std::vector<ManifestText>& manifests, double fps = 24);

  SymbolLibrary(SymbolLibrary&&) noexcept;
  SymbolLibrary& operator=(SymbolLibrary&&) noexcept;
  ~SymbolLibrary();

  // Builds the symbol. Throws SymbolError for an unknown name or a sound symbol.
  std::shared_ptr<Clip> create(std::string_view className) const;
  // As create(), as a registered class; throws SymbolError when the instance is of another class.
  template <class T>
  std::shared_ptr<T> createAs(std::string_view className) const {
    auto made = std::dynamic_pointer_cast<T>(create(className));
    if (!made) throwWrongClass(className);
    return made;
  }

  // Makes T the class of a symbol: T derives from Clip and has a constructor taking the
  // symbol's timeline, which it hands to Clip's constructor, so that its own constructor body
  // already finds the named children of frame 1. Throws SymbolError for an unknown symbol, a
  // sound symbol or a second class for one symbol.
  template <class T>
  void registerClass(std::string_view symbolName) {
    static_assert(std::is_base_of_v<Clip, T>, "a symbol class derives from platform::Clip");
    static_assert(std::is_constructible_v<T, std::shared_ptr<const Timeline>>,
                  "a symbol class has a constructor taking std::shared_ptr<const Timeline>");
    registerFactory(symbolName, [](std::shared_ptr<const Timeline> timeline) -> std::shared_ptr<Clip> {
      return std::make_shared<T>(std::move(timeline));
    });
  }
  void registerFactory(std::string_view symbolName, ClassFactory factory);
  bool hasClass(std::string_view symbolName) const;

  bool hasSymbol(std::string_view className) const;
  bool isSound(std::string_view className) const;
  // Every symbol's class name, clips and sounds, in name order.
  std::vector<std::string> symbolNames() const;
  // The manifest that defines the symbol; throws SymbolError for an unknown one.
  const std::string& manifestOf(std::string_view className) const;
  // The shared timeline of a clip symbol; throws SymbolError for an unknown or sound symbol.
  std::shared_ptr<const Timeline> timeline(std::string_view className) const;
  // The file of a sound symbol (soundDir / its "sound"); throws SymbolError otherwise.
  std::filesystem::path soundFile(std::string_view linkageName) const;

  const std::filesystem::path& symbolsDir() const;
  const std::filesystem::path& soundDir() const;
  double fps() const;

  struct State;  // shared with the timelines' factories

 private:
  explicit SymbolLibrary(std::shared_ptr<State> state);
  [[noreturn]] void throwWrongClass(std::string_view className) const;

  std::shared_ptr<State> state_;
};

}  // namespace platform
