#include "competitions/commands/set_view_user_top_cache_cmd.h"

#include "competitions/competition_scripting_manager.h"
#include "core/scriptable_commands.h"
#include "engine/competitions/competition_registry.h"
#include "engine/model/game.h"

namespace city::competitions {
namespace {

constexpr auto command_name = "set_view_user_top_cache";

vorn_cmd_local_status set_view_user_top_cache(const command_params& params, local_state&, delegate_obj_info&)
{
    const std::string id = params.text("competition_id");
    const std::optional<std::int64_t> number = params.find_integer("competition_id");
    const competition_info* competition = number ? competition_manager().get_competition(*number) : nullptr;
    if (!competition)
        fail("competition not found {}", id);
    if (competition->calculated)
        fail("competition is calculated {}", id);
    // The top window sends its slot's own competition with the player's rating in it, as it has just noted it.
    const competition_slot slot = competition_scripting().get_competition_data(*number);
    if (!slot || slot->owner.id != *number)
        fail("no top shows competition {}", id);
    if (params.find_integer("self_points") != slot->owner.rating)
        fail("self_points {} are not the rating {}", params.text("self_points"), slot->owner.rating);
    return cmd_local_processed;
}

} // namespace

vorn_command create_set_view_user_top_cache_cmd(std::int64_t competition_id, amount self_points)
{
    return vorn_scriptable_command(
        command_name, {{"competition_id", competition_id}, {"self_points", self_points}}, game().room_id);
}

void set_view_user_top_cache_init()
{
    city_scriptable_commands().add_command(command_name, "competition_id=ID self_points=N", set_view_user_top_cache);
}

} // namespace city::competitions
