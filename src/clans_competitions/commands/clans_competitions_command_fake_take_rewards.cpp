/*
 * Pays out the items of a reward text on the client alone. The text is parsed and its quantities
 * checked and summed by item type id, then each id is turned into a type name through the object
 * info provider. Next the manager has to confirm that it holds a message with this text, and only
 * then are the items given one by one. A refusal at an earlier stage therefore leaves both the
 * manager and the player's items as they were.
 */
#include "clans_competitions/commands/clans_competitions_command_fake_take_rewards.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/commands/clans_competitions_command_rules.h"
#include "core/scriptable_commands.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "support/text.h"

namespace city::clans_competitions::clans_competitions_command_fake_take_rewards {
namespace {

constexpr auto wire_name = "fake_take_rewards";
constexpr std::string_view prefix = "[clans_competitions] [clans_competitions_command_fake_take_rewards] ";

/// Refuses an item whose quantity is not a whole number from 1, as every other reward does; an empty text counts for
/// nothing.
void check_quantities(json_view items)
{
    using namespace command_rules;
    for (const auto& [type_id, value] : items.members()) {
        const std::string text = value.is_text() ? value.text() : value.dump();
        if (value.is_text() && text.empty())
            continue;
        // A quantity may come as a number or as text, so 3 and "3" both pass. 0, -1 and a value of
        // any other kind, such as true or a nested object, refuse the command.
        const auto quantity = value.is_number() || value.is_text() ? to_exact_integer(text) : std::nullopt;
        if (!quantity || *quantity < 1)
            refuse(prefix, "wrong quantity {} for type id {}", text, type_id);
    }
}

/// Every item of every grant of the message, summed by item type id.
name_map<amount> total_of(std::string_view rewards)
{
    name_map<amount> total;
    // Text that does not parse gives an empty total, so no item is handed out, but the manager is
    // still asked about the text.
    const auto grants = json_value::parse(rewards);
    if (!grants)
        return total;
    // The keys inside "main" and "extra" only group the items and are dropped here. A grant with 2
    // of type 7 under "main" and 3 of type 7 under "extra" adds up to 5 of type 7.
    for (const json_view grant : grants->view().elements()) {
        for (const auto& [place, items] : grant["main"].members()) {
            check_quantities(items);
            merge_tables_function(total, items);
        }
        for (const auto& [mark, items] : grant["extra"].members()) {
            check_quantities(items);
            merge_tables_function(total, items);
        }
    }
    return total;
}

vorn_cmd_local_status fake_take_rewards(const command_params& params, local_state& state, delegate_obj_info& services)
{
    using namespace command_rules;
    auto& manager = require_manager(prefix);
    const std::string& rewards = params.text("rewards");
    const name_map<amount> total = total_of(rewards);
    const object_info_provider& provider = services.get_object_info_provider();
    objects_checks& checks = services.get_objects_checks();

    // All ids are resolved before the manager is touched, so one unknown id refuses the command
    // while the message is still untaken.
    std::vector<std::pair<std::string, amount>> items;
    for (const auto& [type_id, quantity] : total) {
        const auto id = to_exact_integer(type_id);
        const object_info* info = id ? provider.get_object_info_by_type_id(*id) : nullptr;
        if (!info)
            refuse(prefix, "no object_info for type id {}", type_id);
        items.emplace_back(info->type_name, quantity);
    }
    if (!manager.take_announced_rewards(rewards))
        refuse(prefix, "no reward message holds rewards {}", rewards);
    for (const auto& [name, quantity] : items)
        give(checks, state, name, quantity, prefix);
    return cmd_local_processed_not_need_send;
}

} // namespace

// The text has to be the one the manager holds, because the handler passes it on unchanged when it
// asks for the message.
vorn_scriptable_command create(std::string_view rewards_string)
{
    return vorn_scriptable_command(wire_name, {{"rewards", rewards_string}, {"only_head", 1}}, game().room_id);
}

void init()
{
    city_scriptable_commands().add_command(wire_name, "rewards=TEXT", fake_take_rewards);
}

} // namespace city::clans_competitions::clans_competitions_command_fake_take_rewards
