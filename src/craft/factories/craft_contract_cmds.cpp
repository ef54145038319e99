/*
 * Creates, registers and executes the commands that fill, empty, speed up and add the slots of a
 * craft object. The create functions pack ids and positions into parameters; the executors find
 * the object and its slot again from these, and the require functions stop a command before slots
 * or resources change. Payment or reward comes next, then the change of the slots, and last the
 * report that the object has changed. Times in a slot count from now, in milliseconds, so a
 * process_end of 30000 means half a minute to go.
 */
#include "craft/factories/craft_contract_cmds.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "craft/factories/craft_contract_utils.h"
#include "craft/factories/craft_objects_commands.h"
#include "craft/factories/missing_materials.h"
#include "engine/craft/craft_info.h"
#include "engine/craft/craft_object_base.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::craft {
namespace {

constexpr std::string_view put_contract_name = "craft_put_contract";
constexpr std::string_view pick_contract_name = "craft_pick_contract";
constexpr std::string_view force_contract_name = "craft_force_contract";
constexpr std::string_view buy_slot_name = "craft_buy_slot";

/// A force moves every finished contract this far into the past.
constexpr millis ready_shift = 1000;

template <class Object>
Object& require_craft(Object* object, const command_params& params)
{
    // The return below dereferences the pointer, so this relies on fail never coming back. The
    // same holds for the other require functions.
    if (!object || !is_craft_object(*object))
        fail("object not found on field {}", params.text("item_id"));
    return *object;
}

game_object& require_craft_object(const command_params& params, local_state& state)
{
    // A missing item_id is looked up as 0, and finding nothing ends in the same refusal as finding
    // an object of another kind.
    return require_craft(state.get_game_object_by_id(params.find_integer("item_id").value_or(0)), params);
}

/// A slot's or a worker's position: its key has named one of the craft object's.
int require_index(const command_params& params, std::string_view name)
{
    return static_cast<int>(params.integer(name));
}

craft_slot& require_slot(craft_slots& slots, int index, queue_contract_state needed)
{
    // The position is checked again here against the slots themselves, before their state is
    // compared.
    craft_slot* slot = element_at(slots.get_craft_slots(), index);
    if (!slot)
        fail("can't get slot with number: {}", index);
    if (slot->state() != needed) {
        fail("wrong state slot with number: {}; need = {}; have = {}", index, static_cast<int>(needed),
            static_cast<int>(slot->state()));
    }
    return *slot;
}

const object_info& require_info(std::string_view type_name)
{
    const object_info* info = find_info(type_name);
    if (!info)
        fail("object info is nil for: {}", type_name);
    return *info;
}

const object_info& require_contract(const craft_slot& slot)
{
    if (!slot.contract())
        fail("object info is nil for contract id: {}", slot.contract_id);
    return *slot.contract();
}

void require_gold(const local_state& state, amount price)
{
    // Exactly the price is enough: with 50 gold a price of 50 passes and one of 51 fails.
    if (state.gold < price)
        fail("not enought gold: ; need = {}. have: {}", price, state.gold);
}

void pay_rolls(const drop_rolls& price, local_state& state, delegate_obj_info& services)
{
    const drop_check check = services.get_objects_checks().get_drop_check(state);
    // All items are checked before any is taken, so a shortage of the second does not leave the
    // first already spent. Quantities in a price are negative, hence the abs in the message.
    for (const auto& [type_name, quantity] : check_drop_rolls_all_rewards(price)) {
        if (!check.check_item_quantity(type_name, quantity))
            fail_as(type_name == "gold" ? refusal_kind::money_short : refusal_kind::items_short,
                "not enought quantity for {}; need = {}", type_name, std::abs(quantity));
    }
    apply_rolls(price, state, services);
}

/// The command's "gold" pays exactly for what the storage lacks.
void require_cost(amount cost, amount gold)
{
    // Paying too much is refused just like paying too little. A cost worked out before the storage
    // changed therefore fails here instead of buying a different amount.
    if (gold != cost)
        fail("wrong buy material cost: ; need = {}. have: {}", cost, gold);
}

/// Takes what the storage has of a recipe's materials, and exactly the price of the rest.
void take_materials(const drop_rolls& rolls, amount gold, local_state& state, delegate_obj_info& services)
{
    item_amounts materials = check_drop_rolls_all_rewards(rolls);
    // An unknown material ends the command here, before a price is worked out or anything is
    // taken.
    for (const auto& [type_name, quantity] : materials)
        require_info(type_name);

    const missing_materials missing = find_missing_materials(materials);
    require_cost(price_of(missing), gold);
    // With no gold to pay, the recipe's own rolls apply unchanged.
    if (gold <= 0)
        return apply_rolls(rolls, state, services);

    require_gold(state, gold);
    // Costs are negative and missing quantities positive, so adding them leaves what the storage
    // can give: for a recipe that takes 5 with 3 in store, -5 + 2 = -3.
    for (const auto& [type_name, quantity] : missing)
        materials[type_name] += quantity;
    // The reduced amounts need rolls of their own, since the recipe's would take the full
    // quantities. Reading the first roll requires that there is one, which put_contract ensures by
    // calling this for non-empty rolls only.
    apply_rolls(certain_rolls(materials, rolls.front().roll), state, services);
    state.gold -= gold;
}

vorn_cmd_local_status put_contract(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object& object = require_craft_object(params, state);
    craft_slots& slots = slots_of(object);
    const auto& factory = object.info().facet<craft_object_info>();
    const int index = require_index(params, "slot");
    const int worker = require_index(params, "worker");
    const std::string klass = params.text("klass");
    if (!contains(factory.craft_contracts, klass))
        fail("wrong contract name: {}", klass);
    const object_info& contract = require_info(klass);
    // What the production window would not let go.
    if (!contains(craft_contract_utils::visible_recipes(object.info()), klass) ||
        !craft_contract_utils::is_recipe_available(contract))
        fail("locked contract name: {}", klass);
    if (!craft_contract_utils::tutorial_allows(&contract, index))
        fail("wrong tutorial slot number: {}", index);
    craft_slot& slot = require_slot(slots, index, queue_contract_state::new_);
    // The production window hands the contract to the worker that is free soonest.
    if (const int free_worker = get_free_worker(object); worker != free_worker)
        fail("wrong worker number: {}; the free one is {}", worker, free_worker);
    const amount gold = params.integer_or("gold", 0);

    // A recipe without such rolls takes nothing, so any gold sent with it is a wrong cost.
    if (const drop_rolls& rolls = contract.get_drop_action_rolls("put_craft"); !rolls.empty())
        take_materials(rolls, gold, state, services);
    else
        require_cost(0, gold);

    const millis length = contract.facet<craft_contract_info>().get_craft_length(object.info().progress);
    // The new contract queues behind the worker's earlier ones. The right side is computed before
    // the slot is overwritten, so the worker's end does not yet include this contract: 30000 ms
    // still to go and a recipe of 60000 ms give a process_end of 90000.
    slot = {
        .contract_id = contract.type_id,
        .worker_id = worker,
        .process_end = slots.get_worker_process_end(worker) + length,
        .process_length = length,
    };
    return field_changed(state, object);
}

vorn_cmd_local_status pick_contract(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object& object = require_craft_object(params, state);
    craft_slots& slots = slots_of(object);
    const int index = require_index(params, "slot");
    craft_slot& slot = require_slot(slots, index, queue_contract_state::ready);
    const object_info& contract = require_contract(slot);
    // As the window tests it: an overfull shed is full too.
    if (craft_objects_commands::is_craft_storage_full(contract.type_id))
        fail("the storage is full");

    // The product is handed out before the slot is emptied, so a failure at this point would leave
    // the contract in its slot.
    apply_rolls(contract.get_drop_action_rolls("pick_craft"), state, services);
    slot.set_empty();
    return field_changed(state, object);
}

void require_first_of_worker(const std::vector<craft_slot>& slots, const craft_slot& forced, int index)
{
    const craft_slot* earlier = find_first(slots, [&](const craft_slot& other) {
        // Slots with nothing left to wait for are passed over by the test against 0. Of two
        // contracts that end at 30000 and 90000 for one worker, only the first can be forced:
        // skipping 90000 would carry the first along to -60000.
        return other.worker_id == forced.worker_id && other.process_end > 0 && other.process_end < forced.process_end;
    });
    if (earlier) {
        // The found slot lies inside the vector, so the difference of the addresses is its
        // position.
        fail("can't force slot with number: {}; another slot with number: {} has a lower process_end", index,
            earlier - slots.data());
    }
}

/// Ends the forced contract now, and moves those that wait for the same worker forward by as much.
void skip_time(std::vector<craft_slot>& slots, const craft_slot& forced)
{
    // This must be a copy: forced is itself one of the slots, and the loop changes its process_end
    // when it gets there, which would leave later slots unmoved.
    const millis skipped = forced.process_end;
    for (craft_slot& slot : slots) {
        // Forcing the first of two contracts that end at 30000 and 90000 leaves them at 0 and
        // 60000. Other workers' running contracts keep their times.
        if (slot.worker_id == forced.worker_id && slot.process_end > 0)
            slot.process_end -= skipped;
        // The state is read after the subtraction, so the forced slot counts as ready too and goes
        // from 0 to -1000. Earlier finished ones move by the same amount, which keeps the order in
        // which they finished.
        if (slot.state() == queue_contract_state::ready)
            slot.process_end -= ready_shift;
    }
}

vorn_cmd_local_status force_contract(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object& object = require_craft_object(params, state);
    craft_slots& slots = slots_of(object);
    const int index = require_index(params, "slot");
    const craft_slot& slot = require_slot(slots, index, queue_contract_state::work);
    // Looked up ahead of the choice below, so a contract with a fixed price also needs the
    // algorithm to exist.
    const cost_algorithm* algorithm = services.get_object_info_provider().get_cost_algorithm("contract_force");
    if (!algorithm)
        fail("can't get cost_algorithm for : contract_force");
    const object_info& contract = require_contract(slot);
    require_first_of_worker(slots.get_craft_slots(), slot, index);

    // Such a contract has a fixed price in its own rolls, which may ask for items; the others cost
    // gold according to the time left.
    if (contract.facet<craft_contract_info>().has_const_force()) {
        const drop_rolls& price = contract.get_drop_action_rolls("force");
        if (price.empty())
            fail("can't force slot: force rolls is empty");
        pay_rolls(price, state, services);
    } else {
        const amount price = algorithm->get_cost(slot.process_end);
        require_gold(state, price);
        // A price of zero or less takes nothing, so a negative one cannot add gold.
        if (price > 0)
            state.gold -= price;
    }
    // This has to follow the payment, because the price is computed from the process_end that is
    // cleared here.
    skip_time(slots.get_craft_slots(), slot);
    return field_changed(state, object);
}

vorn_cmd_local_status buy_slot(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object& object = require_craft_object(params, state);
    craft_slots& slots = slots_of(object);
    const auto& shop = object.info().facet<craft_object_info>();
    if (!shop.buy_slots)
        fail("buy_slots is nil");
    // The number of slots before the purchase selects the price: with 3 slots, the rolls for 3 pay
    // for the fourth. Empty rolls mean that no further slot is for sale, not that it is free.
    const drop_rolls& price = shop.get_buy_slot_rolls(slots.slots_count);
    if (price.empty())
        fail("can't buy slot with index {}", slots.slots_count);

    pay_rolls(price, state, services);
    // The slot and the count have to grow together: the key check for positions and the next price
    // both go by slots_count.
    slots.add_craft_slot();
    ++slots.slots_count;
    return field_changed(state, object);
}

vorn_scriptable_command create_command(std::string_view name, command_params params)
{
    return vorn_scriptable_command(std::string(name), std::move(params), game().room_id);
}

} // namespace

