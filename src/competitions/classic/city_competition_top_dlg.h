#pragma once

#include "competitions/classic/city_top_rows.h"
#include "engine/competitions/city_competition_windows.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "support/throttle.h"

#include <map>
#include <optional>
#include <string>

namespace city::competitions {

/// A classic competition's world and local tops. While it runs the window has a timer, gifts and a way to more points;
/// once it is calculated, the archive text and a way back.
class city_competition_top_dlg final : public dialog, public city_competition_top_dlg_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool is_lock_interface() const override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void choose_form() const;
    void bind_buttons();
    void close_if(bool is_leaving) const;
    void update_arrow_shift() const;
    void update_gifts_count() const;
    void update_time_related_widgets() const;

    void show_tab(city_top_kind kind);
    void fill();
    void restore_scroll_position();
    void center_on_own_row() const;
    void show_own_place() const;
    void show_next_goal() const;

    city_competition_top_dlg_controller& controller() const { return *competition_top_controller; }
    list_widget table() const { return list_widget(child("table")); }

    city_top_rows m_rows;
    std::optional<city_top_kind> m_tab;
    /// Where each tab was at its first view, or when it was last left; a tab without one has its first view ahead.
    std::map<city_top_kind, vector2> m_scroll_positions;
    std::string m_no_place_caption;
    widget m_gifts_counter;
    second_gate m_seconds;
};

} // namespace city::competitions
