/*
 * Checks which sample or loop is heard for an object type when an action is done on it, a resource
 * is picked from it or its window opens and closes. Each test builds a type from a few JSON
 * members, triggers the sound and compares the text from heard(). That text covers the sounds
 * since the previous heard() call, so a check also fails on a stray sound left by the steps before
 * it.
 */
#include "core/sound/remote_music_player.h"
#include "engine/model/object_factory.h"
#include "engine/platform/resources.h"
#include "engine/platform/sound.h"
#include "engine/scene/sound_map.h"
#include "harness/game_test.h"

namespace city {
namespace {

class sound_maps_test : public game_test {
protected:
    // Registers a type from its superclass and some extra JSON members and returns it. The members
    // go in front of superclass_name, so they need a comma after them unless there are none: a
    // lone "no_map" gives {"superclass_name": "no_map"}. The parse result is dereferenced
    // unchecked, so members must be well-formed and bring no trailing comma. Most calls register
    // "test_type" anew, and the tests finish with one returned reference before they do so.
    const object_info& type(std::string_view superclass, std::string_view members = "", std::string name = "test_type")
    {
        const auto json =
            fmt::format(R"({{{}{}"superclass_name": "{}"}})", members, members.empty() ? "" : ",", superclass);
        return framework().object_factory().add_object_type(std::move(name), *json_value::parse(json));
    }
};

TEST_F(sound_maps_test, each_action_map_answers_its_own_action)
{
    // An empty sample means that the type has no sound for the action. type_name is set where the
    // type's own name decides: two rows share superclass and arms_type "air_force", yet
    // "a_transport_helicopter2" gets the helicopter sample and "test_type" the aviation one.
    const struct {
        const char* superclass;
        vorn_action action;
        const char* members;
        std::string sample;
        const char* type_name = "test_type";
    } cases[] = {
        {"airport_gamble_plane_city_factory_base", action_put, "", "items/send_airplane"},
        {"airport_plane_city_factory_base", action_put, "", "items/send_airplane"},
        {"bus_station_terrain_base", action_send_bus, R"("transport_type": "bus")", "items/send_bus"},
        {"train_station_global_terrain_base", action_send_bus, R"("station_tag": "international_port")",
            "items/send_ship"},
        {"train_station_terrain_base", action_send_bus, R"("station_tag": "central_station")", "items/send_train"},
        {"train_station_terrain_base", action_send_bus, R"("station_tag": "global_station")", ""},
        {"train_station_with_parts", action_send_bus, R"("station_tag": "cargo_port")", "items/send_dock"},
        {"train_station_x_buildsite_base", action_pick, R"("transport_type": "train")", "ic/bubble_monorail_station"},
        {"train_station_x_buildsite_base", action_pick,
            R"("transport_type": "mining_trains", "station_tag": "mining_oil_station2")", "ic/bubble_oil_complex"},
        {"spaceport_factory_base", action_pick, R"("train_animation_route": ["screw_factory", "x"])",
            "rb/36_engine_plant_and_screw_factory_detail_built"},
        {"spaceport_factory_base", action_pick, R"("train_animation_route": ["screw_factory"])", ""},
        {"spaceport_assembly_factory_base", action_pick,
            R"("train_animation_route": ["assembly_plant_research_vessels", "x"])",
            "rb/41_[39_mb_navy_yard_prototype_build]"},
        {"prototype_buildsite_base", action_replace, R"("arms_type": "air_force")",
            "mb/34_mb_aviation_prototype_built"},
        {"prototype_buildsite_base", action_replace, R"("arms_type": "air_force")",
            "mb/35_mb_helicopter_prototype_build", "a_transport_helicopter2"},
        {"prototype_buildsite_base", action_replace, R"("arms_type": "missiles", "produce": "more")", ""},
        {"spaceport_prototype_buildsite_base", action_replace, "",
            "rb/39_bows_and_superstructures_plants_prototype_built_v3", "fore6_prototype"},
        {"spaceport_prototype_buildsite_base", action_replace, "", "", "fore7_prototype"},
        {"no_map", action_put, "", ""},
    };
    for (const auto& each : cases) {
        const object_info& info = type(each.superclass, each.members, each.type_name);
        // No row has a sound for action_clean. A sample played here by mistake would also spoil
        // the heard() check below.
        EXPECT_FALSE(play_action_sound(action_clean, info));
        // The return value has to agree with the sound: true exactly when a sample was played.
        EXPECT_EQ(play_action_sound(each.action, info), !each.sample.empty()) << each.superclass;
        EXPECT_EQ(heard(), each.sample) << each.superclass;
    }

    // The picked resource matters as well as the type: the refinery answers to "fuel_res" but not
    // to "satellites". The three calls share one heard(), so the failed one must add nothing
    // between or after the two samples.
    EXPECT_TRUE(play_pick_resource_sound(type("factory_with_queue_base"), "satellites"));
    EXPECT_TRUE(play_pick_resource_sound(type("oil_refinery_factory_base"), "fuel_res"));
    EXPECT_FALSE(play_pick_resource_sound(type("oil_refinery_factory_base"), "satellites"));
    EXPECT_EQ(heard(), "mb/44_mb_rocket_sending(48); or/17_or_fuel");
}

TEST_F(sound_maps_test, each_window_map_starts_and_stops_its_loop)
{
    // An empty loop means that nothing in the map fits, and the window falls back to the common
    // dialog sounds. A beltway id of 0 counts as a real id: it has its own loop, while a type
    // without the member has none.
    const struct {
        const char* superclass;
        const char* members;
        std::string loop;
    } cases[] = {
        {"administration_subway_terrain_base", "", "items/items_subway"},
        {"beltway_transportation_base", R"("beltway_bound_id": 0)", "kad/1_kad_scheme"},
        {"beltway_transportation_base", R"("beltway_bound_id": 10)", "6_kad_geovextrum"},
        {"beltway_transportation_base", "", ""},
        {"military_factory_base", R"("military_equipment": {"arms_tag": "missiles_item"})",
            "mb/45_mb_rocket_factory_loop"},
        {"military_factory_base", "", ""},
        {"train_station_global_terrain_base", R"("transport_type": "mining_trains", "station_tag": "cargo_port")",
            "items/items_marine_ports"},
        {"train_station_global_terrain_base", R"("transport_type": "mining_trains", "station_tag": "train")", ""},
        {"train_station_global_terrain_base",
            R"("transport_type": "gambling_train", "station_tag": "international_port")",
            "items/items_marine_ports_gamble"},
        {"train_station_global_terrain_base", R"("transport_type": "gambling_train")", "items/items_monorail"},
        {"military_base_object_base", R"("arms_type": "submarines")", "mb/33_mb_submarine_base_loop"},
        {"buildsite_terrain_base", R"("shop_department": "buildsite", "produce": "entry_to_subway_tunnel_g_stage1")",
            "items/items_subway"},
        {"buildsite_terrain_base", R"("shop_department": "transport", "sub_shop_department": "airport_objects")",
            "items/items_bus_transport"},
        {"research_base_launching_pad_base", R"("produce": "bm_launching_pad_stage1")", "rb/34_tunnel_to_run_loop"},
        {"research_launching_pad_with_pre_ship_base", R"("produce": "deepwater_technology_launching_pad_stage1")",
            "rb/23_[32_mb_submarine_factory_loop]"},
        {"spaceport_assembly_factory_base", R"("train_animation_route": ["bm_assembly_factory", "x"])",
            "rb/31_assembly_plant_drilling_machines_loop"},
        {"spaceport_factory_base", R"("train_animation_route": ["fuselages_factory", "x"])",
            "rb/4_fuselages_plant_loop"},
        {"no_map", "", ""},
    };
    for (const auto& each : cases) {
        // A new window for each row keeps a loop from being carried over to the next type.
        object_window_sounds window;
        window.on_show(type(each.superclass, each.members));
        window.on_close();
        // A row with a loop has to start and stop that same loop and play no dialog sounds
        // besides, as in "loop items/items_subway; stop items/items_subway".
        const auto expected =
            each.loop.empty() ? "show_dialog; close_dialog" : fmt::format("loop {0}; stop {0}", each.loop);
        EXPECT_EQ(heard(), expected) << each.superclass;
    }

    // A building site of the "houses" department is the exception to the fallback: it does not
    // even play show_dialog. The window is a temporary that is gone before heard() is asked, so
    // its end is silent too.
    object_window_sounds().on_show(type("buildsite_terrain_base", R"("shop_department": "houses")"));
    EXPECT_EQ(heard(), "");
}

TEST_F(sound_maps_test, a_loop_belongs_to_its_window_until_a_train_window_takes_it)
{
    // All three windows show the same type. station starts the loop; other finds it running, so it
    // plays the dialog sounds and leaves the loop alone when it closes.
    object_window_sounds station, other, train;
    const object_info& info = type("train_station_global_terrain_base", R"("transport_type": "train")");
    station.on_show(info);
    other.on_show(info);
    other.on_close();
    EXPECT_EQ(heard(), "loop items/items_bus_transport; show_dialog; close_dialog");

    // In the train context the window stops the running loop and starts its own. station closes
    // last and no longer has a loop to stop, so it ends with close_dialog like a window that never
    // had one.
    train.on_show(info, sound_context::metro_style_train);
    train.on_close();
    station.on_close();
    EXPECT_EQ(heard(),
        "stop items/items_bus_transport; loop items/items_train_transport; stop items/items_train_transport; close_dialog");
}

TEST_F(sound_maps_test, sleep_mode_is_silent_but_still_stops_the_own_loop)
{
    object_window_sounds first, second;
    const object_info& subway = type("administration_subway_terrain_base");
    first.on_show(subway);
    // Sleep mode begins while the loop of first is running. second must then be silent at both
    // ends, but first still has to stop what it started, or the loop would play on.
    framework().sound().is_sleep_mode = true;
    second.on_show(subway);
    second.on_close();
    first.on_close();
    EXPECT_EQ(heard(), "loop items/items_subway; stop items/items_subway");

    // Sleep mode is still on here. It mutes the loop of the subway type, while a type without a
    // fitting loop still gets its show_dialog.
    second.on_show(type("spaceport_factory_base"));
    EXPECT_EQ(heard(), "show_dialog");
}

TEST_F(sound_maps_test, a_sample_that_is_not_there_is_fetched_and_skipped)
{
    using remote_music_player::play_remote_sample;
    framework().resources_mgr().set_status("music/late", resource_status::not_downloaded);
    framework().resources_mgr().set_status("music/wrong", resource_status::unknown);
    // Each call is reached only if the one before it returned false, so all three names are tried:
    // the empty one, one of unknown status and one that is not downloaded yet. Each is refused for
    // a different reason, which the log lines tell apart.
    EXPECT_FALSE(play_remote_sample("") || play_remote_sample("wrong") || play_remote_sample("late"));
    EXPECT_TRUE(logged("Bad music name") && logged("Wrong mp3 file: music/wrong"));
    EXPECT_TRUE(logged("This mp3 file not downloaded yet: music/late"));

    settle();
    // The download has finished by now, yet the sample must not start by itself long after it was
    // asked for. A new request plays it.
    EXPECT_EQ(heard(), "");
    EXPECT_TRUE(play_remote_sample("late"));
}

} // namespace
} // namespace city
