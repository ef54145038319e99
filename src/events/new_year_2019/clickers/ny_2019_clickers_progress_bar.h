#pragma once

#include "engine/ui/dialog.h"
#include "events/new_year_2019/clickers/ny_2019_clickers.h"

#include <optional>

namespace city::new_year {

/// For a few seconds after a tap, how far the clicker points are from the next reward of the clicker ladder. A further
/// tap while it is open moves the fill on from the new points.
class ny_2019_clickers_progress_bar final : public dialog, public clickers_progress_bar_touch {
public:
    static constexpr millis progress_animation_time = 400;
    static constexpr millis show_window_time = 3000;
    static constexpr double fade_animation_time = 0.17;

    void on_touch_me() override;

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void on_close_play_sound() override {}

    /// False when the bar has nothing to show and ends.
    bool compute_progress();
    void set_fill(double points) const;
    void show_reward() const;
    void start_closing();

    std::optional<millis> m_start_anim_time;
    double m_before_num_click = 0;
    double m_after_num_click = 0;
    double m_maximal_num_click = 0;
    double m_anim_duration = 0;
    bool m_need_show_reward = false;
    bool m_need_to_destroy_dialog = false;
    double m_full_width = 0;
};

} // namespace city::new_year
