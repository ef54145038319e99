// The engine's own upgrade: materials are applied or bought, and then the object is replaced by its next stage.

#include "engine/scene/upgrade_rules.h"

#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"
#include "support/containers.h"

namespace city {
namespace {

/// What is missing of the material that the command names, or of all when it names none.
item_amounts require_missing_materials(scriptable_game_object& object, const command_params& params)
{
    // Without "klass" the empty name asks for every missing material.
    const std::string* material = params.find("klass");
    const item_amounts missing = missing_materials(object, material ? std::string_view(*material) : "");
    if (missing.empty())
        fail("object {} needs no such material", object.id());
    return missing;
}

bool add_materials(scriptable_game_object& object, const item_amounts& materials, const command_params& params,
    local_state& state, delegate_obj_info& services)
{
    for (const auto& [material, quantity] : materials) {
        amount& applied = object.native().applied_materials[material];
        // A negative record counts as none, as it does in `get_need_materials`: -1 applied plus 3
        // gives 3, not 2.
        applied = std::max<amount>(applied, 0) + quantity;
    }
    field_changed(state, object.native());
    // Asked after the amounts were added. While something is still missing the answer is true; the
    // units that complete the need leave the answer to `local_proc_on_last_apply`.
    return !object.get_need_materials().empty() || object.local_proc_on_last_apply(params, state, services);
}

// Gives the next stage, or fails on the first rule that is not met. The null check must stay ahead
// of the lock, power and water checks, which read `next`.
const object_info& require_upgrade(scriptable_game_object& object)
{
    const object_info& current = object.info();
    const object_info* next = get_produced_obj_info(current);
    if (!next)
        fail("{} has no next stage", current.type_name);
    if (!object.get_need_materials().empty())
        fail("{} still needs materials", current.type_name);
    if (upgrade_is_locked(object, *next))
        fail("{} is locked", next->type_name);
    if (upgrade_lacks_power(current, *next))
        fail("not enough power");
    if (upgrade_lacks_water(current, *next))
        fail("not enough water");
    return *next;
}

} // namespace

const object_info* get_produced_obj_info(const object_info& stage)
{
    return find_info(stage.produce);
}

bool is_not_enough_power(const object_info& current, const object_info& next)
{
    // The current stage's share is given back as the next one's is added. With 90 of 100 in use,
    // going from 20 to 30 makes exactly 100 and is enough; going to 35 makes 105 and is not.
    return game().power + next.power_consume - current.power_consume > game().max_power;
}

bool is_not_enough_water(const object_info& current, const object_info& next)
{
    return game().water + next.water_consume - current.water_consume > game().max_water;
}

bool upgrade_is_locked(scriptable_game_object& object, const object_info& next)
{
    return object.is_locked_by_quest() || !misc_functions::check_requires(next);
}

bool upgrade_lacks_power(const object_info& current, const object_info& next)
{
    // An upgrade that draws no more than before passes even over the limit: at 110 of 100, going
    // from 20 to 15 leaves 105, which `is_not_enough_power` alone would refuse.
    return next.power_consume > current.power_consume && is_not_enough_power(current, next);
}

bool upgrade_lacks_water(const object_info& current, const object_info& next)
{
    return next.water_consume > current.water_consume && is_not_enough_water(current, next);
}

bool sells_missing_materials(scriptable_game_object& object)
{
    // The window asks this for its buy buttons and `local_proc_buy_all_materials` asks it again,
    // so both follow one rule.
    return object.get_metro_style_dlg_code() != "without_buy_material_dlg";
}

item_amounts missing_materials(scriptable_game_object& object, std::string_view only)
{
    item_amounts missing = object.get_need_materials();
    if (!only.empty())
        std::erase_if(missing, [&](const auto& each) { return each.first != only; });
    return missing;
}

item_amounts materials_to_apply(scriptable_game_object& object, std::string_view only, amount limit)
{
    item_amounts taken;
    // `limit` holds for each material, not for their sum: lacking 5 and 3 with 9 of each stored, a
    // limit of 2 takes 2 and 2.
    for (const auto& [material, lack] : missing_materials(object, only))
        if (const amount stored = game().get_barn_items_count_by_type_name(material); stored > 0)
            taken[material] = std::min({lack, stored, limit});
    return taken;
}

std::optional<amount> materials_price(const item_amounts& materials)
{
    amount price = 0;
    for (const auto& [material, quantity] : materials) {
        const object_info* info = find_info(material);
        // One material that is unknown or has no positive price leaves the whole list without a
        // price. Otherwise the costs add up: 3 units at 2 and 4 at 5 make 26, and an empty list
        // makes 0.
        if (!info || info->cost_buy_real <= 0)
            return std::nullopt;
        price = bounded_sum(price, bounded_product(info->cost_buy_real, quantity));
    }
    return price;
}

item_amounts scriptable_game_object::get_need_materials()
{
    item_amounts missing;
    for (const auto& [material, needed] : info().materials) {
        const amount* applied = find_in(record().applied_materials, material);
        // Only a positive lack is listed, so an empty result means that the stage has all it
        // needs, even where more was applied.
        if (const amount lack = needed - (applied ? std::max<amount>(*applied, 0) : 0); lack > 0)
            missing[material] = lack;
    }
    return missing;
}

bool scriptable_game_object::local_proc_apply_barn(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // A command may ask for fewer units than are missing: "quantity".
    const amount limit = params.integer_or("quantity", std::numeric_limits<amount>::max());
    // A limit of 0 would put zero amounts into `taken`, which would then not be empty and would
    // pass as a success.
    if (limit < 1)
        fail("wrong quantity: {}", limit);
    // Called just for its failure, which tells an object that needs nothing apart from a storage
    // that has nothing to give.
    require_missing_materials(*this, params);
    const std::string* material = params.find("klass");
    const item_amounts taken = materials_to_apply(*this, material ? std::string_view(*material) : "", limit);
    if (taken.empty())
        fail("the storage holds nothing that object {} needs", id());

    for (const auto& [material, quantity] : taken)
        state.remove_items_from_barn(material, quantity);
    return add_materials(*this, taken, params, state, services);
}

bool scriptable_game_object::local_proc_buy_all_materials(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // The window's buy buttons: `upgrade_materials::may_buy`.
    if (!sells_missing_materials(*this))
        fail("object {} is not sold its materials", id());
    const item_amounts missing = require_missing_materials(*this, params);
    const auto price = materials_price(missing);
    if (!price)
        fail("the materials are not for sale");
    // The last check before the state changes. Gold equal to the price is enough, and the bought
    // units go straight to the object, not through the storage.
    if (state.gold < *price)
        fail("not enough gold");

    state.gold -= *price;
    return add_materials(*this, missing, params, state, services);
}

bool scriptable_game_object::local_proc_on_replace(local_state& state, delegate_obj_info& services)
{
    // `local_proc_replace` calls this after the change of type, so `info()` is the arriving stage
    // by then.
    if (const drop_rolls& rolls = info().get_drop_action_rolls("on_replace"); !rolls.empty())
        apply_rolls(rolls, state, services);
    return true;
}

bool scriptable_game_object::local_proc_replace(const command_params&, local_state& state, delegate_obj_info& services)
{
    const object_info& next = require_upgrade(*this);
    apply_rolls(next.get_drop_action_rolls("replace"), state, services);
    state.exp += next.exp;
    // Must come before `set_type`, while `info()` still gives the old stage: going from 20 to 35
    // adds 15.
    game().power += next.power_consume - info().power_consume;
    game().water += next.water_consume - info().water_consume;

    // The next stage may have another class: this instance is not used past the change of type.
    game_object& object = native();
    // These amounts met the old stage's needs; if kept, they would count towards the materials of
    // the next one.
    object.applied_materials.clear();
    field().set_type(object, next);
    field_changed(state, object);
    // The arriving stage's class has its say on its arrival; a refusal undoes the whole replace.
    if (!object.scripting_object().local_proc_on_replace(state, services))
        fail("object {} refused to arrive as {}", object.id(), next.type_name);
    object.scripting_object().upgrade_object(state, services);
    return true;
}

} // namespace city
