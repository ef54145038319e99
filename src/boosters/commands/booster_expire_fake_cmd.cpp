/*
 * Defines, builds and registers the local command that clears the boost of factories once their
 * type has run out. It lets the manager expire the type, verifies the listed factories, then
 * resets each boost and marks the factory as modified.
 */
#include "boosters/commands/booster_expire_fake_cmd.h"

#include "boosters/boosters_scripting_manager.h"
#include "boosters/commands/booster_rules.h"
#include "core/scriptable_commands.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/model/game.h"

namespace city::boosters {
namespace {

constexpr auto wire_name = "booster_expire_fake";

vorn_cmd_local_status booster_expire_fake(const command_params& params, local_state& state, delegate_obj_info&)
{
    // The booster that has run out goes before its factories are cleared; the manager names only those of its type.
    const std::string type = params.text("booster_type");
    // A type still running stops the command before the factory list is even read.
    if (!require_boosters_manager().expire_booster(type, state))
        fail("booster type \"{}\" is still running", type);
    const std::vector<game_object*> factories = require_listed_objects(params);
    // The types are checked in a loop of their own, so one wrong factory at the end of the list
    // stops the command before any boost is cleared.
    for (const game_object* factory : factories)
        require_booster_type(*factory, type);
    for (game_object* factory : factories) {
        set_boost(*factory, {});
        state.add_modified_object_id(factory->id());
    }
    state.update_modify_flag(vorn_country_update_flag_field);
    return cmd_local_processed_not_need_send;
}

} // namespace

vorn_scriptable_command create_booster_expire_fake_cmd(std::string_view booster_type, std::string_view apply_to)
{
    return vorn_scriptable_command(wire_name, {{"booster_type", booster_type}, {"apply_to", apply_to}}, game().room_id);
}

void booster_expire_fake_init()
{
    city_scriptable_commands().add_command(wire_name, "booster_type=TEXT apply_to=TEXT", booster_expire_fake);
}

} // namespace city::boosters
