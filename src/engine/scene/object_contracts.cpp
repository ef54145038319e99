// The engine's own contract cycle: one contract at a time, paid at the put and rewarded at the pick; and the end of a
// construction.

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scriptable_game_object.h"
#include "support/containers.h"

namespace city {
namespace {

// A finished contract is refused too: its id is still set, but the state is no longer working. The
// dereference at the end relies on fail not returning.
const object_info& require_running_contract(scriptable_game_object& object)
{
    const object_info* contract = find_info(object.get_contract_id());
    if (!contract || object.native().object_state != object_state_working)
        fail("object {} runs no contract", object.id());
    return *contract;
}

bool enter_state(game_object& object, object_next_state next, local_state& state)
{
    // Both fields are written before field_changed is called, so whatever reads the object from
    // there on finds the new state whole.
    object.object_state = next.state;
    object.process_end = next.timeout;
    field_changed(state, object);
    return true;
}

/// A class that orders its states says how long the state that the engine enters lasts, and what follows it.
bool enter_ordered_state(scriptable_game_object& object, vorn_object_state entered, local_state& state)
{
    // Only the timeout is used here; the state that follows is asked for again when
    // local_proc_do_tick ends this one.
    const auto course = object.get_object_next_state(entered);
    return enter_state(object.native(), {entered, course ? course->timeout : 0}, state);
}

bool end_contract(scriptable_game_object& object, local_state& state)
{
    // Zero stands for no contract: get_contract_id turns it into -1, so the object can no longer
    // be picked.
    object.local_proc_set_contract_output(0);
    return enter_ordered_state(object, object_state_standby, state);
}

} // namespace

bool scriptable_game_object::local_proc_put(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // All refusals come before the first change. The contract check also proves that the contract
    // exists, which the dereference of find_info below relies on.
    if (native().object_state != object_state_standby)
        fail("object {} is busy", id());
    const std::string contract_name = params.text("klass");
    if (contract_data data; !get_contract_data(action_put, data, contract_name))
        fail("{}", data.error_info);

    const object_info& contract = *find_info(contract_name);
    apply_rolls(contract.get_drop_action_rolls("put"), state, services);
    local_proc_set_contract_output(contract.type_id);
    city_local_proc_put(params, state, services);
    // A length of 0 skips the working state, so the contract can be picked at once; a length of
    // 5000 enters working. The timeout comes from the contract itself, not from the order of
    // states that the class gives.
    const bool is_instant = contract.stage_length <= 0;
    enter_state(native(), {is_instant ? object_state_abandoned : object_state_working, contract.stage_length}, state);
    // The hooks come after enter_state, which would otherwise overwrite what they change of the
    // state or of process_end.
    framework().object_classes().run_put_hooks(native(), params, state);
    return true;
}

bool scriptable_game_object::local_proc_pick(const command_params&, local_state& state, delegate_obj_info& services)
{
    const object_info* contract = find_info(get_contract_id());
    if (!contract || !available_for_pick())
        fail("object {} has nothing to pick", id());

    // The rewards are rolled while the contract is still set, since end_contract clears it.
    apply_rolls(contract->get_drop_action_rolls("pick"), state, services);
    return end_contract(*this, state);
}

bool scriptable_game_object::local_proc_tick(const command_params&, local_state& state, delegate_obj_info& services)
{
    // A facet's timer may be the one that is due.
    return native().process_end > 0 || local_proc_do_tick(state, services);
}

bool scriptable_game_object::local_proc_do_tick(local_state& state, delegate_obj_info&)
{
    // The class's own order of states comes first. Without one, a working object with contract 12
    // becomes abandoned and waits for its pick, one without a contract goes back to standby, and a
    // finished building goes to standby. Other states stay as they are, but still pass through
    // enter_state.
    const vorn_object_state current = native().object_state;
    if (const auto course = get_object_next_state(current))
        return enter_ordered_state(*this, course->state, state);
    object_next_state next{current};
    if (current == object_state_working)
        next.state = get_contract_id() < 0 ? object_state_standby : object_state_abandoned;
    else if (current == object_state_building)
        next.state = object_state_standby;
    return enter_state(native(), next, state);
}

bool scriptable_game_object::local_proc_clean(const command_params&, local_state& state, delegate_obj_info& services)
{
    if (!can_clean(native().object_state))
        fail("object {} needs no cleaning", id());

    apply_rolls(info().get_drop_action_rolls("clean"), state, services);
    // What the clean gave: the tool that it spent is no reward.
    item_amounts rewards;
    // This reads what the roll above has left, so apply_rolls must come first. Quantities of 5
    // coins and -1 brush leave a reward of 5 coins.
    for (const auto& [type_name, quantity] : services.get_objects_checks().last_drop())
        if (quantity > 0)
            rewards[type_name] += quantity;
    set_rewards_after_roll(rewards);
    return enter_ordered_state(*this, object_state_standby, state);
}

bool scriptable_game_object::local_proc_cancel(const command_params&, local_state& state, delegate_obj_info&)
{
    // No rolls are applied here, so a cancel neither returns what the put took nor gives what the
    // pick would.
    require_running_contract(*this);
    return end_contract(*this, state);
}

bool scriptable_game_object::local_proc_force_contract(
    const command_params&, local_state& state, delegate_obj_info& services)
{
    require_running_contract(*this);
    const amount price = get_contract_force_cost();
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "not enough gold");

