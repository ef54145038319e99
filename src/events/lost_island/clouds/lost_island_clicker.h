#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/barn_animation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
}

namespace city::lost_island {

constexpr std::string_view clicker_class_name = "lost_island_clicker";
constexpr std::string_view clicker_bubble_name = "lost_island_clicker_bubble";

/// A reward text's items: the pieces between ",", each "type id:count"; empty pieces and pieces without both parts
/// are left out.
std::vector<std::pair<std::int64_t, amount>> split_rewards(std::string_view text);

/// A clicker object of the island: it shows the cloud that the clouds manager gave it, opens the cloud's bubble, and
/// once the cloud is picked shows its rewards.
class lost_island_clicker final : public vorn_building_base {
public:
    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_need_transform_render_for_status() override { return true; }
    bool is_need_reload_status_texture() override { return true; }
    std::string get_status_image_path_impl(int subobject) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    bool need_update_bubble() override { return false; }

    /// For the pick: it frees the cloud and shows `rewards`, the reward text read at the tap.
    callback get_cloud_click_succes_callback(std::optional<std::string> rewards);
    void on_cloud_click_succes_callback(const std::optional<std::string>& rewards);
};

/// The cloud's bubble: its caption and first reward, which it opens onto, and a tap that picks the cloud.
class lost_island_clicker_bubble final : public bubble {
public:
    void set_content() override;
    void on_timer(millis tick) override;
    bool need_draw_default_back() const override { return false; }

private:
    void on_tap();
    void update_animation(double step);
    void do_cloud_pick(game_object* object);
    std::string get_cloude_text(game_object* object);

    static constexpr double duration = 0.3;
    static constexpr double fade_duration = 0.1;

    double m_time = 0;
    bool m_playing = true;
    double m_begin_width = 0;
    double m_end_width = 0;
    std::optional<millis> m_last_tick;
};

void register_lost_island_clicker(engine& host);

} // namespace city::lost_island
