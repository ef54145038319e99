#pragma once

#include "engine/map/map_windows.h"
#include "map/services/service_map_dlg.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class game_object;

struct uber_telecom_map_params {
    /// The tower that the window is about; 0 for none.
    object_id m_object = 0;
};

/// The GSM network of the main city: each zone's tower, working in colour with its tooltip or grey, locked zones with
/// their names, the coins waiting in all towers and how far the network is built.
class uber_telecom_map_dlg : public service_map_dlg, public uber_telecom_map_params {
public:
    static constexpr std::string_view name = uber_telecom_map_dlg_name;

    /// The sum of the final stages' `stage_int` over every tower chain.
    static amount get_total_prifit_maximum();
    static bool find_value_in_table(const std::vector<std::string>* list, std::string_view value);

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;
    /// After a change of the game's state, such as a refusal of a collection or of an upgrade: the coins waiting, in
    /// all and in each working tower's tooltip, and each tooltip's stage and rate, as the towers hold them.
    void follow_towers();
    /// A working tower's tooltip: the zone with the tower's stage, its rate and the coins waiting against its limit.
    void show_tower(const widget& tooltip, const game_object& tower, int zone) const;

    void fill_zone(int zone, const widget& cell, const field_bound& record);
    void fill_telecom_active_cell(const widget& cell, const game_object& tower, int zone);
    void fill_telecom_inactive_cell(const widget& cell, const game_object* tower, int zone);
    void fill_tooltip(const game_object& tower, int zone);
    void update_total_info();
    void update_button_info();
    void on_info_button_pressed();

    amount m_total_profit_maximum = 0;
};

} // namespace city
