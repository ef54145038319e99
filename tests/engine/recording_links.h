#pragma once

#include "engine/model/game_object.h"
#include "engine/platform/effects.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sound.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace city {

/// A mixer that writes down each call it hears, as "play rain", "loop rain", "pause rain" and so on.
struct recording_mixer : sound_link {
    // The sample's name is formatted into a string of its own, so the view need not outlive the
    // call. The same holds for the other lines noted here.
    void play(std::string_view sample) override { heard.push_back(fmt::format("play {}", sample)); }
    void play_loop(std::string_view sample) override { heard.push_back(fmt::format("loop {}", sample)); }
    void stop_loop(std::string_view sample) override { heard.push_back(fmt::format("stop {}", sample)); }
    void pause_loop(std::string_view sample) override { heard.push_back(fmt::format("pause {}", sample)); }
    void resume_loop(std::string_view sample) override { heard.push_back(fmt::format("resume {}", sample)); }
    std::vector<std::string> heard;
};

/// A device store that writes down each change it hears, as "write game.volume=7" or "erase game.music".
struct recording_store : preferences_link {
    // The value is noted as the text that arrives: a bool set to true reads "write game.sound=1".
    void write(std::string_view group, std::string_view key, std::string_view value) override
    {
        heard.push_back(fmt::format("write {}.{}={}", group, key, value));
    }
    void erase(std::string_view group, std::string_view key) override
    {
        heard.push_back(fmt::format("erase {}.{}", group, key));
    }
    std::vector<std::string> heard;
};

/// The device's effects, quiet but for the few that the engine's tests hear: "save_game", "drawing ID PART on" and
/// "apply_buildmaterials TYPE".
struct recording_effects final : device_effects {
    void save_game() override { heard.emplace_back("save_game"); }
    void update_all_sales() override {}
    void on_sale_stoped(std::int64_t) override {}
    void on_restart_event_succeeded(vorn_quest_id, std::int64_t) override {}
    void clear_extra_roads() override {}
    void set_tooltips(const game_object&, const std::vector<city_tooltip_data>&) override {}
    void update_stanby_status_image(const game_object&) override {}
    void reload_textures(const game_object&) override {}
    // The object is noted by its id and not by reference, so the line stays readable when the
    // object is gone. Switching off part level_1 of object 950 gives "drawing 950 level_1 off".
    void set_drawing_enabled(const game_object& object, std::string_view part, bool enabled) override
    {
        heard.push_back(fmt::format("drawing {} {} {}", object.id(), part, enabled ? "on" : "off"));
    }
    void set_local_proc_contract_input(const game_object&, object_type_id) override {}
    void set_city_hall_automation(const game_object&, bool) override {}
    void activate_multi_tool() override {}
    void on_object_purchased(std::string_view, vector2, int) override {}
    void on_tools_toolbar_button(std::string_view) override {}
    // The one effect that returns an answer. It agrees to whatever it is asked, so the tutorial
    // check does not hold up a test.
    bool check_transport_tutorial_resource(std::string_view, std::string_view, transport_object_type) override
    {
        return true;
    }
    void update_transit_context(object_id) override {}
    void on_craft_contract_put(const game_object&, int) override {}
    void on_craft_contract_picked(const game_object&, int, std::string_view) override {}
    void on_craft_contract_forced(const game_object&, int) override {}
    void prepare_rocket(const game_object&, std::string_view) override {}
    void prepare_start_rocket(std::string_view) override {}
    void start_rocket(std::string_view) override {}
    void follow_up_launch(object_id) override {}
    void set_clear(bool) override {}
    void update_chat_counter_label(int) override {}
    void update_add_coins_button() override {}
    void set_chat_button_online(bool) override {}
    void on_reward_flight(const std::vector<std::string>&, std::string_view, bool) override {}
    void lock_interface() override {}
    void resume_ad_mechanics() override {}
    void show_object_info_with_text_msgbox(
        std::string_view, std::string_view, std::string_view, std::string_view) override
    {
    }
    // Notes the request and opens nothing, so a test can tell that the engine handed the window
    // over to the device.
    void show_apply_buildmaterials_dialog(std::string_view certificate_type) override
    {
        heard.push_back(fmt::format("apply_buildmaterials {}", certificate_type));
    }
    void show_need_connect_message(bool) override {}
    void open_new_room(int) override {}
    void open_unsupported_room(std::string_view) override {}
    void open_unsupported_zone(int, int) override {}
    void on_add_chips_pressed() override {}
    void run_opener_callback(std::string_view) override {}
    // Holds only the effects that are noted above; a call to one of the empty methods leaves no
    // trace, so its absence from the list proves nothing.
    std::vector<std::string> heard;
};

} // namespace city
