/*
 * Turns drop rolls into dated changes of the player's state: rolls are drawn into a list of items
 * with signed quantities, and the list is then applied, a negative quantity being a price. Hooks
 * that claim a type come before the built-in counters, resources and barn. A preview and the real
 * roll share one drawing routine and start from the same seed, so they agree as long as nothing
 * draws from that seed in between. Changes run inside a transaction, which also covers the seed.
 * Levels and materials applied to an object are handled here too.
 */
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/scene/upgrade_rules.h"
#include "support/containers.h"
#include "support/random.h"

namespace city {
namespace {

/// The experience at which each level begins, from level 1 on.
struct level_table {
    static constexpr std::string_view section = "levels";

    explicit level_table(json_view source) : thresholds(source.integers()) {}

    std::vector<amount> thresholds;
};

/// What is certain uses up no random number, and so leaves a preview of other rolls true.
std::int64_t draw_between(std::int64_t a, std::int64_t b, std::uint64_t& seed)
{
    // The ends may come in either order: 5 and 2 give a low of 2 and 4 choices, so 2 to 5 with
    // both included.
    const std::int64_t low = bounded(std::min(a, b));
    const auto choices = static_cast<std::uint64_t>(bounded(std::max(a, b)) - low + 1);
    return choices == 1 ? low : low + static_cast<std::int64_t>(next_random(seed) % choices);
}

bool happens(const vorn_drop_roll_info& roll, std::uint64_t& seed)
{
    constexpr int certain = 100;
    constexpr int steps_per_cent = 10'000;
    // A chance of zero or less counts as certain, just like 100 or more, and draws nothing.
    if (roll.roll <= 0 || roll.roll >= certain)
        return true;
    // The draw is from 0 to 999,999, so a roll of 2.5 happens for the 25,000 numbers below 25,000.
    return static_cast<double>(draw_between(0, certain * steps_per_cent - 1, seed)) < roll.roll * steps_per_cent;
}

/// A roll of a size: the drawn number picks the items whose range holds it; the others are given whole.
bool is_given(const vorn_reward_item& item, std::optional<std::int64_t> number)
{
    return !number || !item.has_value_range() || (*item.min_value <= *number && *number <= *item.max_value);
}

// The order of draws is part of the result: first the roll's own number, then a quantity for each
// item given. Changing it changes what a given seed yields.
dropped_items draw(const drop_rolls& rolls, std::uint64_t& seed)
{
    dropped_items items;
    for (const auto& roll : rolls) {
        std::optional<std::int64_t> number;
        if (roll.has_value_ranges()) {
            // Here the roll is a die size, not a chance. A size of 6 draws 1 to 6, and an item
            // with the range 2 to 3 is given on two of the six; a size below 1 becomes 1.
            const auto size = std::max<std::int64_t>(1, static_cast<std::int64_t>(roll.roll));
            number = draw_between(1, size, seed);
            vrblog("commands", "[objects_checks] a roll of {} draws {}", size, *number);
        } else if (!happens(roll, seed))
            continue;
        for (const auto& item : roll.items)
            if (is_given(item, number))
                items.emplace_back(item.type_name, draw_between(item.min_quantity, item.max_quantity, seed));
    }
    return items;
}

// The pointer leads into the state itself, so writing through it changes the player's counter.
// Null means that the type is kept elsewhere.
amount* find_counter(local_state& state, std::string_view type_name)
{
    if (type_name == "coins")
        return &state.coins;
    if (type_name == "gold")
        return &state.gold;
    return type_name == "exp" ? &state.exp : nullptr;
}

amount held_by_player(local_state& state, std::string_view type_name)
{
    if (const amount* counter = find_counter(state, type_name))
        return *counter;
    const city_game& game = state.get_game();
    return game.is_resource(type_name) ? game.get_resource(type_name)
                                       : game.get_barn_items_count_by_type_name(type_name);
}

// A negative quantity takes. The caller tests with can_take first, as nothing is refused here. A
// type that still resolves to need_material_type gives nothing.
void give_to_player(local_state& state, std::string_view type_name, amount quantity)
{
    if (amount* counter = find_counter(state, type_name))
        *counter = bounded_sum(*counter, quantity);
    else if (state.get_game().is_resource(type_name))
        state.add_resource(type_name, quantity);
    else if (const std::string item = state.get_game().resolve_need_material(type_name); item != need_material_type)
        state.add_to_barn(item, quantity);
}

/// Whether the quantity can be taken, given the hook that owns the type (if any).
bool can_take(local_state& state, const drop_hook* hook, std::string_view type_name, amount quantity)
{
    // A hook without `held` cannot be asked beforehand, so the refusal is left to its `apply`.
    if (quantity >= 0 || (hook && !hook->held))
        return true;
    return bounded_sum(hook ? hook->held(type_name) : held_by_player(state, type_name), quantity) >= 0;
}

} // namespace

bool drop_check::check_item_quantity(std::string_view type_name, amount quantity) const
{
    if (quantity >= 0)
        return true;
    // With 5 held, taking 5 leaves 0 and passes, while taking 7 does not.
    return can_take(
        m_state, framework().cmd_processor().get_objects_checks().find_hook(type_name), type_name, quantity);
}

// Nothing is drawn: each item is tested at its min_quantity, so a price of -5 to -3 needs 5 held.
// The result sums these minimums by type, prices included as negatives; one item short gives no
// result at all.
std::optional<item_amounts> drop_check::check_short_requires(const drop_rolls& rolls) const
{
    item_amounts rewards;
    for (const vorn_reward_item& item : items_of(rolls)) {
        if (!check_item_quantity(item.type_name, item.min_quantity))
            return std::nullopt;
        rewards[item.type_name] += item.min_quantity;
    }
    return rewards;
}

void objects_checks::recalculate_need_materials_by_rooms(int room_id, local_state& state, game_object& object,
    const object_info& old_info, const object_info& new_info) const
{
    vrblog("commands", "[objects_checks] needs of {} ({} to {}) in room {} stay", object.id(), old_info.type_name,
        new_info.type_name, room_id);
    state.add_modified_object_id(object.id());
}

bool objects_checks::apply_drop_rolls(const drop_rolls& rolls, const drop_check& check)
{
    // Opened before the draw, so that a refusal also restores the seed and the same rolls come out
    // again on the next try.
    transaction changes(check.state().get_game());
    dropped_items items = roll_drop_rolls(rolls, check);
    if (!apply_items(items, check))
        return false;
    changes.commit();
    // Set only after success; a refused drop leaves the previous one in place.
    m_last_drop = std::move(items);
    return true;
}

bool objects_checks::apply_drop_item(std::string_view type_name, amount quantity, const drop_check& check)
{
    transaction changes(check.state().get_game());
    if (!apply_items({{std::string(type_name), quantity}}, check))
        return false;
    changes.commit();
    return true;
}

// May return false with some items already applied, so the caller must hold a transaction.
// m_last_short names the type that was lacking, and stays empty when a hook's own `apply` refuses.
bool objects_checks::apply_items(const dropped_items& items, const drop_check& check)
{
    m_last_short.clear();
    // Taking comes first: the room that the ingredients leave in a store is there for the product.
    for (const bool taking : {true, false}) {
        for (const auto& [type_name, quantity] : items) {
            if ((quantity < 0) != taking)
                continue;
            const drop_hook* hook = find_hook(type_name);
            // Tested right before each change, so repeated types add up: with 4 coins, a first -3
            // leaves 1 and a second -3 is refused.
            if (!can_take(check.state(), hook, type_name, quantity)) {
                m_last_short = type_name;
                return false;
            }
            if (!hook)
                give_to_player(check.state(), type_name, quantity);
            else if (!hook->apply(type_name, quantity, check.state()))
                return false;
        }
    }
    return true;
}

dropped_items objects_checks::preview_drop_rolls(const drop_rolls& rolls) const
{
    // Draws on a copy, which leaves the real seed where it was.
    std::uint64_t seed = m_drop_seed;
    return draw(rolls, seed);
}

item_amounts objects_checks::preview_drop_rewards(const drop_rolls& rolls) const
{
    item_amounts rewards;
    for (const auto& [type_name, quantity] : preview_drop_rolls(rolls))
        rewards[type_name] = bounded_sum(rewards[type_name], quantity);
    return rewards;
}

dropped_items objects_checks::roll_drop_rolls(const drop_rolls& rolls, const drop_check& check)
{
    // Registered before the draw, with the old seed captured by value.
    check.state().on_rollback([this, seed = m_drop_seed] { m_drop_seed = seed; });
    return draw(rolls, m_drop_seed);
}

void objects_checks::update_level(local_state& state) const
{
    const auto* levels = framework().object_factory().config<level_table>();
    if (!levels)
        return;
    // Thresholds of 0, 100 and 250 with 120 experience give level 2; exactly 100 does as well.
    const auto reached = std::ranges::count_if(levels->thresholds, [&](amount begins) { return begins <= state.exp; });
    // The level never drops here, even when the experience does.
    state.level = std::max(state.level, static_cast<int>(reached));
}

void objects_checks::add_drop_hook(drop_hook hook)
{
    m_hooks.push_back(std::move(hook));
}

const drop_hook* objects_checks::find_hook(std::string_view type_name) const
{
    // The first hook registered that claims the type wins.
    return find_first(m_hooks, [&](const drop_hook& hook) { return hook.claims(type_name); });
}

std::int64_t objects_checks::random_integer(std::int64_t from, std::int64_t to)
{
    // A separate seed, so these numbers do not disturb a preview of drops.
    return draw_between(from, to, m_number_seed);
}

void objects_checks::set_seed(std::uint64_t seed)
{
    m_drop_seed = seed;
    m_number_seed = ~seed;
}

void objects_checks::apply_material(int, local_state& state, game_object& object, const object_info& material) const
{
    amount& applied = object.applied_materials[material.type_name];
    // A negative count starts again from zero, so -1 becomes 1.
    applied = std::max<amount>(applied, 0) + 1;
    field_changed(state, object);
    if (const drop_hook* hook = find_hook(material.type_name); hook && hook->apply_as_material)
        hook->apply_as_material(material.type_name, state);
    scriptable_game_object& script = object.scripting_object();
    // The object moves on only when no need remains and its type has a next one to become.
    if (!script.get_need_materials().empty() || !get_produced_obj_info(object.info()))
        return;
    delegate_obj_info services;
    if (!script.local_proc_replace({}, state, services))
        fail("object {} cannot become its next stage", object.id());
}

} // namespace city
