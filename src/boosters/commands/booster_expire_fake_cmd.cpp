#include "boosters/commands/booster_expire_fake_cmd.h"

#include "boosters/commands/booster_rules.h"
#include "core/scriptable_commands.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/model/game.h"

namespace city::boosters {
namespace {

constexpr auto wire_name = "booster_expire_fake";

vorn_cmd_local_status booster_expire_fake(const command_params& params, local_state& state, delegate_obj_info&)
{
    for (game_object* factory : require_listed_objects(params)) {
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
    city_scriptable_commands().add_command(wire_name, booster_expire_fake);
}

} // namespace city::boosters
