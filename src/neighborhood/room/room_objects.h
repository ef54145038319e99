#pragma once

#include "core/city_scriptable_buildingsite.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/scene/sound_map.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
struct object_info;
}

namespace city::neighborhood {

/// The staged buildings of the clan room: their window and their status icon.
class neighborhood_buildsite final : public vorn_clans_buildsite_cycled {
public:
    static constexpr std::string_view name = "neighborhood_buildsite";

    std::string get_metro_style_script() override { return std::string(city_clans_metro_style_dlg); }
    std::string get_status_image_path_impl(int subobject) override;
};

/// The status icon of a room building: "status_ready_to_build" while a next stage can take materials.
std::string room_building_status_image(const object_info& info, bool build_unlocked);

/// Where the headquarters draws its copies of the clan emblem, by placement 1 to 3.
namespace neighborhood_buildsite_emblem {

constexpr int START_LEVEL_FOR_THIRD_EMBLEM = 7;

/// The slot (1 to 4) of a placement; placement 3 climbs to slot 4 from the level after the start level.
int fix_emblem_index(int index, std::optional<int> clan_level);
/// 0 outside placements 1 to 3; the headquarters hides placement 3 below the start level.
double get_emblem_scale(int index, std::string_view type, std::optional<int> clan_level);
vector2 slot_position(int slot);

} // namespace neighborhood_buildsite_emblem

/// The buildsite table of the clan headquarters in every city: taps, bubbles and the emblems it draws.
class scriptable_neiborhood_buildsite final : public buildsite_table, public headquarters_emblem_answers {
public:
    answer<bool> is_single_click_action(vorn_action action) override;
    answer<bool> is_queued_action_object(vorn_action) override { return false; }
    answer<vorn_action> get_default_action(vorn_action_params* params) override;
    answer<bool> is_need_transform_render_for_status() override { return true; }
    bubble_answer get_bubble_me_lua_script_name() override;
    bubble_answer get_bubble_friend_lua_script_name() override;
    answer<bool> preprocess_action(vorn_action, const vorn_action_params&) override { return {}; }

    bool is_check_display_rect_offsets() override { return m_check_display_rect_offsets; }
    double get_emblem_x(int index) override;
    double get_emblem_y(int index) override;
    int fix_emblem_index(int index);
    double get_emblem_scale(int index) override;
    std::optional<emblem_info> get_emblem() const;
    std::string get_emblem_icon() override;
    std::string get_border_icon() override;
    std::string get_bg_icon() override;
    std::optional<double> get_emblem_hue(std::string_view key) override;
    std::optional<double> get_emblem_saturation(std::string_view key) override;
    std::optional<double> get_emblem_lightness(std::string_view key) override;
    /// Switches the headquarters' drawing layers for the clan's membership and level; nothing without a manager.
    std::optional<bool> update_neighborhood_buildsite_view();

private:
    /// The colour index that the emblem's field names; nothing without an emblem or for another key.
    std::optional<int> color_index(std::string_view key) const;

    bool m_check_display_rect_offsets = true;
};

/// The order houses' music while their window is open.
class neighborhood_sounds final : public sound_map {
public:
    static constexpr std::string_view name = "neighborhood_sounds_impl";
    static constexpr std::string_view abbreviation = "neighborhood_sounds";

    std::string play_loop(const object_info& info) const override { return play_loop_impl(info); }
    std::string stop_loop(const std::string& playing) const override { return stop_loop_impl(playing); }
    static std::string play_loop_impl(const object_info& info);
    static std::string stop_loop_impl(std::string_view playing);
};

} // namespace city::neighborhood
