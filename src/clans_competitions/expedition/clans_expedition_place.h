#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <string>
#include <string_view>

namespace city::clans_competitions {

/// The map object of the clan expedition: while an expedition runs it has no bubble, shows whether rewards wait,
/// and a tap on its status image opens the expedition's window.
class clans_expedition_place final : public scriptable_game_object {
public:
    static constexpr std::string_view name = "clans_expedition_place";

    bool is_expedition_available() const;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    bool is_single_click_action(vorn_action) override { return is_expedition_available(); }
    bool is_need_transform_render_for_status() override { return is_expedition_available(); }
    bool is_need_reload_status_texture() override { return is_expedition_available(); }
    std::string get_status_image_path_impl(int subobject) override;
    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_monetization_bubble_enabled() override { return false; }

private:
    /// 0 when no expedition runs for the object.
    vorn_quest_id get_event_id() const;
};

/// Some quest of the competition event of the expedition is ready and not completed.
bool has_not_taken_rewards(vorn_quest_id event_id);

} // namespace city::clans_competitions
