#pragma once

#include "engine/map/map_windows.h"
#include "map/services/service_map_dlg.h"

#include <map>
#include <string>
#include <string_view>

namespace city {

class game_object;

/// The rapid-collection houses of the main city: each zone's population and coins house with what waits in it and
/// its level, missing or unbuilt ones leading to them or to the shop, and two bars of the totals, which follow every
/// collection while the window is open.
class uber_house_map_dlg : public service_map_dlg {
public:
    static constexpr std::string_view name = uber_house_map_dlg_name;

private:
    struct zone_houses {
        object_id population_house = 0;
        widget population_label;
        object_id coins_house = 0;
        widget coins_label;
    };
    struct totals {
        amount collected = 0;
        amount potential = 0;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;
    bool on_end_dialog() override;
    void end_dialog() override;

    void draw_map();
    void fill_zone(int zone, const widget& cell, const field_bound& record);
    widget fill_house_active_cell(const widget& cell, const game_object& house, std::string_view kind, int zone);
    void fill_house_inactive_cell(const widget& cell, const game_object* house, std::string_view kind, int zone);
    void write_total(std::string_view kind, const totals& sums, bool with_fixed_template);
    void uber_house_pick_cb();
    void uber_house_clean_cb();
    void update_uber_house_info();
    /// After a change of the game's state, such as a refusal of a collection: every amount and both totals as the
    /// houses hold them, in the laid-out texts unless a collection made since the window opened still stands.
    void follow_houses();
    /// The houses' amounts written to their labels, and the totals of each kind.
    void read_houses(totals& population, totals& coins) const;
    void on_info_button_pressed();
    static void remove_callbacks();

    std::map<int, zone_houses> m_zones;
    totals m_population;
    totals m_coins;
    amount m_written_population = -1;
    amount m_written_coins = -1;
    /// The totals' laid-out texts, which the first collection replaces with a fixed one.
    std::string m_population_pattern;
    std::string m_coins_pattern;
    /// The houses' collections counted when the window opened.
    int m_gatherings_at_open = 0;
};

} // namespace city
