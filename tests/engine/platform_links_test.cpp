/*
 * Checks how the engine's services deal with the host's side of them: preferences, texts, sound,
 * the store and the video player. The usual test plugs in a link that records or answers, drives
 * the service, unplugs the link and compares what came through. The link is a local of the test
 * while the engine belongs to the fixture and outlives it, so it must be unplugged before the test
 * ends.
 */
#include "engine/bare_game.h"
#include "engine/offers/payments.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/recording_links.h"
#include "engine/startup/startup_platform.h"

namespace city {
namespace {

/// The engine alone: every platform service is a fake of the test's own, or none at all.
using platform_links = bare_game;

TEST_F(platform_links, preferences_reach_the_device_once_each_and_what_it_held_is_not_written_back)
{
    recording_store device;

    preference_store& store = m_engine.preferences();
    // Restoring is how a value the device already holds comes in, so it must not show up among the
    // writes.
    store.restore("game", "music", "1");
    store.set_link(&device);
    store.set_int("game", "volume", 7);
    // There is nothing to remove, so the device hears nothing; removing music below does reach it.
    store.remove_dictionary("game", "absent");
    store.remove_dictionary("game", "music");
    store.set_link(nullptr);
    // Without a link the value still holds in the engine, but the device does not hear of it.
    store.set_bool("game", "sound", true);

    EXPECT_EQ(device.heard, (std::vector<std::string>{"write game.volume=7", "erase game.music"}));
    EXPECT_EQ(store.get_int("game", "volume"), 7);
    EXPECT_TRUE(store.get_bool("game", "sound"));
    EXPECT_EQ(store.get_string("game", "music", "gone"), "gone");
}

TEST_F(platform_links, the_texts_and_preferences_that_the_game_asks_for_are_noted_only_for_a_host_that_wants_them)
{
    // The game reads them all the time; the shipped game keeps no list of what it asked.
    string_table& strings = m_engine.strings();
    preference_store& store = m_engine.preferences();
    strings.load("*Caption", "");
    store.get_string("game", "volume");
    EXPECT_FALSE(strings.is_asked("*Caption"));
    EXPECT_FALSE(store.is_asked("game", "volume"));

    // Noting starts here and does not reach back, so the texts and preferences are asked for
    // again.
    strings.remember_asked();
    store.remember_asked();
    strings.load("*Caption", "");
    // Removing a preference counts as asking for it, just as reading does.
    store.remove_dictionary("game", "volume");
    EXPECT_TRUE(strings.is_asked("*Caption"));
    EXPECT_TRUE(store.is_asked("game", "volume"));
    EXPECT_FALSE(store.is_asked("game", "sound"));
}

TEST_F(platform_links, the_loop_is_the_engines_and_the_mixer_hears_only_what_changes_it)
{
    recording_mixer mixer;

    sound_service& sound = m_engine.sound();
    // No loop plays yet, so this leaves nothing behind: the loop started next is not paused.
    sound.pause_sample_loop();
    sound.play_sample_loop("rain");
    // The loop began before there was a mixer, so plugging one in tells it "loop rain" at once.
    sound.set_link(&mixer);
    sound.pause_sample_loop();
    // The second pause changes nothing and is not passed on; the same goes for the second stop
    // below.
    sound.pause_sample_loop();
    sound.resume_sample_loop();
    m_engine.sound_theme().play_show_dialog_sound();
    sound.stop_sample_loop();
    sound.stop_sample_loop();
    sound.set_link(nullptr);

    EXPECT_EQ(mixer.heard,
        (std::vector<std::string>{"loop rain", "pause rain", "resume rain", "play show_dialog", "stop rain"}));
    EXPECT_FALSE(sound.is_playing_sample_loop());
}

TEST_F(platform_links, a_purchase_ends_on_a_later_turn_and_fails_without_a_store)
{
    struct : store_link {
        void request_products_info(const std::vector<std::string>&) override {}
        void purchase(std::string_view, std::function<void(bool)> on_result) override
        {
            // The result is posted, not called here, and the callback moves into the posted task
            // because the parameter is gone once purchase returns.
            framework().post([on_result = std::move(on_result)] { on_result(true); });
        }
    } store;

    std::vector<std::string> results;
    const auto note = [&](std::string name) {
        // The name is captured by copy, as it ends with the call to note, while results outlives
        // the callbacks.
        return [&results, name](bool succeeded) { results.push_back(name + (succeeded ? " bought" : " failed")); };
    };
    purchase_product("gold_1", note("without"));
    m_engine.plug_in<store_link>(&store);
    purchase_product("gold_1", note("with"));
    // The store's answer already waits for the next turn, so it arrives even though the store is
    // unplugged.
    m_engine.plug_in<store_link>(nullptr);
    EXPECT_TRUE(results.empty());

    m_engine.turn();
    EXPECT_EQ(results, (std::vector<std::string>{"without failed", "with bought"}));
}

TEST_F(platform_links, a_splash_video_that_no_player_can_show_has_played_on_the_next_turn)
{
    splash_video_player& player = m_engine.add_component<splash_video_player>();
    int played = 0;
    player.play_video("partner_intro.mp4", {.on_video_played = [&] { ++played; }});
    EXPECT_EQ(played, 0);

    settle();
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(player.is_playing());
    // Turning on again shows that the callback runs once, not at each turn.
    settle();
    EXPECT_EQ(played, 1);
}

} // namespace
} // namespace city
