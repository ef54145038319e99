/*
 * Reports a viewed top together with the player's points in it. The handler changes no local
 * state; it only checks that the competition exists, is not yet calculated and is held by a slot
 * whose rating equals the points sent. The key kind and the handler share find_competition, so
 * they agree on which ids are valid.
 */
#include "competitions/commands/set_view_user_top_cache_cmd.h"

#include "competitions/competition_scripting_manager.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "support/text.h"

namespace city::competitions {
namespace {

constexpr auto command_name = "set_view_user_top_cache";

// Gives null both for text that is not a whole number and for a number that the manager does not
// know.
const competition_info* find_competition(std::string_view id)
{
    const std::optional<std::int64_t> number = to_exact_integer(id);
    return number ? competition_manager().get_competition(*number) : nullptr;
}

vorn_cmd_local_status set_view_user_top_cache(const command_params& params, local_state&, delegate_obj_info&)
{
    const std::string id = params.text("competition_id");
    const std::optional<std::int64_t> number = params.find_integer("competition_id");
    // The key's kind has refused an id that names no competition.
    const competition_info* competition = find_competition(id);
    if (!competition)
        fail("competition not found {}", id);
    if (competition->calculated)
        fail("competition is calculated {}", id);
    // The top window sends its slot's own competition with the player's rating in it, as it has just noted it.
    const competition_slot slot = competition_scripting().get_competition_data(*number);
    // The slot may be empty or hold another competition's entry, so the owner's id is compared as
    // well.
    if (!slot || slot->owner.id != *number)
        fail("no top shows competition {}", id);
    // A missing `self_points` is an empty optional, which equals no rating and so fails here too.
    if (params.find_integer("self_points") != slot->owner.rating)
        fail("self_points {} are not the rating {}", params.text("self_points"), slot->owner.rating);
    return cmd_local_processed;
}

} // namespace

// The caller must pass the rating that the slot holds when the command runs, or the handler
// refuses it.
vorn_command create_set_view_user_top_cache_cmd(std::int64_t competition_id, amount self_points)
{
    return vorn_scriptable_command(
        command_name, {{"competition_id", competition_id}, {"self_points", self_points}}, game().room_id);
}

void set_view_user_top_cache_init()
{
    framework().cmd_processor().add_key_kind("competition",
        {[](std::string_view value, const command_params&) { return find_competition(value) != nullptr; },
            "a competition that the game holds",
            [](const command_params&) {
                return std::vector<std::string>{"0", "4294967296"};
            }});
    city_scriptable_commands().add_command(
        command_name, "competition_id=ID:competition self_points=N", set_view_user_top_cache);
}

} // namespace city::competitions
