/*
 * Lets a depot run its first contract with a chosen number of specialists. A tap on the depot
 * opens the specialists dialog with the contract's price and the free specialists. The produce_bus
 * command then checks the depot, the contract and the head count before it changes any state,
 * starts the contract, takes the specialists and sets the production time. The dialog and the
 * command find the contract through the same helper, so they agree on which one is offered.
 */
#include "engine/transport/vehicle_contracts.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialog.h"

namespace city {
namespace {

constexpr std::string_view depot_kind = "vorn_bus_depot_base";
constexpr std::string_view produce_bus_command = "produce_bus";

// The "put" value is what starting the contract does to the coins, so a price is negative there:
// -500 gives a cost of 500.
amount contract_cost(const object_info& contract)
{
    return -misc_functions::get_object_states_value(contract, "put", "coins");
}

/// The contract that the depot's window offers: its first.
const object_info* offered_contract(const object_info& depot)
{
    return depot.contracts.empty() ? nullptr : find_info(depot.contracts.front());
}

class vorn_bus_depot_base final : public vorn_building_base {
    // Chooses the custom logic action, so that process_custom_logic below opens the dialog for
    // this kind of depot.
    vorn_action get_load_contracts_action() override { return action_custom_logic; }

    bool process_custom_logic(const vorn_action_params&) override
    {
        // A depot without a contract, or whose first contract is not found, opens nothing and
        // reports false.
        const object_info* contract = offered_contract(info());
        if (!contract)
            return false;
        framework().scene_view().reset_selected_object();
        show_dialog(select_specialists_name,
            select_specialists_params{.object_info = contract,
                .all_specialists = game().get_resource(specialists_resource),
                .contract_cost = contract_cost(*contract),
                .contract_exp = contract->exp,
                .object_id = id()});
        return true;
    }
};

/// The depot that the command names, which runs a contract.
game_object& require_depot(const command_params& params)
{
    // The callers use the result without a check of their own, so both the depot and its contract
    // are settled here. Whether "klass" is the contract on offer is compared later, in
    // produce_bus.
    game_object* depot = find_named_object(params);
    if (!depot || !depot->is_object_type(depot_kind))
        fail("object {} is no depot", params.text("item_id"));
    if (!offered_contract(depot->info()))
        fail("the depot does not run {}", params.text("klass"));
    return *depot;
}

/// A contract has at least the one level that its window starts.
std::size_t contract_levels(const command_params& params)
{
    const object_info& contract = *offered_contract(require_depot(params).info());
    return static_cast<std::size_t>(std::max(contract.facet<vehicle_contract_info>().contract_lvl_count, 1));
}

vorn_cmd_local_status produce_bus(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object* depot = &require_depot(params);
    const object_info* contract = offered_contract(depot->info());
    if (contract->type_name != params.text("klass"))
        fail("the depot offers {}, not {}", contract->type_name, params.text("klass"));
    const auto& terms = contract->facet<vehicle_contract_info>();
    // The dialog's start button is active only while a specialist is free, and then sends at least one.
    const std::int64_t specialists = params.integer("specialists");
    // With a max_man of 3, the counts 1 to 3 pass, while 0 and 4 are refused.
    if (specialists < 1 || specialists > terms.max_man)
        fail("{} takes 1 to {} specialists, not {}", contract->type_name, terms.max_man, specialists);
    if (specialists > game().get_resource(specialists_resource))
        fail("{} specialists are not free", specialists);

    // The specialists are taken after the depot has accepted the contract, so a refusal costs
    // none.
    if (!depot->scripting_object().local_proc_put(params, state, services))
        fail("refused by {}", depot->info().type_name);
    state.add_resource(specialists_resource, -specialists);
    // Assigned after local_proc_put, so the time for this head count is the one that stands. The
    // cast loses nothing, as the count is at most max_man, which is an int.
    depot->process_end = terms.get_stage_length_vehicle(framework().object_factory(), static_cast<int>(specialists));
    return field_changed(state, *depot);
}

} // namespace

vehicle_contract_info::vehicle_contract_info(json_view source)
    : max_man(source["max_man"].small()), contract_lvl_count(source["contract_lvl_count"].small()),
      next_contract_level(source["next_contract_level"].small()), show_start_button(source["show_start_button"].flag()),
      stage_length_vehicle(source["stage_length_vehicle"].integers())
{
}

millis vehicle_contract_info::get_stage_length_vehicle(const object_info_provider&, int specialists) const
{
    // Must come first: with an empty list, size() - 1 below would wrap round to a huge index.
    if (stage_length_vehicle.empty())
        return 0;
    // Negative counts become 0 before the cast to an unsigned type. With the list {0, 60, 40, 30},
    // 2 specialists give 40, 7 give the last entry, 30, and -1 gives the first, 0.
    const auto at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(specialists, 0)), 0, stage_length_vehicle.size() - 1);
    return stage_length_vehicle[at];
}

vorn_command vorn_produce_bus(std::string_view type_name, object_id object, int level, int specialists)
{
    // These keys have to match the pattern in register_vehicle_contracts and the names that
    // produce_bus reads.
    vorn_command command = vorn_command::native(std::string(produce_bus_command),
        {{"klass", type_name}, {"item_id", object}, {"level", level}, {"specialists", specialists}});
    command.item_id = object;
    return command;
}

void register_vehicle_contracts(engine& host)
{
    host.object_classes().add_kind<vorn_bus_depot_base>(depot_kind, "vorn_building_base");
    // The command's pattern below refers to this key kind by name, in "level=N:contract_level".
    host.cmd_processor().add_key_kind(
        "contract_level", index_kind("a level of the contract that the depot runs", contract_levels));
    host.cmd_processor().add_native_command(
        produce_bus_command, "item_id=ID:room_object klass=TYPE level=N:contract_level specialists=N", produce_bus);
}

} // namespace city
