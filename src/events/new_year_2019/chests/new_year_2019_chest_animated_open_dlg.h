#pragma once

#include "core/ui_animations.h"
#include "engine/ui/dialog.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::new_year {

constexpr std::string_view chest_animated_open_dlg_name = "new_year_2019_chest_animated_open_dlg";

/// What the window hands its opener when it opens the chest itself.
struct chest_open_request {
    std::optional<int> cell_position;
    callback succes_callback;
    callback error_callback;
};

struct chest_animated_open_params {
    /// Required: the chest's type name, which picks its pictures, and the reward shown with its quantity.
    std::optional<std::string> chest_name;
    std::optional<std::string> item_name;
    std::optional<amount> item_count;
    /// The store's window picks the reward up by itself and has no pick-up buttons.
    bool purchased_at_the_store = false;
    /// Called without a request while the window starts, and with one by the window's own opening.
    std::function<void(const chest_open_request*)> on_open_chest_callback;
    /// Called with the cell's position when the window ends without an opening of its own.
    std::function<void(std::optional<int>)> on_close_chest_callback;
    std::optional<int> chest_cell_position;
    /// The premium price of the window's own opening.
    amount gold_cost = 0;
};

/// A chest of the location opens: the lid opens frame by frame, the reward rises out with a turning glow behind it,
/// its count and name fade in and sparkles start; picking it up flies it to its HUD button and ends the window.
class new_year_2019_chest_animated_open_dlg final : public dialog, public chest_animated_open_params {
public:
    /// The window's own opening, for an opener that sells the chest here.
    void on_open_chest();
    bool is_animated() const { return m_is_animated; }

private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    bool on_end_dialog() override;
    void on_close_button_action() override { on_close_button_pressed(); }

    void start_animation_open_chest();
    void reward_comes_in();
    void glow_comes_in();
    void count_name_and_sparkles();
    void start_sparkles();
    void finish_animation();
    void prepare_buttons(bool active);
    /// Whether the window must stay open.
    bool show_barn_update_animation();
    void pick_up_reward();
    void on_close_button_pressed();
    void open();
    void animate(const widget& target, animator animation);

    bool m_is_animated = false;
    bool m_is_open_chest = false;
    std::string m_reward_type_name;
    std::string m_chest_pictures;
    std::vector<std::string_view> m_boosters_set;
    std::vector<widget> m_transforms_store;
    ui_utils::lifted_widgets m_top_gui_complete_anims_timers;
    std::optional<millis> m_last_tick;
};

} // namespace city::new_year
