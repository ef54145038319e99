#pragma once

#include "craft/airplanes/dialog/airplane_actions.h"
#include "craft/airplanes/dialog/airplane_animations.h"
#include "craft/airplanes/dialog/airplane_cell.h"
#include "engine/scene/object_dialog_params.h"
#include "support/throttle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::craft {

/// The window of the cargo planes: a list with a cell for each. It decides when a cell is redrawn, and only reads the
/// model.
class craft_airplanes_dlg final : public dialog, public object_dialog_params {
public:
    /// Makes every cell anew, which ends all animations. False, with the list as it was, when there are no planes.
    bool update_dialog(bool is_first_launch = false);
    /// With the model's order, or else with the one that the cell shows. A redraw that has to wait counts as done.
    bool update_cell(const std::string& airplane_idx, bool update_data);
    /// With the model's order; when that fails, the whole list is rebuilt.
    bool update_cell_save(const std::string& airplane_idx);
    /// Redraws the cell of a plane waiting to be loaded when its order has changed since it was drawn (a load's
    /// answer, a state, a take-back), and any cell whose plane is now of another stage on the field, so that a tap
    /// acts on what the cell shows. True when it did.
    bool show_current(const std::string& airplane_idx);
    /// While a load sent from here is unanswered its plane is drawn at the airport, loaded: a take-off that the load
    /// brings shows when it is answered, whatever redraws the cell meanwhile.
    void hold_at_airport(const std::string& airplane_idx, bool held);

    /// Good until the next rebuild.
    airplane_cell* find_cell(std::string_view airplane_idx);
    const name_map<airplane_cell>& cells() const { return m_cells_data; }

private:
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    void handle_touch(const touch_event& touch) override { m_bubbles.handle_touch(touch); }
    void end_dialog() override;

    void give_up(std::string_view reason) const;
    widget create_cell(const widget& list, int index, const rectangle& rect);

    /// The plane that the dialog was opened for.
    std::string m_selected_idx;
    std::vector<airplane_order> m_airplanes_data;
    name_map<airplane_cell> m_cells_data;
    /// Whether a factory stood as the cells were drawn.
    bool m_does_factories_created = false;
    /// The planes with loads sent from here and not yet answered, with their number.
    name_map<int> m_held_at_airport;

    static constexpr millis tick_dt = 300;
    tick_throttle m_refresh{more_than(tick_dt)};
    std::optional<std::int64_t> m_server_time;
    bool m_colon_visible = false;

    airplane_bubble_holder m_bubbles{*this};
    airplane_animations m_animations{*this};
    airplane_actions m_actions{*this, m_animations, m_bubbles};
};

} // namespace city::craft
