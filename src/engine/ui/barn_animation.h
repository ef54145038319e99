#pragma once

#include "engine/ui/window.h"

#include <memory>
#include <string>
#include <vector>

namespace city {

enum class animation_e { roll_out, drop_down };

struct barn_animator_params {
    bool close_window = true; ///< At the end, without asking `on_end_dialog`.
    bool disable_dialog = false;
    bool disable_button = false;
    double time_coef = 1;
    std::string target_tag; ///< A widget of the desktop; empty for the storage.
    animation_e animation_type = animation_e::roll_out;
    bool need_raise = false;     ///< The flight goes over everything, the windows included.
    bool require_dialog = false; ///< Only from a window that is still there.
    bool show_selection = false; ///< The target widget is highlighted as the pictures land.
    city::callback callback;     ///< At the end, whether or not the window is still there.
};

/// Flies reward pictures from a window into the storage. A flight lasts over a second, copies its parameters, outlives
/// this object, and may run beside others.
class city_barn_animation_impl {
public:
    bool animation_started() const;
    /// The flights under way no longer count as started; the next one does again.
    void set_animation_started_false() { m_is_started_cleared = true; }

    /// One screen rectangle for each type name.
    void set_rewards_data(std::vector<std::string> type_names, std::vector<rectangle> rects);
    /// `owner` is the window that the parameters speak of, or any widget in it.
    void show_barn_update_animation(const barn_animator_params& params, const widget& owner);
    /// Entry n flies from the owner's widget "award_widget_" + n; an empty name or a missing widget is left out.
    void show_barn_update_animation_spinboard(
        const std::vector<std::string>& type_names, const barn_animator_params& params, const widget& owner);

private:
    std::vector<std::string> m_type_names;
    std::vector<rectangle> m_rects;
    std::shared_ptr<int> m_running_count = std::make_shared<int>(0);
    bool m_is_started_cleared = false;
};

} // namespace city
