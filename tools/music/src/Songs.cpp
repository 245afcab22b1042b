/*
 * Builds four songs anew on each call, in a fixed order.
 */
#include "music/Songs.hpp"

namespace music {

std::vector<Song> allSongs() {
  return {menuSong(), meetSong(), chatSong(), dateSong()};
}

}  // namespace music
