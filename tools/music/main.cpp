// coravelle_music: renders the game's music loops as WAV files.
//
//   coravelle_music [--rate HZ] [--mono] [--quiet] OUT_DIR
//
// Writes bg_snd.wav, Meet_snd.wav, Chat_snd.wav and Date_snd.wav into OUT_DIR (made if
// missing) and prints a line of figures for each. The output is the same on every run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "music/Analysis.hpp"
#include "music/Renderer.hpp"
#include "music/Songs.hpp"
#include "music/Wav.hpp"

namespace {

int usage() {
  std::fprintf(stderr, "usage: coravelle_music [--rate HZ] [--mono] [--quiet] OUT_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rate = 22050;
  int channels = 2;
  bool quiet = false;
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rate" && i + 1 < argc) {
      rate = std::atoi(argv[++i]);
      if (rate < 8000 || rate > 192000) return usage();
    } else if (arg == "--mono") {
      channels = 1;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
      outDir = arg;
    } else {
      return usage();
    }
  }
  if (outDir.empty()) return usage();

  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "coravelle_music: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  try {
    for (const music::Song& song : music::allSongs()) {
      const music::StereoBuffer loop = music::render(song, rate);
      const std::filesystem::path path = std::filesystem::path(outDir) / (song.name + ".wav");
      const std::filesystem::path partial = path.string() + ".part";
      std::string error;
      if (!music::writeWav(partial.string(), loop, channels, error)) {
        std::fprintf(stderr, "coravelle_music: %s\n", error.c_str());
        return 1;
      }
      std::filesystem::rename(partial, path);
      if (!quiet) {
        std::printf("%s: %s, %.0f bpm, %d bars, %s\n  %s\n", song.name.c_str(), song.key.c_str(), song.bpm,
                    song.bars, song.mood.c_str(), music::describe(music::analyse(loop)).c_str());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "coravelle_music: %s\n", e.what());
    return 1;
  }
  return 0;
}
