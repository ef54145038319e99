/*
 * Checks how a port's implementations are connected to the engine and withdrawn again: what has to
 * be there before the first turn, that a live connection is not overwritten, and what a link hears
 * when it comes late. The plug_check tests build an engine by hand over a folder of test data; the
 * plugging tests use the running engine of bare_game. The links note the calls they get as lines
 * of text, which the tests compare with what was expected. Links made inside a test are withdrawn
 * with a null pointer before they go out of scope.
 */
#include "engine/bare_game.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/offers/certificates.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sound.h"
#include "engine/recording_links.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/dialog.h"
#include "engine/ui/edit.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/layouts.h"
#include "engine/workshops/stage_tree.h"

namespace city {
namespace {

// A requires expression turns a call that does not compile into false instead of a build error.
// This works only while plug_in rejects a wrong type in its declaration: an error raised inside
// its body would stop the build here.
template <class Interface>
constexpr bool can_plug_in = requires(engine& host, Interface* implementation)
{
    host.plug_in<Interface>(implementation);
};

// A link goes to its service, and an implementation is plugged in as its interface: neither compiles as an interface.
static_assert(can_plug_in<file_api> && can_plug_in<text_measure>);
static_assert(!can_plug_in<sound_link> && !can_plug_in<preferences_link>);
// The tests below write plug_in<file_api>(&documents), where the pointer converts to its base.
// Naming the concrete class as the interface is what has to be rejected.
static_assert(!can_plug_in<held_documents> && !can_plug_in<half_em_text>);

/// A server that hears nothing.
struct deaf_server final : server_link {
    // The tests need a server link that is present and never look at what is sent through it.
    void send(const wire_command&) override {}
};

TEST(plug_check, the_engine_does_not_start_without_what_it_cannot_do_without_and_names_each)
{
    folder_package package{"tests/engine/data"};
    engine host(package);
    // Matching the end of the message makes the list exact: with one more or one fewer name after
    // "cannot start without", or with the names in another order, the match fails.
    const auto fails_naming = [](std::string_view names) {
        return testing::ThrowsMessage<error>(testing::EndsWith(fmt::format("cannot start without {}", names)));
    };
    EXPECT_THAT([&] { host.check_plugs(); }, fails_naming("server_link, file_api, device_effects"));
    // A port that does not check is stopped on the first turn, before anything runs.
    EXPECT_THAT([&] { host.turn(); }, fails_naming("server_link, file_api, device_effects"));

    held_documents documents;
    recording_effects effects;
    host.plug_in<file_api>(&documents);
    host.plug_in<device_effects>(&effects);
    // With two of the three in place the message has to end in the server alone, so the names
    // already supplied must have left the list.
    EXPECT_THAT([&] { host.turn(); }, fails_naming("server_link"));

    deaf_server server;
    // The server link goes to the command processor and not through plug_in, yet the same check
    // counts it.
    host.cmd_processor().set_server_link(&server);
    EXPECT_NO_THROW(host.check_plugs());
    EXPECT_NO_THROW(host.turn());
    // The host is declared before the links and so is destroyed after them. Without these three
    // calls it would hold pointers to dead objects for the end of its life.
    host.cmd_processor().set_server_link(nullptr);
    host.plug_in<device_effects>(nullptr);
    host.plug_in<file_api>(nullptr);
}

TEST(plug_check, hides_the_connection_token_that_the_port_set_after_the_engine_was_built)
{
    folder_package package{"tests/engine/data"};
    engine host(package);
    std::vector<std::string> lines;
    host.log().set_sink([&](const log_line& line) { lines.push_back(line.text); });
    // Set after the constructor has run, so the engine cannot have picked the token up while it
    // was being built; check_plugs comes later and is the call that has to make the log hide it.
    host.backend_connection().access_token = "port-token-7";
    held_documents documents;
    recording_effects effects;
    deaf_server server;
    host.plug_in<file_api>(&documents);
    host.plug_in<device_effects>(&effects);
    host.cmd_processor().set_server_link(&server);
    host.check_plugs();
    conlog("sent with port-token-7");
    // Only the last line is compared, since the steps before may have logged lines of their own.
    EXPECT_EQ(lines.back(), "sent with ***");
    // The sink refers to the local lines, which are destroyed before the host, so it has to go
    // first.
    host.log().set_sink({});
    host.cmd_processor().set_server_link(nullptr);
    host.plug_in<device_effects>(nullptr);
    host.plug_in<file_api>(nullptr);
}

using plugging = bare_game;

TEST_F(plugging, an_interface_that_must_be_plugged_in_is_named_when_it_is_missing)
{
    // The fixture has already plugged its documents in, so the place has to be emptied first. The
    // accessor then throws an error with the interface's name in it.
    m_engine.plug_in<file_api>(nullptr);
    EXPECT_THAT([] { documents(); }, testing::ThrowsMessage<error>(testing::HasSubstr("file_api")));
    m_engine.plug_in<file_api>(&m_documents);
    EXPECT_EQ(&documents(), &m_documents);
}

TEST_F(plugging, a_second_plug_over_a_live_one_fails_and_leaves_the_first)
{
    const auto twice = [](std::string_view name) {
        return testing::ThrowsMessage<error>(testing::HasSubstr(fmt::format("{} is plugged in twice", name)));
    };
    held_documents other_documents;
    EXPECT_THAT([&] { m_engine.plug_in<file_api>(&other_documents); }, twice("file_api"));
    // Plugging in the very same object again fails too: what counts is that the place is taken,
    // not by whom.
    EXPECT_THAT([&] { m_engine.plug_in<file_api>(&m_documents); }, twice("file_api"));
    EXPECT_EQ(&documents(), &m_documents);

    deaf_server other_server;
    EXPECT_THAT([&] { processor().set_server_link(&other_server); }, twice("server_link"));
    recording_mixer mixer, other_mixer;
    m_engine.sound().set_link(&mixer);
    EXPECT_THAT([&] { m_engine.sound().set_link(&other_mixer); }, twice("sound_link"));
    // A refused link must not have displaced the first one, so the sample reaches mixer and
    // other_mixer stays empty.
    m_engine.sound().play_sample("bell");
    EXPECT_EQ(mixer.heard, std::vector<std::string>{"play bell"});
    EXPECT_TRUE(other_mixer.heard.empty());

    // Withdrawn first, another takes its place.
    m_engine.sound().set_link(nullptr);
    m_engine.sound().set_link(&other_mixer);
    m_engine.sound().set_link(nullptr);
    m_engine.plug_in<file_api>(nullptr);
    m_engine.plug_in<file_api>(&other_documents);
    EXPECT_EQ(&documents(), &other_documents);
    // The fixture's documents go back in before other_documents goes out of scope.
    m_engine.plug_in<file_api>(nullptr);
    m_engine.plug_in<file_api>(&m_documents);

    // A type local to this test cannot have been added by anyone else, so it is the second add
    // that throws.
    struct counter {};
    m_engine.add_component<counter>();
    EXPECT_THROW(m_engine.add_component<counter>(), error);
}

struct idle_listener final : listener {};
struct own_window final : dialog {};

TEST_F(plugging, a_module_name_is_registered_once_and_only_a_stand_in_is_replaced_by_name)
{
    module_registry& modules = m_engine.modules();
    modules.add<idle_listener>("watcher");
    EXPECT_THAT([&] { modules.add<idle_listener>("watcher"); },
        testing::ThrowsMessage<error>(testing::HasSubstr("the listener watcher is registered twice")));
    EXPECT_THAT([&] { modules.add<own_window>("shop_dlg"); },
        testing::ThrowsMessage<error>(testing::HasSubstr("the dialog shop_dlg is registered twice")));

    modules.replace_placeholder<own_window>("shop_dlg");
    EXPECT_NE(dynamic_cast<own_window*>(modules.create<dialog>("shop_dlg").get()), nullptr);
    for (const std::string_view name : {"shop_dlg", "message_box"})
        EXPECT_THAT([&] { modules.replace_placeholder<own_window>(name); },
            testing::ThrowsMessage<error>(testing::HasSubstr(fmt::format("there is no stand-in dialog {}", name))));
}

TEST_F(plugging, the_certificates_window_and_a_stage_trees_drawings_are_the_devices)
{
    show_apply_buildmaterials_dialog("certificate_small");
    EXPECT_FALSE(m_engine.windows().desktop().find_child("apply_buildmaterials_dlg"));

    add_type("tree", R"({"type_id": 950, "kind": "city_stage_tree_base"})");
    const game_object& tree = place("tree", R"({"id": 950})");
    const auto& stages = dynamic_cast<const city_stage_tree_base&>(tree.scripting_object());
    // The second call changes nothing and must not reach the device: three calls leave two lines,
    // one off and one on.
    stages.set_drawing_enabled("level_1", false);
    stages.set_drawing_enabled("level_1", false);
    stages.set_drawing_enabled("level_1", true);
    EXPECT_TRUE(tree.is_drawing_enabled("level_1"));
    EXPECT_EQ(m_effects.heard,
        (std::vector<std::string>{
            "apply_buildmaterials certificate_small", "drawing 950 level_1 off", "drawing 950 level_1 on"}));
}

TEST_F(plugging, a_link_plugged_in_late_hears_what_already_runs)
{
    recording_mixer mixer, paused_mixer, idle_mixer;

    sound_service& sound = m_engine.sound();
    // The loop starts on idle_mixer, which hears no stop when it is withdrawn. Each later mixer is
    // first told the state it missed: mixer gets "loop rain", paused_mixer gets "loop rain" and
    // "pause rain". Once the loop is stopped there is nothing left to tell, so idle_mixer hears
    // nothing on its second turn.
    sound.set_link(&idle_mixer);
    sound.play_sample_loop("rain");
    sound.set_link(nullptr);
    sound.set_link(&mixer);
    sound.pause_sample_loop();
    sound.set_link(nullptr);
    sound.set_link(&paused_mixer);
    sound.stop_sample_loop();
    sound.set_link(nullptr);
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
    // Asked for while no keyboard is plugged in, the request is kept, and the device hears "show
    // name" on arrival.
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
    // Restored values are what the device held already, so they are no changes: lang stays "de"
    // and is not written back.
    store.restore("game", "music", "1");
    store.restore("game", "lang", "de");
    store.restore("game", "skin", "old");
    store.set_int("game", "volume", 3);
    // Only the latest value of a key is waiting, so the device gets volume 7 and never hears of 3.
    store.set_int("game", "volume", 7);
    store.remove_dictionary("game", "music");
    store.set_string("game", "skin", "new");
    store.set_link(&device);
    store.set_bool("game", "sound", true);
    store.set_link(nullptr);
    // The first device has taken the earlier changes, so this one, made between two links, is all
    // that next_device gets.
    store.set_string("game", "lang", "fr");
    store.set_link(&next_device);
    store.set_link(nullptr);

    // The waiting changes may come in any order; only the sound, set after the device came, has to
    // be last.
    EXPECT_THAT(device.heard,
        testing::UnorderedElementsAre(
            "write game.volume=7", "erase game.music", "write game.skin=new", "write game.sound=1"));
    EXPECT_EQ(device.heard.back(), "write game.sound=1");
    EXPECT_EQ(next_device.heard, std::vector<std::string>{"write game.lang=fr"});
}

} // namespace
} // namespace city
