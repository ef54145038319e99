/*
 * Runs the contest's residence, whose state follows the contest's quest and whose orders turn into
 * contest points. When its building ends during the contest it goes to the working state for the
 * time left; local_proc_tick puts it back to standby, and local_proc_put takes orders in the
 * working state alone. An order carries the materials to buy as text, in the form
 * write_buy_materials produces; they are parsed and paid in gold before the order's rolls are
 * applied. Some refusals are logged and returned as false, others are raised through fail and
 * leave the method at once.
 */
#include "competitions/contest/factories_competition_residence.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/contest_utils.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"
#include "support/error.h"
#include "support/text.h"

namespace city::competitions::contest {
namespace {

/// The most points that one order of a residence may bring, its multiplier included. The bound is our own: the rules
/// of the contest set none, and each point is counted as a unit, so a multiplier from outside must not make it endless.
constexpr double max_points_of_an_order = 1e6;

template <class... Args>
void log_refusal(fmt::format_string<Args...> format, Args&&... args)
{
    conlog("[factories_competition_residence] {}", fmt::format(format, std::forward<Args>(args)...));
}

/// The contest's running multiplier of points; 1 without the competitions or the contest slot.
double points_coefficient()
{
    auto* competitions = framework().find_component<competition_scripting_manager>();
    const competition_slot slot = competitions ? competitions->get_factories_competition_data() : nullptr;
    return slot ? competitions->get_competition_actions_coefficient(slot->owner.id) : 1;
}

} // namespace

// Reads text such as {"wood":2,"iron":3} into two entries, in the order written. The first and
// last characters are dropped as the braces without being looked at, and text too short to hold
// both gives an empty list. Blanks are not trimmed, so a space before a count makes it malformed.
std::vector<buy_material> parse_buy_materials(std::string_view text)
{
    std::vector<buy_material> list;
    if (text.size() < 2)
        return list;
    const std::string_view inner = text.substr(1, text.size() - 2);
    // Without a further comma, find returns npos and min caps it at the end of the text; begin
    // then becomes size + 1, which ends the loop. Empty pieces, as from {} or a doubled comma, are
    // skipped.
    for (std::size_t begin = 0; begin <= inner.size();) {
        const std::size_t end = std::min(inner.find(',', begin), inner.size());
        const std::string piece(inner.substr(begin, end - begin));
        begin = end + 1;
        if (piece.empty())
            continue;
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos)
            fail("buy_materials: no count in '{}'", piece);
        std::string name = piece.substr(0, colon);
        if (name.starts_with('"'))
            name = name.substr(1, name.empty() ? 0 : name.size() - 2);
        // The count is written in decimal digits: a sign or a fraction is as malformed as a word.
        const std::string digits = piece.substr(colon + 1);
        // The digit test turns away -2 and 1.5, and an empty result turns away digits that cannot
        // be converted. A count of 0 passes.
        const auto count = to_integer(digits);
        if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }) || !count)
            fail("buy_materials: the count of '{}' is no number", piece);
        list.push_back({std::move(name), *count});
    }
    return list;
}

// The counterpart of parse_buy_materials: an empty list gives {}, which reads back as an empty
// list. Names are written as they are, without escaping.
std::string write_buy_materials(const std::vector<buy_material>& list)
{
    std::string text = "{";
    for (const buy_material& entry : list) {
        // Text longer than the opening brace means that an entry is already there, so a comma is
        // due.
        if (text.size() > 1)
            text += ',';
        text += fmt::format("\"{}\":{}", entry.material, entry.amount);
    }
    return text + "}";
}

// Pays for the entries one after another from the same gold, so each is measured against what the
// earlier ones left. With 100 gold and costs of 60 and 50, the first leaves 40 and the second is
// refused, though either alone could be paid.
void check_buy_materials(const std::vector<buy_material>& list, local_state& state)
{
    for (const buy_material& entry : list) {
        const object_info* info = framework().object_factory().get_object_info_by_type_name(entry.material);
        if (!info)
            fail("buy_materials: unknown item {}", entry.material);
        // A count past any price the city can pay must not wrap the price round to a gain.
        const amount cost = bounded_product(info->cost_buy_real, entry.amount);
        // The order's confirmation sends the player to the shop where this refuses.
        if (state.gold < cost) {
            log_refusal(
                "check_buy_materials: cant buy material {}: not enouth gold {}/{}", entry.material, state.gold, cost);
            fail_as(refusal_kind::money_short, "check_buy_materials: cant buy material {}: not enouth gold {}/{}",
                entry.material, state.gold, cost);
        }
        state.gold -= cost;
        state.add_to_barn(entry.material, entry.amount);
    }
}

bool factories_competition_residence::is_contest_running() const
{
    return is_competition_active(facts_of(info()).competition_name);
}

// Outside the contest a tap has no action of its own, as the residence's window belongs to a
// running contest.
vorn_action factories_competition_residence::get_default_action(vorn_action_params* /*params*/)
{
    return is_contest_running() ? action_show_factories_competition_residence_dlg : action_non;
}

bool factories_competition_residence::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = residence_bubble_name;
    return true;
}

// An empty path outside the contest means no status image; otherwise the device's hdpi flag picks
// the larger picture.
std::string factories_competition_residence::get_status_image_path_impl(int /*subobject*/)
{
    if (!is_contest_running())
        return "";
    return framework().device().hdpi ? "castle_bubble@2x" : "castle_bubble";
}

