#pragma once

#include "engine/commands/command.h"
#include "engine/scene/action.h"

#include <string>
#include <string_view>

namespace city {

/// Sums up what the unique buildings on the field do for the city. A component of the engine.
class unique_building_controller {
public:
    /// The ids, joined by commas, of the buildings that bear on an action: those that raise the points for
    /// `action_military_orders`, those that widen the bases for `action_pick`.
    std::string get_military_baff_ids(vorn_action action) const;
    /// In per cent.
    double get_military_points_bonus() const;
    /// The points with the bonus, rounded down.
    amount increase_military_points(amount points) const;
    /// The places that every base gains.
    amount get_military_base_capacity() const;
    /// The profit of an airport contract of that kind, with the percent of every airport building on the field.
    double increase_airport_contract_productivity(double profit, std::string_view kind) const;

    /// What the buildings of the GSM collection add to every GSM tower: coins to its limit, and coins to its rate per
    /// registered resident.
    amount gsm_additional_limit() const;
    amount gsm_additional_ratio() const;

    /// What the standing buildings of the railway or the mining collection add to a station's limit per hour of a
    /// resource ("passenger" or a mined resource) or of "coins".
    double get_railway_productivity_limit_for_gui(std::string_view resource) const;
    double get_mining_productivity_limit_for_gui(std::string_view resource) const;
    /// The ids, joined by commas, of the standing buildings of that collection that raise stations' limits.
    std::string get_railway_baff_ids() const;
    std::string get_mining_baff_ids() const;
};

/// Null in a game without one.
const unique_building_controller* get_unique_building_controller();

/// The bonus buildings that a military command names in "mb_up_ids" for the server, which raises its points or its
/// base by them: those that the controller names for the action, as the window that sends it takes them, and none
/// when none stands. Anything else refuses the command, with the prefix before the reason.
void require_military_baff_ids(const command_params& params, vorn_action action, std::string_view prefix = "");

} // namespace city
