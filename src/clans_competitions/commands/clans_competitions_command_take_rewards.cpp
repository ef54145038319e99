/*
 * Takes the place rewards of the competitions named in the command. The handler compares the names
 * with the competitions whose rewards are due and then has the manager remove their data. It gives
 * no items itself.
 */
#include "clans_competitions/commands/clans_competitions_command_take_rewards.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/commands/clans_competitions_command_rules.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_keys.h"
#include "engine/model/game.h"

namespace city::clans_competitions::clans_competitions_command_take_rewards {
namespace {

constexpr auto wire_name = "cn_take_rewards_for_competitions";
constexpr std::string_view prefix = "[clans_competitions] [clans_competitions_command_take_rewards] ";

vorn_cmd_local_status take_rewards(const command_params& params, local_state&, delegate_obj_info&)
{
    using namespace command_rules;
    // No value means that the text is not a valid list of whole numbers. A valid but empty list
    // passes here and is refused further down.
    const std::optional<std::vector<std::string>> pieces = whole_number_pieces(params.text("cn_numbers"));
    if (!pieces)
        refuse(prefix, "cn_numbers = {} not valid", params.text("cn_numbers"));
    const std::vector<std::string>& numbers = *pieces;
    auto& manager = require_manager(prefix);
    const auto due = manager.check_need_take_rewards_for_competitions();
    if (!due)
        refuse(prefix, "there are no rewards for any competitions");
    if (numbers.empty())
        refuse(prefix, "cn_numbers is empty");
    // The rewards of the competitions named go, each once; those of any other wait for their own take.
    const std::set<std::string, std::less<>> waiting(due->begin(), due->end());
    std::set<std::string, std::less<>> named;
    // With 4 and 5 due, "4" and "5,4" pass, "4,6" is refused at 6, and "4,4" is refused at the
    // second 4. One bad number refuses the whole command.
    for (const std::string& number : numbers) {
        if (!waiting.contains(number))
            refuse(prefix, "there are no rewards for competition {}", number);
        if (!named.insert(number).second)
            refuse(prefix, "competition {} is named twice in cn_numbers", number);
    }

    // The removal waits until every number has passed, so a refused command leaves all
    // competitions in place. Competitions that are due but not named are not passed on and keep
    // their data.
    manager.remove_competitions_data(numbers);
    return cmd_local_processed_need_send;
}

} // namespace

vorn_scriptable_command create(std::string_view cn_numbers_string)
{
    return vorn_scriptable_command(wire_name, {{"cn_numbers", cn_numbers_string}, {"only_head", 1}}, game().room_id);
}

void init()
{
    city_scriptable_commands().add_command(wire_name, "cn_numbers=N,N only_head=N", take_rewards);
}

} // namespace city::clans_competitions::clans_competitions_command_take_rewards
