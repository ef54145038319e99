#pragma once

#include "engine/ui/barn_animation.h"
#include "engine/ui/dialog.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::chest_bank {

/// The chest opening after a take by hand: the chest drops in, bounces and opens, a sun rises behind it and the rewards
/// spring out with stars. A tap then flies them to their places and the window fades out.
class chest_bank_animation_open_dlg final : public dialog, public neighborhood::chest_bank_animation_open_params {
public:
    /// Seconds from the start of the opening to its end, while taps are refused.
    static constexpr double opening_time = 0.94;

private:
    /// A reward shown, and where its flight begins.
    struct reward_item {
        widget image;
        std::string tag;
        vector2 pos; ///< On the screen.
        const object_info* info = nullptr;
    };

    dialog_init_arg get_dialog_init_arg() override { return {.has_animation = false, .draw_background = false}; }
    void on_init_dialog() override;
    void handle_touch(const touch_event& touch) override;
    bool on_end_dialog() override;

    void start_animation_open_chest();
    void start_sun();
    void show_reward(std::string_view type_name, amount quantity, double delay, vector2 end_offset);
    std::vector<vector2> get_position_reward_list(int count) const;
    double get_widget_offset(int count) const;
    double get_top_widget(std::string_view tag) const;
    double get_width_widget(std::string_view tag) const;
    void star_particle_animation(const widget& target) const;
    void on_close_button_pressed();
    /// True while something flies or fades.
    bool show_barn_update_animation();
    static void barn_animation_callback();
    void animate(const widget& target, animator animation);

    bool m_animated = false;
    widget m_group;
    std::vector<widget> m_transforms_store;
    std::vector<reward_item> m_reward_item_barn_animation;
    city_barn_animation_impl m_barn_animator;
    barn_animator_params m_params;
};

} // namespace city::chest_bank
