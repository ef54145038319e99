#pragma once

#include <string>
#include <string_view>

/// The loop of the orders board. The window keeps what the first answers, and hands it to the second when it closes.
namespace city::military {

std::string military_play_headquarters();
std::string military_stop_headquarters(std::string_view music_playing_abbreviation);

} // namespace city::military
