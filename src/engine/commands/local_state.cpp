/*
 * Passes the changes of one command straight on to the game and notes beside them which objects
 * and parts were touched. What must be taken back, or wait until the command holds, goes to the
 * game's journal as a callback. Adding to the storage and taking from it share one signed helper,
 * which also moves the room resources. The functions at the end serve the command rules: they find
 * the named object, mark it as changed, and turn a failed drop into a refusal.
 */
#include "engine/commands/local_state.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"
#include "engine/quests/quests_processor.h"

namespace city {
namespace {

/// What is forced into a full store takes its room below 0, so that the store does not grow when that leaves again.
constexpr amount overfull = -largest_quantity;

// Widens the limits to include the held value before clamping. With 120 held and a maximum of 100,
// adding 10 leaves 120, while taking 30 gives 90.
void move_resource(city_game& game, std::string_view name, amount quantity, amount minimum)
{
    // What is beyond a limit already is not taken away.
    const amount held = game.get_resource(name);
    const amount lowest = std::min(held, minimum);
    const amount highest = std::max(held, game.get_resource_maximum(name).value_or(largest_quantity));
    game.set_resource(name, std::clamp(bounded_sum(held, quantity), lowest, highest));
}

} // namespace

// The four references are bound to the game's own members, so writing `gold` here changes the game
// at once, and the game must outlive this object.
local_state::local_state(city_game& game)
    : gold(game.gold), coins(game.coins), exp(game.exp), level(game.level), m_game(game),
      m_last_update(game.get_latest_update())
{
    // Made while the field's timers count from an earlier moment, as a change from outside plays again as of the
    // moment it first came, it is processed as of that moment.
    if (game.is_counting_times_from())
        m_processing_time = game.get_update_timestamp();
}

std::int64_t local_state::server_time() const
{
    // Part seconds are dropped: 12,999 ms reads as 12.
    return get_processing_time_ms() / ms_per_second;
}

game_object* local_state::get_game_object_by_id(object_id id)
{
    return m_game.get_field().get_object_by_id(id);
}

game_object& local_state::create_object_on_field(std::string_view type_name, vector2 position)
{
    const object_info* info = find_info(type_name);
    // Checked before the field is touched, so an unknown type leaves no half-made object behind.
    if (!info)
        fail("no object info for {}", type_name);
    game_object& object = m_game.get_field().create_object(*info);
    object.position = position;
    add_modified_object_id(object.id());
    update_modify_flag(vorn_country_update_flag_field);
    return object;
}

game_object& local_state::create_object_on_field(
    std::string_view type_name, double x, double y, bool is_bought, int room_id)
{
    if (is_bought)
        fail("a bought object is created by the shop");
    // The room id goes into the log line alone; the object is created on the game's current field.
    vrblog("commands", "[local_state] {} created at {},{} in room {}", type_name, x, y, room_id);
    return create_object_on_field(type_name, {x, y});
}

void local_state::add_to_barn(std::string_view type_name, amount quantity)
{
    move_barn_items(type_name, bounded(quantity));
}

void local_state::remove_items_from_barn(std::string_view type_name, amount quantity)
{
    // The sign is flipped below, so a negative count would turn the taking into a gift: -3 would
    // add 3.
    if (quantity < 0)
        fail("can't take {} of {} from the barn", quantity, type_name);
    move_barn_items(type_name, -bounded(quantity));
}

// A positive quantity stores, a negative one takes. The count is checked before the first write:
// with 5 stored, -7 fails with "need 7, have 5" and changes nothing.
void local_state::move_barn_items(std::string_view type_name, amount quantity)
{
    const object_info* info = find_info(type_name);
    const amount stored = m_game.get_barn_items_count_by_type_name(type_name);
    if (stored + quantity < 0)
        fail("not enough {} in the barn: need {}, have {}", type_name, -quantity, stored);
    m_game.set_barn_quantity(type_name, stored + quantity);

    // A type without object info still has its count stored, but no room resources go with it.
    if (!info || info->additional_drop.empty())
        return;
    // The room belongs to a store on the field, and whoever shows it waits for the field to change.
    update_modify_flag(vorn_country_update_flag_field);
    // With 5 of a resource left and -10 per unit, storing one item gives -5 and taking it out
    // gives 5 again. A floor of 0 would turn that into 0 and then 10.
    for (const item_amounts& resources : info->additional_drop)
        for (const auto& [resource, per_unit] : resources)
            move_resource(m_game, resource, bounded_product(per_unit, quantity), overfull);
}

bool local_state::have_barn_item(std::string_view type_name, amount quantity) const
{
    return m_game.get_barn_items_count_by_type_name(type_name) >= quantity;
}

void local_state::set_barn_quantity(std::string_view type_name, amount quantity)
{
    if (quantity < 0)
        fail("can't keep {} of {} in the barn", quantity, type_name);
    m_game.set_barn_quantity(type_name, quantity);
}

void local_state::append_barn_quantity(std::string_view type_name, amount quantity)
{
    // A negative quantity takes away: 3 stored and -5 make -2, which `set_barn_quantity` refuses
    // before writing.
    set_barn_quantity(type_name, bounded_sum(m_game.get_barn_items_count_by_type_name(type_name), quantity));
}

void local_state::remove_items_from_received_gifts(std::string_view type_name, amount quantity)
{
    m_game.remove_items_from_received_gifts(type_name, quantity);
}

void local_state::add_resource(std::string_view name, amount quantity)
{
    // A resource that stored items have already pushed below 0 is not lifted to the floor: at -4,
    // taking 3 leaves -4 and adding 3 gives -1.
    move_resource(m_game, name, quantity, 0);
}

millis local_state::get_processing_time_ms() const
{
    return m_processing_time.value_or(m_game.get_server_time_msec());
}

millis local_state::time_since_processing() const
{
    // With the last update at 10,000, a command processed as of 7,000 gets 3,000. One processed at
    // 10,400 would get -400, which becomes 0.
    return std::max<millis>(0, m_last_update - get_processing_time_ms());
}

void local_state::add_sent_game_request(sent_game_request request)
{
    m_game.add_sent_game_request(std::move(request));
}

const vorn_quest* local_state::get_quest(vorn_quest_id id) const
{
    return framework().quests_processor().get_quest_by(id);
}

void local_state::add_modified_object_id(object_id id)
{
    // A set, so an object marked twice is listed once.
    m_modified_ids.insert(id);
}

void local_state::set_local_proc_contract_input(const game_object& object, object_type_id contract_type_id)
{
    // Shown once, as the command holds: a run again after a refusal does not show it again.
    m_game.journal().on_commit([id = object.id(), contract_type_id] {
        // The id is kept rather than the reference, since the object may be gone by the time of
        // the commit; then nothing is shown.
        if (const game_object* still = find_object(id))
            effects().set_local_proc_contract_input(*still, contract_type_id);
    });
}

void local_state::update_modify_flag(vorn_country_state_update_flags flag)
{
    // The flags are separate bits that add up and are not cleared here: field (1) and then country
    // (2) give 3.
    m_update_flags |= flag;
}

// A marked object counts as a field change even without the field flag. The country flag alone
// does not, as 2 & 1 is 0.
bool local_state::is_field_modified() const
{
    return (m_update_flags & vorn_country_update_flag_field) != 0 || !m_modified_ids.empty();
}

void local_state::on_rollback(callback undo)
{
    m_game.journal().on_rollback(std::move(undo));
}

void local_state::on_held(callback confirm)
{
    // Registered for every commit, unlike the contract input above, so a command that runs again
    // confirms again.
    m_game.journal().on_every_commit(std::move(confirm));
}

// The getters ask the framework at each call, so a delegate holds no state of its own.
city_game& delegate_obj_info::get_game() const
{
    return framework().game();
}

const object_info_provider& delegate_obj_info::get_object_info_provider() const
{
    return framework().object_factory();
}

quest_service& delegate_obj_info::get_quests_processor() const
{
    return framework().quests_processor();
}

objects_checks& delegate_obj_info::get_objects_checks() const
{
    return framework().cmd_processor().get_objects_checks();
}

game_object* find_named_object(const command_params& params)
{
    const auto id = params.find_integer("item_id");
    // Tests whether a number was given, not its value, so an id of 0 is looked up like the others.
    return id ? find_object(*id) : nullptr;
}

vorn_cmd_local_status field_changed(local_state& state, const game_object& object)
{
    state.add_modified_object_id(object.id());
    state.update_modify_flag(vorn_country_update_flag_field);
    return cmd_local_processed;
}

// Returns only when the rolls have been applied, since `fail_as` throws. Rules can therefore take
// a price first and rely on it being paid in the lines that follow.
void apply_rolls(const drop_rolls& rolls, local_state& state, delegate_obj_info& services)
{
    objects_checks& checks = services.get_objects_checks();
    if (!checks.apply_drop_rolls(rolls, checks.get_drop_check(state))) {
        // Coins or gold that the rolls take and the player has not: the shop is the way on.
        const std::string& short_of = checks.last_short();
        // Short of "gold" gives `money_short`; short of another item, or an empty name because the
        // refusal had another reason, gives `other`.
        fail_as(short_of == "coins" || short_of == "gold" ? refusal_kind::money_short : refusal_kind::other,
            "apply_drop_rolls failed");
    }
}

} // namespace city
