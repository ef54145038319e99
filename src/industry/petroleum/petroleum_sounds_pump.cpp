/*
 * Plays one sample through the remote music player, found by the key "0" in a table with a single
 * entry.
 */
#include "industry/petroleum/petroleum_sounds_pump.h"

#include "core/sound/remote_music_player.h"

namespace city::industry {
namespace {

constexpr remote_music_player::association pump_samples[] = {{"0", "or/11_or_station_start"}};

} // namespace

void petroleum_play_pump()
{
    remote_music_player::play_sample_association_impl("0", pump_samples);
}

} // namespace city::industry