std::optional<object_next_state> factories_competition_residence::get_object_next_state(vorn_object_state state)
{
    // Just the end of building can lead to work. A residence leaving any other state goes to
    // standby, even while the contest runs.
    if (state != object_state_building)
        return object_next_state{object_state_standby};
    // The event is found by the contest's name and leads to its main quest. A missing event or
    // quest is treated like a contest that has not started or is already completed.
    const vorn_quest_event* event = quests_processor().get_event_by_name(facts_of(info()).competition_name);
    const vorn_quest* quest = event ? quests_processor().get_quest_by(event->get_main_event_quest_id()) : nullptr;
    if (!quest || !quest->started || quest->completed)
        return object_next_state{object_state_standby};
    // Work lasts until the quest's end, not for a fixed time: with 3600 seconds left the state is
    // given 3600000 ms.
    const std::int64_t seconds_left = quest->end_date_time - game().get_server_time_sec();
    return object_next_state{object_state_working, seconds_left * ms_per_second};
}

// Ends the residence's work. An absent item_id and an id that is not on the field are refused
// alike, and so is a residence that is not working, which makes a repeated tick change nothing.
bool factories_competition_residence::local_proc_tick(
    const command_params& params, local_state& state, delegate_obj_info& /*services*/)
{
    const auto id = params.find_integer("item_id");
    game_object* object = id ? state.get_game_object_by_id(*id) : nullptr;
    if (!object) {
        log_refusal("local_proc_tick: Object not found on field {}", params.text("item_id"));
        return false;
    }
    if (object->object_state != object_state_working) {
        log_refusal("local_proc_tick: invalid object state {}, object id {}", static_cast<int>(object->object_state),
            object->id());
        return false;
    }
    // The state and its end time are cleared together, then the object and the field are marked as
    // modified.
    object->object_state = object_state_standby;
    object->process_end = 0;
    state.add_modified_object_id(object->id());
    state.update_modify_flag(vorn_country_update_flag_field);
    return true;
}

// Places an order in a working residence. The cheap checks of the object, its state and the order
// come first, before gold or materials are touched; a failed one returns false.
bool factories_competition_residence::local_proc_put(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const auto id = params.find_integer("item_id");
    game_object* residence = id ? state.get_game_object_by_id(*id) : nullptr;
    if (!residence) {
        log_refusal("local_proc_put: Object not found on field {}", params.text("item_id"));
        return false;
    }
    if (residence->object_state != object_state_working) {
        log_refusal("local_proc_put: invalid object state {}, object id {}", static_cast<int>(residence->object_state),
            residence->id());
        return false;
    }
    const object_info_provider& infos = services.get_object_info_provider();
    const object_info* order = infos.get_object_info_by_type_name(params.text("klass"));
    if (!order) {
        log_refusal("local_proc_put: Contract object info not found: {}", params.text("klass"));
        return false;
    }
    // The orders page offers the residence's own orders alone.
    if (!contains(residence->info().contracts, order->type_name)) {
        log_refusal("local_proc_put: Contract is not the residence's: {}", order->type_name);
        return false;
    }
    try {
        // The materials are bought before the rolls, so the drop check below is made on a state
        // whose barn already holds them.
        check_buy_materials(parse_buy_materials(params.text("buy_materials")), state);
    } catch (const refusal&) {
        // The same exception is passed on after logging, so its kind, such as money_short, still
        // reaches the caller.
        log_refusal("local_proc_put: cant apply buy materials: {}", params.text("buy_materials"));
        throw;
    }

    const drop_rolls& rolls = order->get_drop_action_rolls("put");
    // An order without put rolls brings no points, but is still recorded as the residence's input
    // at the end.
    if (!rolls.empty()) {
        objects_checks& checks = services.get_objects_checks();
        // The rolls have to be applied before points are counted; a failure here leaves without
        // granting any.
        if (!checks.apply_drop_rolls(rolls, checks.get_drop_check(state)))
            fail("the order {} cannot be applied", order->type_name);
        const std::string& point_type = facts_of(residence->info()).competition_point;
        // Adds up the least quantities of the items that are of the contest's point type; other
        // items bring no points. Two such items of 10 and 5 with a coefficient of 1.5 make 22.5,
        // which is granted as 22 units.
        double points = 0;
        for (const vorn_reward_item& item : items_of(rolls))
            if (item.type_name == point_type)
                points += static_cast<double>(item.min_quantity);
        // The upper bound is tested below as a negated comparison, so a product that is not a
        // number is refused as well.
        points *= points_coefficient();
        const object_info* point_material = infos.get_object_info_by_type_name(point_type);
        if (!point_material)
            fail("unknown point material {}", point_type);
        // Whole points only: a fraction of a point is lost. Each point goes in as a unit of the point material, so
        // a multiplier from outside that makes the points past any order's measure is refused rather than counted
        // for ever.
        if (!(points <= max_points_of_an_order))
            fail("the order {} gives {} points, more than {}", order->type_name, points, max_points_of_an_order);
        for (amount unit = 1; unit <= to_whole(points); ++unit) {
            // The residence is found again by its id for each unit, instead of holding one pointer
            // across the calls that change the state. A unit that finds no residence is logged and
            // lost.
            game_object* applied = state.get_game_object_by_id(residence->id());
            if (!applied) {
                log_refusal("real object is null for: {}", residence->id());
                continue;
            }
            checks.apply_material(game().room_id, state, *applied, *point_material);
        }
        // The level is brought up to date once, after the last unit, rather than after each point.
        checks.update_level(state);
    }
    // Reached by orders with and without points alike: the residence and both update flags are
    // marked, then the order's type is stored as its contract input.
    state.add_modified_object_id(residence->id());
    state.update_modify_flag(vorn_country_update_flag_field);
    state.update_modify_flag(vorn_city_update_flag_country);
    state.set_local_proc_contract_input(*residence, order->type_id);
    return true;
}

} // namespace city::competitions::contest
