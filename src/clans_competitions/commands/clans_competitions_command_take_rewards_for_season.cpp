/*
 * Takes the player's own rewards for chosen steps of a season. Each requested index must be a user
 * reward that is not completed yet, and it must be covered either by the season's held rewards or
 * by its rating rewards. The handler works out the new lists in local copies, gathers and checks
 * the items, then writes the lists and gives the items, so a failed check changes nothing. A key
 * kind registered along with the command decides which clan id the command may carry.
 */
#include "clans_competitions/commands/clans_competitions_command_take_rewards_for_season.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "clans_competitions/commands/clans_competitions_command_rules.h"
#include "core/scriptable_commands.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::clans_competitions::clans_competitions_command_take_rewards_for_season {
namespace {

constexpr auto wire_name = "cn_take_rewards_for_season";
constexpr std::string_view prefix = "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  ";
constexpr std::string_view step = "clans_competitions_command_take_rewards_for_season:init ";

/// The 0-based indexes of the comma pieces, empty pieces dropped; a piece that is no whole number from 0, or names a
/// reward a second time, refuses the take, whose text goes out as it is.
std::vector<std::int64_t> requested_indexes(std::string_view text)
{
    const std::optional<std::vector<std::string>> pieces = whole_number_pieces(text);
    if (!pieces)
        command_rules::refuse(prefix, "{}reward_indexes = {} not valid", step, text);
    // The order of the request is kept, so "3,0" gives 3 and then 0, while "3,3" is refused. The
    // upper bound also leaves room for the index + 1 that the handler computes later.
    std::vector<std::int64_t> indexes;
    for (const std::string& piece : *pieces) {
        const auto index = to_exact_integer(piece);
        if (!index || *index >= largest_quantity || std::ranges::find(indexes, *index) != indexes.end())
            command_rules::refuse(prefix, "{}reward_indexes = {} not valid", step, text);
        indexes.push_back(*index);
    }
    return indexes;
}

// The lists hold JSON values, so an entry that is not a number is passed over instead of being
// read as one.
bool holds(const std::vector<json_value>& list, std::int64_t index)
{
    return std::ranges::any_of(list, [index](const json_value& value) {
        return value.view().is_number() && value.view().number() == static_cast<double>(index);
    });
}

// Removes one entry at most; a list without the index stays as it is.
void remove_first(std::vector<json_value>& list, std::int64_t index)
{
    const auto found = std::ranges::find_if(list, [index](const json_value& value) {
        return value.view().is_number() && value.view().number() == static_cast<double>(index);
    });
    if (found != list.end())
        list.erase(found);
}

// Looks for a regular object first and for a surrogate second. The result is null when neither
// exists, and the caller must check for that.
const object_info* reward_info(std::string_view name)
{
    const auto& factory = framework().object_factory();
    const object_info* info = factory.get_object_info_by_type_name(name);
    return info ? info : factory.get_surrogate_object_info_by_type_name(name);
}

vorn_cmd_local_status take_rewards_for_season(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    using namespace command_rules;
    auto& manager = require_manager("");
    const auto season = params.find_integer("cn_season_number");
    std::vector<std::int64_t> requested = requested_indexes(params.text("reward_indexes"));
    const std::vector<json_value> seasons = manager.get_seasons();
    // A missing or unreadable season number counts as not listed. The refusal that follows is what
    // allows the season to be dereferenced after it.
    const bool listed = season && std::ranges::any_of(seasons, [&](const json_value& value) {
        return value.view().as_number() == static_cast<double>(*season);
    });
    if (!listed)
        refuse(prefix, "{}season {} not in seasons list", step, params.text("cn_season_number"));
    const std::string season_key = to_text(*season);
    if (requested.empty())
        refuse(prefix, "{}reward_indexes is empty", step);

    // The user rewards are keyed by step number from 1, while the request and the other lists
    // count from 0. Index 2 is therefore looked up as 3, and dropping the + 1 would test the step
    // before it.
    const auto user_rewards = manager.get_all_user_rewards_for_season(season_key);
    for (const std::int64_t index : requested)
        if (!user_rewards.contains(index + 1))
            refuse(prefix, "{}for season = {} reward = {} is clan reward", step, season_key, index);
    // One index that is already completed refuses the whole take, including the indexes that could
    // still be paid.
    std::vector<json_value> completed = manager.get_season_rewards_completed(season_key);
    for (const std::int64_t index : requested)
        if (holds(completed, index))
            refuse(prefix, "{}reward = {} is in rewards_completed", step, index);

    // Held and completed are working copies. They reach the manager only through the write further
    // down, so the refusals in between need no undoing.
    std::vector<json_value> held = manager.get_season_holded_rewards(season_key);
    std::vector<std::int64_t> taken;
    std::vector<std::int64_t> released;
    // The predicate does the work as well as the filtering: a held index moves from held to
    // completed, is noted as taken and leaves the request. What remains afterwards is still
    // without a source. For a request of 1,2,5 with 1 held, the request shrinks to 2,5.
    std::erase_if(requested, [&](std::int64_t index) {
        if (!holds(held, index))
            return false;
        taken.push_back(index);
        released.push_back(index);
        remove_first(held, index);
        completed.emplace_back(index);
        return true;
    });
    // Only indexes that were not held get here, so none is added to taken or completed twice. If
    // the rating covers 2 in a request of 2,5, then 5 is left over.
    const reward_set rated = manager.get_all_season_rating_rewards(season_key);
    std::erase_if(requested, [&](std::int64_t index) {
        if (!rated.contains(index))
            return false;
        completed.emplace_back(index);
        taken.push_back(index);
        return true;
    });
    // An index with neither source refuses the take as a whole, even if others were matched, and
    // the message names just the ones left over.
    if (!requested.empty()) {
        std::vector<std::string> left;
        for (const std::int64_t index : requested)
            left.push_back(to_text(index));
        refuse(prefix, "{}can't handle reward_indexes = {}", step, join(left, ","));
    }

    // Every item is checked before the lists are written and anything is given.
    objects_checks& checks = services.get_objects_checks();
    const auto* steps = manager.get_season_rewards(season_key);
    if (!steps)
        refuse(prefix, "season_rewards is null");
    std::vector<std::pair<std::string, amount>> items;
    // The walk follows the season's steps, so items are given in step order whatever the order of
    // the request. Only the user rewards of a step are gathered; its position in the list is the
    // 0-based index.
    for (std::size_t index = 0; index < steps->size(); ++index) {
        if (std::ranges::find(taken, static_cast<std::int64_t>(index)) == taken.end())
            continue;
        for (const auto& [name, reward] : (*steps)[index].get_user_rewards()) {
            // A surrogate object is enough to pass here, so an item without a regular object does
            // not block the take.
            if (!reward_info(name))
                refuse(prefix, "invalid object_info for {}", name);
            if (reward.quantity < 1)
                refuse(prefix, "invalid quantity for {}", name);
            items.emplace_back(name, reward.quantity);
        }
    }

    // Only the season's reward lists are written here; the items given undo themselves.
    manager.set_season_reward_lists(season_key, held, completed);
    for (const auto& [name, quantity] : items)
        give(checks, state, name, quantity, prefix);
    return cmd_local_processed_need_send;
}

/// The clans that the player belonged to in the season that the take names.
std::vector<std::int64_t> season_clans(const command_params& params)
{
    // Without a manager the list is empty, and the callers then accept no former clan.
    auto* manager = framework().find_component<clans_competitions_manager>();
    return manager ? manager->data().get_season_clan_ids(params.text("cn_season_number")) : std::vector<std::int64_t>{};
}

/// The clan that a take names (its key's kind): the season window and the manager send the player's own clan; one who
/// has just left it sends the clan that he left, which the season lists among those he belonged to.
bool names_season_clan(std::string_view value, const command_params& params)
{
    // For a player in a clan only that clan's id matches, even if the season lists others. In clan
    // 12 with 9 and 12 listed, "12" passes and "9" does not; without a clan both pass.
    const auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (const auto own = neighborhoods ? neighborhoods->get_own_neighborhood_id() : std::nullopt)
        return value == *own;
    const auto clan = to_exact_integer(value);
    return clan && contains(season_clans(params), *clan);
}

} // namespace

