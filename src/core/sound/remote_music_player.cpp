/*
 * Plays samples by name, or by a key looked up in a table. Every start goes through
 * play_remote_impl, which plays only a resource that is found and ready. The loop functions keep
 * no state here: the caller holds the owner's text, and the sound service knows whether a loop is
 * running.
 */
#include "core/sound/remote_music_player.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/sound.h"
#include "support/containers.h"

namespace city::remote_music_player {
namespace {

bool play_remote_impl(std::string_view sample, bool is_loop)
{
    if (sample.empty()) {
        conlog("Bad music name");
        return false;
    }
    const std::string name = fmt::format("music/{}", sample);
    conlog("Full music name: {}", name);

    vorn_resource* resource = framework().resources_mgr().get_resource(resource_type_mp3, name);
    if (!resource) {
        conlog("Wrong mp3 file: {}", name);
        return false;
    }
    // Comes before the readiness test, so that a sample not yet on the device is asked for even
    // though this call gives up.
    resource->touch();
    if (!resource->ready) {
        conlog("This mp3 file not downloaded yet: {}", name);
        return false;
    }

    conlog("Play background full music name: {}", name);
    if (is_loop)
        framework().sound().play_sample_loop(name);
    else
        framework().sound().play_mp3_sample(name);
    return true;
}

const association* find_row(std::string_view key, association_table table)
{
    return find_first(table, [key](const association& row) { return row.key == key; });
}

} // namespace

bool play_remote_sample(std::string_view sample)
{
    return play_remote_impl(sample, false);
}

bool play_remote_sample_loop(std::string_view sample)
{
    return play_remote_impl(sample, true);
}

bool play_sample_association_impl(std::string_view key, association_table table)
{
    const association* row = find_row(key, table);
    // A missing row and a sample that did not start both give false.
    return row && play_remote_sample(row->sample);
}

std::string play_sample_loop_association_impl(std::string_view key, association_table table, std::string_view own)
{
    const sound_service& sound = framework().sound();
    if (sound.is_sleep_mode)
        return {};
    const association* row = find_row(key, table);
    // Starting the loop is the last condition because it has an effect: it must not happen while
    // another loop runs.
    if (!sound.is_playing_sample_loop() && row && play_remote_sample_loop(row->sample))
        return std::string(own);
    framework().sound_theme().play_show_dialog_sound();
    return {};
}

std::string stop_sample_loop_association_impl(std::string_view held, std::string_view own)
{
    sound_service& sound = framework().sound();
    // A window whose loop never started holds the empty text, which differs from its own
    // abbreviation, so it leaves another window's loop running. In sleep mode the owner's loop is
    // stopped without asking whether it plays.
    if (held == own && (sound.is_sleep_mode || sound.is_playing_sample_loop())) {
        sound.stop_sample_loop();
        return {};
    }
    if (!sound.is_sleep_mode)
        framework().sound_theme().play_close_dialog_sound();
    return std::string(held);
}

} // namespace city::remote_music_player
