/*
 * Plays a short military sample, looked up by the decimal text of its index.
 */
#include "military/orders/military_sounds_index.h"

#include "core/sound/remote_music_player.h"
#include "support/text.h"

namespace city::military {
namespace {

// The keys are the values of military_jingle written as text, so 1 finds "1".
constexpr remote_music_player::association jingles[] = {
    {"0", "mb/22_mb_new_title"},
    {"1", "mb/23_mb_operation_completed"},
    {"2", "mb/24_mb_operation_delete"},
};

} // namespace

bool military_play_sample_index(int index)
{
    return remote_music_player::play_sample_association_impl(to_text(index), jingles);
}

} // namespace city::military
