#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform {

// A loaded sound: its name (the file it came from) and its length. A device hands out its own
// kind of Sound that also holds the samples; a plain Sound has a length only, which is all the
// silent device needs.
class Sound {
 public:
  Sound(std::string name, double durationMs) : name_(std::move(name)), durationMs_(durationMs) {}
  virtual ~Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  const std::string& name() const { return name_; }
  double durationMs() const { return durationMs_; }

 private:
  std::string name_;
  double durationMs_;
};

using SoundPtr = std::shared_ptr<const Sound>;

// The result of loading a sound: the sound, or an error that names the file.
struct SoundLoad {
  SoundPtr sound;
  std::string error;
  explicit operator bool() const { return sound != nullptr; }
};

}  // namespace platform
