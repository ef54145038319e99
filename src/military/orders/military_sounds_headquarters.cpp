/*
 * Binds the single loop of the headquarters to the shared loop player: the start finds it under
 * one fixed key, and start and stop must pass the same abbreviation for the two calls to belong
 * together.
 */
#include "military/orders/military_sounds_headquarters.h"

#include "core/sound/remote_music_player.h"

namespace city::military {
namespace {

constexpr std::string_view abbreviation = "military_headquarters";
constexpr std::string_view loop_key = "0";
constexpr remote_music_player::association loops[] = {{loop_key, "mb/25_mb_military_headquarters_loop"}};

} // namespace

std::string military_play_headquarters()
{
    return remote_music_player::play_sample_loop_association_impl(loop_key, loops, abbreviation);
}

std::string military_stop_headquarters(std::string_view music_playing_abbreviation)
{
    return remote_music_player::stop_sample_loop_association_impl(music_playing_abbreviation, abbreviation);
}

} // namespace city::military
