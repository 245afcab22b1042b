#pragma once

#include <vector>

#include "music/Song.hpp"

namespace music {

// The game's four loops.
Song menuSong();  // "bg_snd"
Song meetSong();  // "Meet_snd"
Song chatSong();  // "Chat_snd"
Song dateSong();  // "Date_snd"

std::vector<Song> allSongs();

}  // namespace music
