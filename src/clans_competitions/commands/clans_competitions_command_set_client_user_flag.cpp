/*
 * Writes one client flag of the player for his own clan. The command has to pass checks of the
 * clan, the flag's configuration and, for integer flags, the range and direction of the change.
 * Last, its value must equal the one that the manager itself wants to send for that flag. The
 * flags are fetched from the manager, changed in one entry and handed back as a whole, which
 * happens only after the last check.
 */
#include "clans_competitions/commands/clans_competitions_command_set_client_user_flag.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/commands/clans_competitions_command_rules.h"
#include "core/scriptable_commands.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/model/game.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/text.h"

namespace city::clans_competitions::clans_competitions_command_set_client_user_flag {
namespace {

constexpr auto wire_name = "set_client_user_neighborhood_flag";
constexpr std::string_view prefix = "[clans_competitions] [clans_competitions_command_set_client_user_flag] ";

vorn_cmd_local_status set_client_user_flag(const command_params& params, local_state&, delegate_obj_info&)
{
    using namespace command_rules;
    const std::string clan_id = params.text("flag_neighborhood_id");
    const std::string flag_name = params.text("flag_name");
    const std::string flag_value = params.text("flag_value");
    const auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (!neighborhoods)
        refuse(prefix, "neighborhood_manager is nil");
    auto& manager = require_manager(prefix);
    // The configuration lists the flags that exist and their types. A name it does not hold is
    // refused, so a command cannot create a new flag.
    const auto* config = manager.get_user_client_flags_config();
    if (!config)
        refuse(prefix, "client_user_flags_config is nil");
    const auto flag = config->find(flag_name);
    if (flag == config->end())
        refuse(prefix, "can't get shared config for flag {}", flag_name);
    // The clan is compared when the command is processed, so a command made for a clan that the
    // player has left since then is refused.
    if (neighborhoods->get_own_neighborhood_id().value_or("") != clan_id)
        refuse(prefix, "user didn't join neighborhood {}", clan_id);
    auto flags = manager.get_own_client_user_neighborhood_flags();
    if (!flags)
        refuse(prefix, "can't get user info for flag {}", flag_name);

    // The value starts out as text, and only a flag of type "int" replaces it with a number. Flags
    // of other types are stored as the text that came in.
    json_value value(flag_value);
    if (flag->second.type == "int") {
        // An integer flag holds a whole number from 0: the system sets 0 or 1.
        const auto number = to_exact_integer(flag_value);
        if (!number)
            refuse(prefix, "flag_value is not number");
        if (*number < 0)
            refuse(prefix, "flag_value {} is below 0", *number);
        // An integer flag can be raised but not cleared. With 1 stored, 0 is refused and 1 passes;
        // with 0 or nothing stored, both pass this check.
        const auto stored = flags->find(flag_name);
        if (stored != flags->end() && stored->second.view().number() > 0 && *number <= 0)
            refuse(prefix, "can't deactivate active flag {}", flag_name);
        value = json_value(*number);
    }
    // The manager sends it on its own, for a flag of an emblem that the clan has won or that the player has now seen.
    if (manager.get_client_flag_value_to_send(flag_name) != flag_value)
        refuse(prefix, "no emblem asks for flag {} = {}", flag_name, flag_value);

    // Adds the flag if the player does not have it yet and overwrites it otherwise; the other
    // flags go back unchanged.
    flags->insert_or_assign(flag_name, std::move(value));
    manager.set_own_client_user_neighborhood_flags(std::move(flags));
    return cmd_local_processed;
}

} // namespace

// The value travels as text, also for integer flags, since the handler parses it by the configured
// type and compares the raw text with the manager's.
vorn_scriptable_command create(
    std::string_view flag_neighborhood_id, std::string_view flag_name, std::string_view flag_value)
{
    return vorn_scriptable_command(wire_name,
        {{"flag_neighborhood_id", flag_neighborhood_id}, {"flag_name", flag_name}, {"flag_value", flag_value},
            {"only_head", 1}},
        game().room_id);
}

void init()
{
    city_scriptable_commands().add_command(wire_name,
        "flag_neighborhood_id=ID:own_clan flag_name=TEXT flag_value=TEXT [only_head=N]", set_client_user_flag);
}

} // namespace city::clans_competitions::clans_competitions_command_set_client_user_flag
