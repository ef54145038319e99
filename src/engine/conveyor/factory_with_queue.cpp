/*
 * Runs a building whose contracts wait in a queue, turning commands and ticks into changes of that
 * queue and of the player's coins, gold and barn. The handlers copy the queue, change the copy
 * where needed and hand it to set_contract_queue, which makes finished contracts ready, starts the
 * next one and sets the object's process_end and state. A pick action takes the other direction:
 * pick_action chooses a ready contract, and send_pick gives the scene view a "pick" command that
 * names it by index and type.
 */
#include "engine/conveyor/factory_with_queue.h"

#include "engine/boosters/boosted_factory.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/scene/default_actions.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "support/containers.h"

namespace city {
namespace {

// An object whose scripting object is no such line gets the default pick. Otherwise the last ready
// contract is sent for: with the states ready, ready, work that is index 1. With no ready
// contract, or one of an unknown type, nothing is sent.
void pick_action(game_object& object, const vorn_action_params& params)
{
    auto* line = dynamic_cast<vorn_factory_with_queue_base*>(&object.scripting_object());
    if (!line)
        return default_pick_action(object, params);
    const contract_list queue = get_contract_queue(object);
    const auto ready = find_last_contract(queue, queue_contract_state::ready);
    if (const object_info* contract = ready ? find_info(element_at(queue, *ready)->id) : nullptr)
        line->send_pick(*ready, *contract);
}

} // namespace

// Not a plain read: handing the stored queue back unchanged makes set_contract_queue bring the
// line up to date, which can alter the object's state and process_end. The second read fetches the
// result.
contract_list vorn_factory_with_queue_base::current_queue()
{
    set_contract_queue(native(), get_contract_queue(native()));
    return get_contract_queue(native());
}

const object_info& vorn_factory_with_queue_base::take_contract(const command_params& params, queue_contract_state state)
{
    contract_list queue = current_queue();
    const std::int64_t index = params.integer("index");
    const queued_contract* named = element_at(queue, index);
    const object_info* contract = named ? find_info(named->id) : nullptr;
    // The index alone is not enough, as the queue may have shifted since the command was built. A
    // klass that does not match fails here, before another contract is taken by mistake.
    if (!contract || contract->type_name != params.text("klass"))
        fail("line {} has no {} at index {}", id(), params.text("klass"), index);
    if (named->state != state)
        fail("wrong contract state at index {}", index);

    // The erase invalidates `named`, but `contract` points to the type's info and not into the
    // queue, so it can still be returned.
    queue.erase(queue.begin() + index);
    set_contract_queue(native(), std::move(queue));
    return *contract;
}

bool vorn_factory_with_queue_base::local_proc_put(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // Contracts wait until the line stands; queueing one would end its construction.
    if (native().object_state == object_state_building)
        fail("line {} is being built", id());
    contract_list queue = current_queue();
    // Ready contracts take up room until they are picked: with a queue_length of 3, two ready ones
    // and one at work refuse the next put.
    if (count_of(queue) >= info().facet<conveyor_info>().queue_length)
        fail_as(refusal_kind::limit_reached, "the queue of line {} is full", id());
    const std::string klass = params.text("klass");
    if (contract_data data; !get_contract_data(action_put, data, klass))
        fail("{}", data.error_info);
    // The dereference relies on get_contract_data having accepted klass just above.
    const object_info& contract = *find_info(klass);
    if (state.coins < contract.cost_buy_game)
        fail_as(refusal_kind::money_short, "not enough coins");
    // A window or the map's put names the booster that runs for the line, or none; the contract starts under it.
    if (const std::string boost = params.text("boost"); !boost.empty() &&
        boost != get_running_booster_type(info(), state.time_since_processing()))
        fail("line {} runs no booster {}", id(), boost);

    // The refusals above come before the coins go, so a put that they turn down costs nothing.
    state.coins -= bounded(contract.cost_buy_game);
    // The contract goes in with the default state new_. If nothing is at work, set_contract_queue
    // starts it at once.
    queue.push_back({.id = contract.type_id, .added_param = params.text("boost")});
    set_contract_queue(native(), std::move(queue), state.time_since_processing());
    city_local_proc_put(params, state, services);
    return true;
}

bool vorn_factory_with_queue_base::local_proc_pick(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // take_contract runs first, so a wrong index, klass or state fails before anything is given
    // out.
    deliver(take_contract(params, queue_contract_state::ready), state, services);
    return true;
}

void vorn_factory_with_queue_base::deliver(const object_info& contract, local_state& state, delegate_obj_info& services)
{
    const drop_rolls& rolls = contract.get_drop_action_rolls("pick");
    apply_rolls(rolls, state, services);
    if (!contract.produce_model.empty() && !check_drop_rolls_all_rewards(rolls).contains(contract.produce_model))
        state.add_to_barn(contract.produce_model, 1);
}

bool vorn_factory_with_queue_base::local_proc_cancel(
    const command_params& params, local_state& state, delegate_obj_info&)
{
    // Asking for new_ keeps a contract that is at work or ready from being refunded.
    const object_info& contract = take_contract(params, queue_contract_state::new_);
    state.coins = bounded_sum(state.coins, contract.cost_buy_game / 2);
    return true;
}

bool vorn_factory_with_queue_base::local_proc_force_contract(
    const command_params&, local_state& state, delegate_obj_info&)
{
    // Not the current queue: if the contract has only just ended, the player did not mean to pay for the next.
    const contract_list queue = get_contract_queue(native());
    if (!find_last_contract(queue, queue_contract_state::work))
        fail("line {} runs no contract", id());
    const amount price = get_contract_force_cost();
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "not enough gold");

    state.gold -= price;
    // An end of 5000 becomes 0, so the contract at work finishes and the next starts with its
    // whole stage length. An end of -200 stays, so the overrun still counts and a next contract of
    // 1000 has 800 left.
    native().process_end = std::min<millis>(native().process_end, 0);
    set_contract_queue(native(), queue);
    return true;
}

bool vorn_factory_with_queue_base::local_proc_do_tick(local_state& state, delegate_obj_info&)
{
    // One tick can finish several contracts. With process_end at -1500 and two waiting contracts
    // of 1000, the one at work and the first waiting one become ready, and the second has 500
    // left.
    set_contract_queue(native(), get_contract_queue(native()));
    field_changed(state, native());
    return true;
}

// Reads the queue as stored, so a contract whose time has just run out counts only after a tick or
// a command has updated the line.
bool vorn_factory_with_queue_base::available_for_pick()
{
    return find_last_contract(get_contract_queue(native()), queue_contract_state::ready).has_value();
}

object_type_id vorn_factory_with_queue_base::get_contract_id()
{
    const contract_list queue = get_contract_queue(native());
    const auto working = find_last_contract(queue, queue_contract_state::work);
    // The answer is -1 when no contract is at work.
    return working ? element_at(queue, *working)->id : -1;
}

void vorn_factory_with_queue_base::send_pick(int index, const object_info& contract)
{
    framework().scene_view().send_action_command(
        native(), action_pick, vorn_military_pick_command(id(), game().room_id, index, contract.type_name));
}

void register_factory_with_queue(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_factory_with_queue_base>(factory_with_queue_kind, "vorn_building_base");
    // Without this facet get_contract_queue answers an empty list and set_contract_queue returns
    // at once, so a put would take the coins and queue nothing.
    host.game().get_field().add_facet<contract_queue>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, factory_with_queue_kind); });
    host.scene_view().add_action(action_pick, pick_action);
}

} // namespace city