vorn_scriptable_command create_craft_put_contract_cmd(
    const game_object& object, int slot_id, std::string_view contract_name, int worker_id, amount gold)
{
    command_params params{{"item_id", object.id()}, {"slot", slot_id}, {"klass", contract_name}, {"worker", worker_id}};
    // The key is optional in the registered pattern, and put_contract reads its absence as 0.
    if (gold > 0)
        params.add("gold", gold);
    return create_command(put_contract_name, std::move(params));
}

vorn_scriptable_command create_craft_pick_contract_cmd(const game_object& object, int slot_id)
{
    return create_command(pick_contract_name, {{"item_id", object.id()}, {"slot", slot_id}});
}

vorn_scriptable_command create_craft_force_contract_cmd(const game_object& object, int slot_id)
{
    return create_command(force_contract_name, {{"item_id", object.id()}, {"slot", slot_id}});
}

vorn_scriptable_command create_craft_buy_slot_cmd(const game_object& object)
{
    return create_command(buy_slot_name, {{"item_id", object.id()}});
}

void register_craft_contract_cmds(scriptable_commands& commands)
{
    // A craft object's commands name its slot and its worker by their positions, counted from 0.
    command_processor& processor = framework().cmd_processor();
    // The limit comes from the object named in the same command: slot=3 fits an object with 4
    // slots, but not one with 3. An item_id that names no craft object is refused while the limit
    // is being worked out.
    processor.add_key_kind("craft_slot",
        index_kind("a slot of the craft object that item_id names", [](const command_params& params) {
            return static_cast<std::size_t>(slots_of(require_craft(find_named_object(params), params)).slots_count);
        }));
    processor.add_key_kind("craft_worker",
        index_kind("a worker of the craft object that item_id names", [](const command_params& params) {
            const game_object& object = require_craft(find_named_object(params), params);
            return static_cast<std::size_t>(object.info().facet<craft_object_info>().craft_workers);
        }));
    commands.add_command(
        put_contract_name, "item_id=ID:room_object slot=N:craft_slot worker=N:craft_worker [gold=N] klass=TYPE [x=INT] [y=INT]", put_contract);
    commands.add_command(pick_contract_name, "item_id=ID:room_object slot=N:craft_slot", pick_contract);
    commands.add_command(force_contract_name, "item_id=ID:room_object slot=N:craft_slot", force_contract);
    commands.add_command(buy_slot_name, "item_id=ID:room_object", buy_slot);
}

} // namespace city::craft
