#pragma once

#include "engine/scene/bubble.h"
#include "support/throttle.h"

namespace city {

class vorn_station_base;
class unique_building_controller;

/// How the bubbles of a mining station and of a railway station differ. Everything else, including the offsets, the
/// timer and the pick, is one.
struct station_bubble_look {
    std::string_view name; ///< The module, and its layout.
    bool is_mining;
    std::string_view per_hour_pair_key; ///< "{value_left}/{value_right} per hour".
    std::string_view per_hour_key;      ///< "{value} per hour".
    /// The resource's widgets: production, buff, accumulation, and the three icons.
    std::string_view prod_value, max_value, progress, icon, max_icon, icon2;
    bool compact_coins_accumulation;
    std::string_view baff_info_dlg;
    double (unique_building_controller::*limit_for_gui)(std::string_view resource) const;
    std::string (unique_building_controller::*baff_ids)() const;
};

/// The ids, joined by commas, of the standing bonus buildings that raise the limits of the station's kind, as its
/// bubble's pick names them in "railway_up_ids"; none for an object that is no station of a bubble here.
std::string station_bonus_ids(const game_object& station);

const station_bubble_look& mining_station_bubble_look();
const station_bubble_look& railway_station_bubble_look();

/// Over a station: what it makes per hour against its limits, what it has gathered since its last pick, refreshed
/// every second, and the pick, the buff information, the statistics and the building window.
class station_bubble final : public bubble {
public:
    explicit station_bubble(const station_bubble_look& look) : m_look(look) {}

    void set_content() override;
    void on_timer(millis tick) override;

private:
    vorn_station_base* station() const;
    /// The mined resource, or passengers.
    std::string resource_name() const;
    void update_res_prod(const vorn_station_base& station);
    void update_coins_prod(const vorn_station_base& station);
    /// False when the line's two labels are not both there: the line, and its icons, stay as the layout has them.
    bool show_production(
        std::string_view value_tag, std::string_view max_tag, double produced, double base_limit, double buff) const;
    void set_icon_for_type(std::string_view resource) const;
    void update_data();
    void update_res_accum(const vorn_station_base& station) const;
    void update_coins_accum(const vorn_station_base& station) const;
    void collect();
    void show_info();
    void set_collect_btn_visible(bool visible);
    void remove_build_button();

    const station_bubble_look& m_look;
    tick_counter m_refreshes;
    bool m_collect_btn_visible = true; ///< The layout shows it at first.
    widget m_collect_btn;
};

} // namespace city