// The handler does not read the clan id; it is checked through the key kind named in the command's
// pattern.
vorn_scriptable_command create(
    std::string_view cn_season_number, std::string_view reward_indexes_string, std::string_view neighborhood_id)
{
    return vorn_scriptable_command(wire_name,
        {{"cn_season_number", cn_season_number}, {"reward_indexes", reward_indexes_string},
            {"neighborhood_id", neighborhood_id}},
        game().room_id);
}

void init()
{
    // The pattern below refers to this kind by its name. It consists of the check, a description
    // and a function that supplies other ids.
    framework().cmd_processor().add_key_kind("season_clan",
        {names_season_clan, "the player's clan in the season that cn_season_number names",
            [](const command_params& params) {
                // Collects ids that the check turns down, starting from "0". For a player in clan
                // 12 whose season lists 9 and 12 the result is "0" and "9", because 12 passes the
                // check and is left out.
                std::vector<std::string> others{"0"};
                for (const std::int64_t clan : season_clans(params))
                    if (!names_season_clan(to_text(clan), params))
                        others.push_back(to_text(clan));
                return others;
            }});
    city_scriptable_commands().add_command(wire_name,
        "cn_season_number=N reward_indexes=N,N neighborhood_id=ID:season_clan", take_rewards_for_season,
        [](std::string_view) { return true; });
}

} // namespace city::clans_competitions::clans_competitions_command_take_rewards_for_season