    state.gold -= price;
    // local_proc_tick would return early while process_end is above zero, so the inner step is
    // called directly. By the default order the object becomes abandoned, and its reward still
    // waits for a pick.
    return local_proc_do_tick(state, services);
}

bool scriptable_game_object::local_proc_force_build(
    const command_params&, local_state& state, delegate_obj_info& services)
{
    if (native().object_state != object_state_building)
        fail("object {} is not being built", id());
    // Both clamps matter: a time left of -200 is priced as 0, and a negative price becomes 0, so
    // that paying it can never add gold.
    const amount price = std::max<amount>(get_force_build_cost(std::max<millis>(native().time_left(), 0)), 0);
    if (state.gold < price)
        fail("not enough gold");

    state.gold -= price;
    native().process_end = 0;
    // The end of the build is announced only after the step has moved the object out of the
    // building state and succeeded.
    return local_proc_do_tick(state, services) && local_proc_on_build_ends(state, services);
}

bool scriptable_game_object::available_for_pick()
{
    // The state alone is not enough, since the reward is read from the contract that the object
    // still carries.
    return native().object_state == object_state_abandoned && get_contract_id() >= 0;
}

object_type_id scriptable_game_object::get_contract_id()
{
    const object_type_id contract = get_contract_output();
    // Ids are positive, so 0 and every negative output give -1, while 7 stays 7. Callers may test
    // for a value below zero or look the id up and check for null.
    return contract > 0 ? contract : -1;
}

amount scriptable_game_object::get_contract_force_cost()
{
    return get_contract_force_cost_at(game().get_server_time_msec());
}

amount scriptable_game_object::get_contract_force_cost_at(millis moment)
{
    const object_info* contract = find_info(get_contract_id());
    // A booster makes the work no cheaper to buy.
    const millis work_left =
        to_whole(std::round(framework().object_classes().work_left_at(native(), moment) * ms_per_second));
    // Without a contract the price is 0, whatever time the object has left.
    return contract ? misc_functions::get_contract_force_cost_helper(*contract, work_left) : 0;
}

bool scriptable_game_object::get_active_contract_data(vorn_action action, contract_data& data)
{
    const object_info* contract = find_info(get_contract_id());
    return contract && get_contract_data(action, data, contract->type_name);
}

bool scriptable_game_object::get_contract_data(vorn_action action, contract_data& data, std::string_view contract_name)
{
    // A contract counts only when the object's type lists it, even if a type of that name exists
    // elsewhere.
    const object_info* contract = contains(info().contracts, contract_name) ? find_info(contract_name) : nullptr;
    if (!contract) {
        data.error_info = fmt::format("{} has no contract {}", info().type_name, contract_name);
        return false;
    }
    // Requirements are checked for a put alone, so a contract that is already running can still be
    // read when they are no longer met.
    if (action == action_put && !misc_functions::check_requires(*contract)) {
        data.error_info = fmt::format("contract {} is locked", contract_name);
        return false;
    }
    // Any action other than a put gets the pick's rolls.
    data.modify_info =
        check_drop_rolls_all_rewards(contract->get_drop_action_rolls(action == action_put ? "put" : "pick"));
    return true;
}

} // namespace city
