#include "engine/bare_game.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sound.h"
#include "engine/recording_links.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/edit.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

template <class Interface>
constexpr bool can_plug_in = requires(engine& host, Interface* implementation)
{
    host.plug_in<Interface>(implementation);
};

// A link goes to its service, and an implementation is plugged in as its interface: neither compiles as an interface.
static_assert(can_plug_in<file_api> && can_plug_in<text_measure>);
static_assert(!can_plug_in<sound_link> && !can_plug_in<preferences_link>);
static_assert(!can_plug_in<held_documents> && !can_plug_in<half_em_text>);

using plugging = bare_game;

TEST_F(plugging, an_interface_that_must_be_plugged_in_is_named_when_it_is_missing)
{
    EXPECT_THAT([] { documents(); }, testing::ThrowsMessage<error>(testing::HasSubstr("file_api")));
    held_documents folder;
    m_engine.plug_in<file_api>(&folder);
    EXPECT_EQ(&documents(), &folder);
    m_engine.plug_in<file_api>(nullptr);
}

TEST_F(plugging, a_link_plugged_in_late_hears_what_already_runs)
{
    recording_mixer mixer, paused_mixer, idle_mixer;

    sound_service& sound = m_engine.sound();
    sound.set_link(&idle_mixer);
    sound.play_sample_loop("rain");
    sound.set_link(&mixer);
    sound.pause_sample_loop();
    sound.set_link(&paused_mixer);
    sound.stop_sample_loop();
    sound.set_link(&idle_mixer);
    sound.set_link(nullptr);
    EXPECT_EQ(mixer.heard, (std::vector<std::string>{"loop rain", "pause rain"}));
    EXPECT_EQ(paused_mixer.heard, (std::vector<std::string>{"loop rain", "pause rain", "stop rain"}));
    EXPECT_EQ(idle_mixer.heard, (std::vector<std::string>{"loop rain"}));

    struct : keyboard_link {
        void show(const widget& field) override { heard.push_back("show " + field.tag()); }
        void hide(const widget& field) override { heard.push_back("hide " + field.tag()); }
        std::vector<std::string> heard;
    } device;
    const widget field = m_engine.json_ui_manager().create_from_string(
        R"({"type": "lumo_edit", "tag": "name"})", "", m_engine.windows().desktop());
    keyboard().show_for(field);
    m_engine.plug_in<keyboard_link>(&device);
    keyboard().hide_keyboard();
    m_engine.plug_in<keyboard_link>(nullptr);
    EXPECT_EQ(device.heard, (std::vector<std::string>{"show name", "hide name"}));
}

TEST_F(plugging, a_device_store_plugged_in_late_gets_what_changed_before_it_came_and_not_what_it_held)
{
    recording_store device, next_device;

    preference_store& store = m_engine.preferences();
    store.restore("game", "music", "1");
    store.restore("game", "lang", "de");
    store.restore("game", "skin", "old");
    store.set_int("game", "volume", 3);
    store.set_int("game", "volume", 7);
    store.remove_dictionary("game", "music");
    store.set_string("game", "skin", "new");
    store.set_link(&device);
    store.set_bool("game", "sound", true);
    store.set_link(nullptr);
    store.set_string("game", "lang", "fr");
    store.set_link(&next_device);
    store.set_link(nullptr);

    EXPECT_THAT(device.heard,
        testing::UnorderedElementsAre(
            "write game.volume=7", "erase game.music", "write game.skin=new", "write game.sound=1"));
    EXPECT_EQ(device.heard.back(), "write game.sound=1");
    EXPECT_EQ(next_device.heard, std::vector<std::string>{"write game.lang=fr"});
}

} // namespace
} // namespace city
