#pragma once

#include "engine/friends/friends_panel.h"

#include <optional>
#include <string_view>
#include <vector>

namespace city {

/// The popup that the friends list opens over itself to filter what it shows: a radio cell per mode with its count,
/// and a switch that keeps only the friends who played lately. It forwards each choice to the list at once, and
/// closes when a touch begins outside it.
class friends_filter_params final : public dialog, public friends_filter_args {
private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void handle_touch(const touch_event& touch) override;
    /// The counts follow the friends' records when the game says they changed.
    void notify_callback(const notification& event) override;

    friends_panel* panel() const;
    void build(friends_panel& list);
    void place(const friends_panel& list, int count, bool is_phone) const;
    void add_cell(const widget& plate, const friends_panel& list, int num, bool is_phone);
    void add_separators(const widget& plate, int count, bool is_phone) const;
    void setup_switch();

    void turn_radio_btn(std::string_view tag, bool on) const;
    void on_filter_mode_select(filter_mode mode);
    void on_button_pressed(switch_state state);
    void show_counts(const friends_panel& list) const;

    filter_mode m_active_mode = filter_mode::all_neighbors;
    bool m_is_show_only_active = false;
    std::vector<filter_mode> m_filter_modes;
    vector2 m_size_dlg;
    std::optional<vector2> m_press_point;
};

void register_friends_filter(engine& host);

} // namespace city
