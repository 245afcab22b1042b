#include "MixerSession.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <utility>

namespace platform {

namespace {
// The session whose queue receives the mixer's finished notices (the callback takes no
// user pointer).
std::atomic<MixerSession*> activeSession{nullptr};

extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound library prints a screen of errors on a machine without a sound card before SDL
// reports the one failure we log ourselves; its error handler is set to print nothing. The
// library stays loaded, so SDL's own load of it finds the same one.
void quietSoundLibrary() {
  static const bool done = [] {
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
      set(&quietAlsaError);
    return true;
  }();
  (void)done;
}

}  // namespace

std::shared_ptr<MixerSession> MixerSession::open(int frequency, std::string& error) {
  if (activeSession.load()) {
    error = "the audio device is already open";
    return nullptr;
  }
  quietSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; Ogg may still fail later, per file
  std::shared_ptr<MixerSession> session(new MixerSession());
  int obtained = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&obtained, &format, &channels);
  session->frequency_ = obtained;
  session->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(kChannels);
  activeSession.store(session.get());
  Mix_ChannelFinished(&MixerSession::channelFinished);
  return session;
}

MixerSession::~MixerSession() {
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  activeSession.store(nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSession::channelFinished(int channel) {
  MixerSession* session = activeSession.load();
  if (!session) return;
  // Every play has a chunk of its own, so the chunk tells which play ended.
  Mix_Chunk* chunk = Mix_GetChunk(channel);
  std::lock_guard lock(session->mutex_);
  session->finished_.push_back(chunk);
  if (session->wake_) session->wake_();
}

std::vector<Mix_Chunk*> MixerSession::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void MixerSession::setWakeHandler(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

}  // namespace platform
