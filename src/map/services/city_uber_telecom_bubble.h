#pragma once

#include "engine/scene/bubble.h"

#include <string_view>
#include <vector>

namespace city {

struct object_info;

/// Over a GSM tower: its stage, its rate per resident with the GSM collection's bonus, the coins waiting against its
/// limit, and buttons to collect them, to upgrade the tower, to open the towers' map and to explain rate and capacity.
class city_uber_telecom_bubble : public bubble {
public:
    static constexpr std::string_view name = "city_uber_telecom_bubble";

    void set_content() override;

private:
    void fill_upper_panel(const object_info& stage);
    void fill_lower_panel(const object_info& stage);
    void fill_progress(const widget& panel, amount limit) const;
    void fill_upgrade_button(const game_object& tower);
    void collect();
    /// What the collect action hands to the tower: all the coins that it holds.
    vorn_action_params pick_params() const;
    void open_info(int type_info) const;

    amount m_coins_left = 0;
    std::vector<widget> m_placed;
};

} // namespace city
