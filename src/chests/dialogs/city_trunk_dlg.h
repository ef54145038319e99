#pragma once

#include "chests/trunk_manager.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

namespace city::chests {

class city_trunk_bubble_dlg;

constexpr std::string_view trunk_dlg_name = "city_trunk_dlg";

/// The screen of the chests action: the slots with each chest's state and countdown, the chest types on sale, and
/// the reward buildings with how many of each the storage keeps. It changes no chest itself: it asks the manager,
/// directly or through a chest bubble, and redraws on the manager's notifications.
class city_trunk_dlg final : public dialog {
public:
    /// The reward buildings, rarest last.
    const std::vector<std::string>& rewards() const { return m_rewards; }
    bool is_expired() const { return m_is_expired; }

private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void handle_touch(const touch_event& touch) override;
    void end_dialog() override;

    bool build();
    void fill_shop_panels();
    int slot_count() const;
    void fill_slot_cell(int index, const widget& cell);
    int building_cell_count() const;
    void fill_building_cell(int index, const widget& cell) const;
    void fill_building(std::size_t position, const widget& target) const;
    void fill_phone_part(std::size_t position, const widget& part) const;
    void open_building_popup(std::size_t position, const widget& part) const;
    void open_slot_bubble(int index);
    void place_found_bubble(
        const window& bubble, const widget& bubble_template, const rectangle& cell, const rectangle& area) const;
    void open_shop_bubble(const std::string& chest_type, const std::string& type_name);
    void take_rewards(int index);
    /// A tap on slot cell `index` that acts when the cell still shows its chest as the manager holds it; otherwise
    /// the window shows the slots as they are now, and the tap does nothing more.
    callback on_slot_tap(int index, const chest_entry& shown, void (city_trunk_dlg::*act)(int));
    bool is_shown_in(int index, const chest_entry& shown, bool was_opened) const;
    void scroll_to_chest_of_interest() const;
    void update_dlg();
    /// Notes when the force price shown changes next.
    void follow_force_cost();
    void expired_dlg();
    void try_close_dialog();
    void on_info_button_pressed() const;
    /// The widget's rectangle in the window's coordinates.
    rectangle rect_in_window(const widget& target) const;

    trunk_manager* m_trunk_manager = nullptr;
    std::vector<std::string> m_rewards;
    widget m_timer_label;
    bool m_is_expired = false;
    /// On the server's clock, in milliseconds; none while no price is shown that time changes.
    std::optional<millis> m_force_cost_changes_at;
    window m_select_trunk_bubble_dlg;
    window m_buy_trunk_bubble_dlg;
    /// The countdown in the cell of the chest being opened.
    widget m_slot_timer_widget;
    tick_throttle m_slot_ticks{over_a_second};
    tick_throttle m_window_ticks{over_a_second};
};

/// The chest bubble on the desktop, if one is open.
city_trunk_bubble_dlg* find_trunk_bubble();

void register_trunk_window(module_registry& modules);

} // namespace city::chests
