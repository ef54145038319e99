/*
 * Buys, for gold, exactly the points that are missing to an event's target.
 * create_add_competition_point_cmd packs the quest, the point type and the quantity into a
 * scriptable command, and buy_competition_points, registered under the same name, handles it. The
 * handler resolves the type to its points info and the quest that holds the points, takes the
 * target from the quest given, checks the quantity against the gap and only then applies the "buy"
 * rolls. Nothing is applied until all the checks have passed, and the helpers named require_
 * either return a usable value or fail.
 */
#include "competitions/commands/buy_competition_points_cmd.h"

#include "competitions/commands/repeated_rolls.h"
#include "core/scriptable_commands.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"

namespace city::competitions {
namespace {

constexpr auto command_name = "buy_competition_points";

// The code after each check dereferences what was checked, so it relies on fail() not returning.
const competition_points_info& require_points_info(const std::string& type)
{
    const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(type);
    if (!info)
        fail("obj_info is empty, for: {}", type);
    return info->facet<competition_points_info>();
}

/// The quest that holds the points and says when the competition ends.
const vorn_quest& require_points_quest(const competition_points_info& points, const std::string& type)
{
    if (points.event_name.empty())
        fail("event_name is empty, for: {}", type);
    const vorn_quest_event* event = quests_processor().get_event_by_name(points.event_name);
    if (!event)
        fail("event is empty");
    if (!event->quest_event_base)
        fail("quest_base is empty");
    return *event->quest_event_base;
}

/// The target is that of the given quest's event, which need not be the event of the points.
amount require_points_target(vorn_quest_id quest_id, const std::string& type)
{
    const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
    if (!quest)
        fail("param_quest is empty");
    const vorn_quest_event* event = quests_processor().get_event_by_name(quest->event);
    if (!event)
        fail("param_quest_event is empty");
    if (!event->quest_event_base)
        fail("quest_event_base is empty");
    // Ties the two lookups together: a quest whose event collects another point type cannot lend
    // its target to this purchase.
    if (event->point_type != type)
        fail("points type incorrect. event points type: {}", event->point_type);
    return event->quest_event_base->points;
}

// Gives the end date only of a started quest with a real end; end_date_max_value stands for having
// none and is refused.
std::int64_t require_end_date(const vorn_quest& quest)
{
    if (!quest.started)
        fail("xml_event_quest is empty");
    if (quest.end_date_time == end_date_max_value)
        fail("can't get quest_base.get_end_date");
    return quest.end_date_time;
}

const object_info& require_buy_item(const competition_points_info& points)
{
    const object_info* buy_item = find_info(points.buy_item);
    if (!buy_item)
        fail("buy_item_info is empty, for: {}", points.buy_item);
    return *buy_item;
}

// Returns the gold price, which is the number of exchanges, rounded up. With target 100, held 37
// and rate 10, 63 points are missing, so the price is 7 and `quantity` must be 70. Once the target
// is reached the price is 0 or less, which no positive quantity matches, so the purchase fails.
amount require_price(amount quantity, amount held, amount target, amount exchange_rate)
{
    // Must come before the division, which a rate of 0 would break.
    if (exchange_rate <= 0)
        fail("invalid exchange_rate");
    const amount missing = target - held;
    const amount price = missing / exchange_rate + (missing % exchange_rate > 0 ? 1 : 0);
    if (quantity != price * exchange_rate)
        fail("quantity point not equal needed value. xml_point: {}, event points: {}, need: {}, but try to buy: {}",
            held, target, price * exchange_rate, quantity);
    return price;
}

vorn_cmd_local_status buy_competition_points(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const amount quantity = params.find_integer("quantity").value_or(0);
    if (quantity <= 0)
        fail("quantity invalid.");
    const vorn_quest_id quest_id = params.find_integer("quest_id").value_or(0);
    if (quest_id <= 0)
        fail("quest_id invalid.");

    const std::string type = params.text("type");
    const competition_points_info& points = require_points_info(type);
    const vorn_quest& points_quest = require_points_quest(points, type);
    const amount target = require_points_target(quest_id, type);
    const std::int64_t now = state.server_time();
    // A purchase at the very second of the end date still passes. A late one, or one without a
    // positive server time, returns an error status instead of failing with a message.
    if (require_end_date(points_quest) < now || now <= 0)
        return cmd_local_error_processing;

    const object_info& buy_item = require_buy_item(points);
    // The held points are looked up under the quest of the points' own event, not under the
    // `quest_id` that was passed in.
    const amount held = competition_manager().get_competition_points(points_quest.id);
    // The rate comes from the buy item's own points info, not from that of the points being
    // bought.
    const amount price = require_price(quantity, held, target, buy_item.facet<competition_points_info>().exchange_rate);
    const object_states_record* states = buy_item.get_states_info();
    if (!states)
        fail("ost is null");
    const drop_actions* first_state = states->get_drop_actions_info_for_first_state();
    if (!first_state)
        fail("first_state is null");
    const drop_rolls& rolls = first_state->get_drop_action_rolls("buy");
    if (rolls.empty())
        fail("action_rolls is null");
    // Last, so that the Christmas window sends the player to the shop only for what these rules would take then.
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "not enought gold. Have: {}. need: {}", state.gold, price);

    // The rolls are applied once per unit of price, not once per point: 7 times in a purchase of
    // 70 points at rate 10.
    apply_rolls_times(rolls, price, state, services);
    return cmd_local_processed;
}

} // namespace

// Only builds the command and leaves sending it to the caller. The parameter names must match
// those that the handler reads and the pattern in add_competition_points_init lists.
vorn_command create_add_competition_point_cmd(std::int64_t quest_id, std::string_view p_type, amount quantity)
{
    return vorn_scriptable_command(
        command_name, {{"quest_id", quest_id}, {"type", p_type}, {"quantity", quantity}}, game().room_id)
        .append_complete_callback([] { conlog("[buy_competition_points_cmd] complete"); })
        .append_error_callback([] { conlog("[buy_competition_points_cmd] error"); });
}

void add_competition_points_init()
{
    city_scriptable_commands().add_command(command_name, "quest_id=ID:quest type=TEXT quantity=N", buy_competition_points);
}

} // namespace city::competitions
