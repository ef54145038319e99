/*
 * Gives the player the extra rewards that the manager reports as available for one competition,
 * and marks that competition as rewarded. The number in the command selects both the mark, by its
 * text form, and the list of rewards, by its integer value. Checks come first, then the items,
 * then the mark.
 */
#include "clans_competitions/commands/clans_competitions_command_take_extra_rewards_for_competition.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/commands/clans_competitions_command_rules.h"
#include "core/scriptable_commands.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/text.h"

namespace city::clans_competitions::clans_competitions_command_take_extra_rewards_for_competition {
namespace {

constexpr auto wire_name = "cn_take_extra_rewards_for_competition";
constexpr std::string_view prefix =
    "[clans_competitions] [clans_competitions_command_take_extra_rewards_for_competition]  ";
constexpr std::string_view step = "clans_competitions_command_take_extra_rewards_for_competition:init ";

vorn_cmd_local_status take_extra_rewards(const command_params& params, local_state& state, delegate_obj_info& services)
{
    using namespace command_rules;
    auto& manager = require_manager(prefix);
    const auto number = params.find_integer("cn_number");
    if (!number)
        refuse(prefix, "{}cn_number = nil", step);
    const std::string key = to_text(*number);
    // There are three outcomes: no value means that the manager has no mark for this competition
    // and refuses, true means that the rewards were taken before and refuses too, and only false
    // goes on.
    const auto rewarded = manager.get_competition_extra_rewarded(key);
    if (!rewarded)
        refuse(prefix, "{}extra_rewarded = nil", step);
    if (*rewarded)
        refuse(prefix, "{}extra_rewarded allready set to true", step);
    const auto available = manager.get_available_extra_rewards();
    if (available.empty())
        refuse(prefix, "{}empty array of rewards", step);
    // A competition may be absent from the list or present with no rewards; both refuse, so a take
    // with nothing to give never sets the mark.
    const auto rewards = available.find(*number);
    if (rewards == available.end() || rewards->second.empty())
        refuse(prefix, "{}no rewards for cn_number = {}", step, key);

    // The whole list is checked before the first item is given. Otherwise a bad third entry would
    // refuse the command after two items had already been handed out.
    objects_checks& checks = services.get_objects_checks();
    for (const extra_reward& reward : rewards->second) {
        if (!framework().object_factory().get_object_info_by_type_name(reward.item_name))
            refuse(prefix, "{}not found object_info for {}", step, reward.item_name);
        if (reward.quantity < 1)
            refuse(prefix, "{}not correct quantity for {}", step, reward.item_name);
    }

    for (const extra_reward& reward : rewards->second)
        give(checks, state, reward.item_name, reward.quantity, prefix);
    // The mark is set after the last item, so a refusal while giving leaves it unset. Once it is
    // set, it is what stops a second take of the same competition.
    manager.set_competition_extra_rewarded(key, true);
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create(std::string_view cn_number)
{
    return vorn_scriptable_command(wire_name, {{"cn_number", cn_number}}, game().room_id);
}

void init()
{
    city_scriptable_commands().add_command(wire_name, "cn_number=N", take_extra_rewards);
}

} // namespace city::clans_competitions::clans_competitions_command_take_extra_rewards_for_competition
