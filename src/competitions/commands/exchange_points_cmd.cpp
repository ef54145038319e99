/*
 * Trades a stored item by its own "exchange_points" rolls, as an investment in a clan expedition.
 * exchange_points_init registers the key kind and the command; the handler exchange_points finds
 * the item, compares the barn's stock with the need, has check_expedition_offers confirm that an
 * expedition takes this currency now, and then applies the rolls. The exported
 * expedition_investment functions hold the rules for the number of exchanges, the cost and the
 * refusal, and the handler checks against these same functions, so a change to them alters what
 * the command accepts.
 */
#include "competitions/commands/exchange_points_cmd.h"

#include "competitions/commands/repeated_rolls.h"
#include "competitions/competition_scripting_manager.h"
#include "core/scriptable_commands.h"
#include "engine/clans_competitions/clans_expedition.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions {
namespace {

constexpr auto command_name = "exchange_points";

/// The stored item that "exchange_id" names, where it trades by its own "exchange_points" rolls; null for any other.
const object_info* exchange_item(std::string_view id)
{
    const std::optional<std::int64_t> type_id = to_exact_integer(id);
    // find_info is asked only for an id that is a whole number; any other text gives null at once.
    const object_info* item = type_id ? find_info(*type_id) : nullptr;
    return item && !item->get_drop_action_rolls("exchange_points").empty() ? item : nullptr;
}

// Finds how many of the item its own rolls take over all the exchanges. Losses are negative in the
// rolls' changes, so a change of -5 over 3 exchanges gives 15. Rolls that leave the item alone or
// add to it need 0.
amount items_needed(const object_info& item, const drop_rolls& rolls, amount exchange_quantity)
{
    const item_amounts changes = check_drop_rolls_all_rewards(rolls);
    const amount* own_change = find_in(changes, item.type_name);
    if (!own_change || *own_change >= 0)
        return 0;
    return -bounded_product(*own_change, exchange_quantity);
}

/// The clan expedition that invests `currency`, as the expedition window finds it: the competition event of a clan
/// competition slot whose exchange settings name the currency.
struct currency_expedition {
    // Goes with `exchange`: both describe the same event, and the id is what leads to the clan's
    // slot.
    vorn_quest_id competition_id = 0;
    // Not owned. It is never null in a result of find_currency_expedition, which is why
    // check_expedition_offers dereferences it without a test.
    const exchange_points_settings* exchange = nullptr;
};

std::optional<currency_expedition> find_currency_expedition(std::string_view currency)
{
    // The first expedition that matches wins, in the order of the ids. Ids without an event, and
    // events without exchange settings, are passed over.
    for (const vorn_quest_id competition_id : competition_scripting().get_clans_expedition_ids()) {
        const vorn_quest_event* event = framework().quests_processor().get_event_by_id(competition_id);
        const exchange_points_settings* exchange =
            event ? event->facet<clans_expedition_event_info>().get_exchange_points() : nullptr;
        if (exchange && exchange->exchange_item == currency)
            return currency_expedition{competition_id, exchange};
    }
    return std::nullopt;
}

/// The expedition window offers the investment only to a member of a clan that takes part in the running expedition,
/// with the button's own number of exchanges, while the button is active.
void check_expedition_offers(const object_info& currency, amount quantity)
{
    const auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (!neighborhoods || !neighborhoods->has_own_neighborhood())
        fail("no own neighborhood to invest {} for", currency.type_name);
    const auto expedition = find_currency_expedition(currency.type_name);
    if (!expedition)
        fail("no neighborhood expedition runs for {}", currency.type_name);
    // The slot can be empty, so it is tested before anything is read from it; later steps use its
    // owner's group rating as the clan's points.
    const competition_slot data = competition_scripting().get_clans_expedition_data(expedition->competition_id);
    if (!data || !data->show_owner_in_top)
        fail("neighborhood takes no part in expedition {}", expedition->competition_id);
    // The quantity must equal the event's number exactly. A smaller investment is refused just as
    // a larger one is.
    if (const amount exchanges = expedition_investment_exchanges(*expedition->exchange); quantity != exchanges)
        fail("wrong exchange_quantity:{} needed:{}", quantity, exchanges);
    // The refusal counts the stock again, but for the event's number of exchanges. Having passed
    // the check above, that is the same number as `quantity`, so both counts ask for the same
    // amount.
    const std::string refusal =
        expedition_investment_refusal(static_cast<double>(data->owner.group_rating), currency, *expedition->exchange);
    if (!refusal.empty())
        fail("{}", refusal);
}

vorn_cmd_local_status exchange_points(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const amount quantity = params.find_integer("exchange_quantity").value_or(0);
    if (quantity <= 0)
        fail("quantity invalid");
    // The key's kind has refused an id that names no such item.
    const object_info* item = exchange_item(params.text("exchange_id"));
    if (!item)
        fail("exchange_points not found in drop section, for object id: {}", params.text("exchange_id"));
    // Not empty here, because exchange_item returns null for an item without such rolls.
    const drop_rolls& rolls = item->get_drop_action_rolls("exchange_points");

    const amount held = game().get_barn_items_count_by_type_name(item->type_name);
    const amount needed = items_needed(*item, rolls, quantity);
    if (held < needed)
        fail("Not enought materials in barn for {}; current ={}; need = {}", item->type_name, held, needed);
    // Has to stand before apply_rolls_times, since its refusals come through fail() and must leave
    // the state untouched.
    check_expedition_offers(*item, quantity);

    apply_rolls_times(rolls, quantity, state, services);
    return cmd_local_processed;
}

} // namespace

amount expedition_investment_exchanges(const exchange_points_settings& exchange)
{
    return exchange.max_points_for_exchange;
}

// With rolls that take 5 of the currency and a `max_points_for_exchange` of 3, one investment
// costs 15.
amount expedition_investment_cost(const object_info& currency, const exchange_points_settings& exchange)
{
    return items_needed(
        currency, currency.get_drop_action_rolls("exchange_points"), expedition_investment_exchanges(exchange));
}

std::string expedition_investment_refusal(
    double clan_points, const object_info& currency, const exchange_points_settings& exchange)
{
    // The cap is optional, and without one only the stock can refuse. Points equal to the cap
    // already refuse: at a cap of 1000, 999 passes and 1000 does not.
    if (exchange.max_points && clan_points >= *exchange.max_points)
        return fmt::format("neighborhood points {} have reached the cap {}", clan_points, *exchange.max_points);
    const amount held = game().get_barn_items_count_by_type_name(currency.type_name);
    const amount cost = expedition_investment_cost(currency, exchange);
    if (held < cost)
        return fmt::format(
            "Not enought materials in barn for {}; current ={}; need = {}", currency.type_name, held, cost);
    // Callers test for this empty text, so every reason to refuse must give a text that is not
    // empty.
    return "";
}

// The keys must be the ones that the handler reads and that the pattern in exchange_points_init
// declares.
vorn_command create_exchange_points_cmd(object_type_id exchange_id, amount exchange_quantity)
{
    return vorn_scriptable_command(
        command_name, {{"exchange_id", exchange_id}, {"exchange_quantity", exchange_quantity}}, game().room_id);
}

void exchange_points_init()
{
    // The command's pattern below refers to this kind by name. The kind is built on the same
    // exchange_item that the handler calls, so both accept the same ids.
    framework().cmd_processor().add_key_kind(
        "exchange_item", type_id_kind("a stored item that trades by its exchange_points rolls", exchange_item));
    city_scriptable_commands().add_command(
        command_name, "exchange_id=ID:exchange_item exchange_quantity=N", exchange_points);
}

} // namespace city::competitions
