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

/// Every item of every grant of the message, summed by item type id.
name_map<amount> total_of(std::string_view rewards)
{
    name_map<amount> total;
    const auto grants = json_value::parse(rewards);
    if (!grants)
        return total;
    for (const json_view grant : grants->view().elements()) {
        for (const auto& [place, items] : grant["main"].members())
            merge_tables_function(total, items);
        for (const auto& [mark, items] : grant["extra"].members())
            merge_tables_function(total, items);
    }
    return total;
}

vorn_cmd_local_status fake_take_rewards(const command_params& params, local_state& state, delegate_obj_info& services)
{
    using namespace command_rules;
    require_manager(prefix);
    const name_map<amount> total = total_of(params.text("rewards"));
    const object_info_provider& provider = services.get_object_info_provider();
    objects_checks& checks = services.get_objects_checks();

    std::vector<std::pair<std::string, amount>> items;
    for (const auto& [type_id, quantity] : total) {
        const auto id = to_integer(type_id);
        const object_info* info = id ? provider.get_object_info_by_type_id(*id) : nullptr;
        if (!info)
            refuse(prefix, "no object_info for type id {}", type_id);
        items.emplace_back(info->type_name, quantity);
    }
    for (const auto& [name, quantity] : items)
        give(checks, state, name, quantity, prefix);
    return cmd_local_processed_not_need_send;
}

} // namespace

vorn_scriptable_command create(std::string_view rewards_string)
{
    return vorn_scriptable_command(wire_name, {{"rewards", rewards_string}, {"only_head", 1}}, game().room_id);
}

void init()
{
    city_scriptable_commands().add_command(wire_name, fake_take_rewards);
}

} // namespace city::clans_competitions::clans_competitions_command_fake_take_rewards
