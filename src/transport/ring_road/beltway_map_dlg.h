#pragma once

#include "engine/map/map_windows.h"
#include "engine/transport/ring_road.h"
#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::transport {

/// The ring road as a scheme: the main city's ten zones with their hubs, the roads that carry routes, each hub's
/// tooltips, the totals and the upgrade of the hub that the map was opened on. Its controller gives every figure and
/// makes every move.
class beltway_map_dlg final : public dialog, public beltway_map_dlg_params {
public:
    static constexpr std::string_view name = beltways_map_dlg_name;

private:
    static constexpr millis update_period = 3000;

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void on_show_play_sound() override;
    void on_close_play_sound() override;
    void on_info_button_pressed() const;

    /// The widgets of one slot of the map, found once the layout is loaded.
    struct slot_widgets {
        slot_widgets(const beltway_map_dlg& map, int slot);

        widget hub_active;
        widget hub_unactive;
        widget hub_not_build;
        widget hub_button;
        widget hub_marker;
        widget zone;
        widget zone_label;
        widget zone_road;
        widget zone_unactive;
        widget tooltip_small;
        widget tooltip_big;
        widget tooltip_tail;
    };

    /// Those of the zone's slot; null for a zone without one.
    const slot_widgets* widgets_of(std::optional<int> zone) const;

    void initial_tooltip_content(int zone, const slot_widgets& slot);
    void update_tooltips(const beltway_hub_records& records) const;
    void update_tooltip(const widget& container, const beltway_hub_record& record) const;
    void update_active_widgets(int zone, const slot_widgets& slot, const beltway_hub_record& record) const;
    void update_zone_label(int zone, const slot_widgets& slot, const beltway_hub_record& record) const;
    void update_hub_button(int zone, const slot_widgets& slot, const beltway_hub_record& record) const;
    void update_routes() const;
    void update_total_info(const beltway_hub_records& records) const;
    void update_buttons(const beltway_hub_records& records) const;
    void follow_top_window();

    /// By slot, from 1.
    std::vector<slot_widgets> m_slots;
    millis m_cur_tick = 0;
    std::string m_last_active_tag;
    std::string m_music_playing_abbreviation;
    /// As read at opening, which the tooltips' toggles keep.
    beltway_hub_records m_opening_records;
};

/// A hub's short name: the client text for its station tag, else its own name.
std::string get_beltway_short_name(const beltway_hub_record& record);

} // namespace city::transport
