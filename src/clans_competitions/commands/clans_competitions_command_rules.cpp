/*
 * Shared steps of the competition commands, which find the manager and give items, turning each
 * failure into a refusal behind the caller's prefix. A refusal does not return, so callers use the
 * results without checking them again.
 */
#include "clans_competitions/commands/clans_competitions_command_rules.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "engine/engine.h"

namespace city::clans_competitions::command_rules {

clans_competitions_manager& require_manager(std::string_view prefix)
{
    auto* manager = framework().find_component<clans_competitions_manager>();
    if (!manager)
        refuse(prefix, "clans_competitions_manager is nil");
    return *manager;
}

objects_checks& require_objects_checks(delegate_obj_info& services, std::string_view)
{
    return services.get_objects_checks();
}

// A caller that gives several items stops at the first one that cannot be given.
void give(
    objects_checks& checks, local_state& state, std::string_view type_name, amount quantity, std::string_view prefix)
{
    if (!checks.apply_drop_item(type_name, quantity, checks.get_drop_check(state)))
        refuse(prefix, "can't give {} {}", quantity, type_name);
}

} // namespace city::clans_competitions::command_rules
