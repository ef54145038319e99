/*
 * Sums what a contract's records add for one action, on top of the coins that its "put" roll
 * takes. The records are parsed as a facet of the object info.
 */
#include "engine/model/relative_requirements.h"

#include "engine/model/drop.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_info.h"

namespace city {
namespace {

struct relative_requirement {
    explicit relative_requirement(json_view source)
        : action(source["action"].text()),
          object(source["object"].text()), change{source["add_cost_sell"].small(), source["multiply_cost_sell"].small(),
                                               source["add_exp"].small(), source["add_cost_buy"].small()}
    {
    }

    std::string action;
    std::string object;
    vorn_contract_modify_info change;
};

struct relative_requirements {
    explicit relative_requirements(json_view source)
        : all(source["relative_requirements"].records<relative_requirement>())
    {
    }

    std::vector<relative_requirement> all;
};

} // namespace

std::optional<vorn_contract_modify_info> misc_functions::city_check_relative_object_requirenments(
    vorn_action action, const object_info& contract)
{
    vorn_contract_modify_info sum;
    const item_amounts put = check_drop_rolls_all_rewards(contract.get_drop_action_rolls("put"));
    // The sign is turned, since the roll counts what the player gets: -50 coins there become a
    // cost of 50.
    if (const auto coins = put.find("coins"); coins != put.end())
        sum.add_cost_buy = -coins->second;
    for (const relative_requirement& each : contract.facet<relative_requirements>().all) {
        if (each.action != action_name(action))
            continue;
        // Asked after the action, so an object missing for another action's record does not
        // matter. An empty name needs nothing on the field.
        if (!each.object.empty() && !find_object_on_field(each.object))
            return std::nullopt;
        sum.add_cost_sell += each.change.add_cost_sell;
        // Multipliers are added, not multiplied with each other: records of 10 and 20 give 30.
        sum.multiply_cost_sell += each.change.multiply_cost_sell;
        sum.add_exp += each.change.add_exp;
        sum.add_cost_buy += each.change.add_cost_buy;
    }
    return sum;
}

} // namespace city
