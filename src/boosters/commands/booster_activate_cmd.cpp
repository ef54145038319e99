/*
 * Defines, builds and registers the command that spends one booster item on the listed factories.
 * The handler checks its rules first, then boosts the factories, and removes the item last, so a
 * refusal by a rule costs no item. is_activation_awaited looks through the commands still awaiting
 * an answer, and the handler uses it to turn away a second activation of the same item.
 */
#include "boosters/commands/booster_activate_cmd.h"

#include "boosters/boosters_scripting_manager.h"
#include "boosters/commands/booster_rules.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game.h"

namespace city::boosters {
namespace {

constexpr auto wire_name = "booster_activate";

vorn_cmd_local_status booster_activate(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const boosters_manager& manager = require_boosters_manager();
    const std::string klass = params.text("klass");
    const std::string& type = require_booster_item(klass).booster_type;
    // The cap only fills in the refusal text; the decision is can_activate_booster's.
    const double cap = require_booster_config(type).max_time_ratio;
    // The boosters window offers what these rules take: a running booster is raised only below the type's maximum.
    if (!manager.can_activate_booster(type))
        fail_as(refusal_kind::limit_reached, "max time ratio '{}' has already reached", to_text(cap));
    if (!state.have_barn_item(klass))
        fail_as(refusal_kind::items_short, "not enough boosters of type \"{}\"", klass);
    if (is_activation_awaited(klass))
        fail_as(refusal_kind::awaiting_answer, "an activation of {} awaits the server's answer", klass);

    activate_on_factories(params, no_level, state, services);
    state.remove_items_from_barn(klass, 1);
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_booster_activate_cmd(std::string_view klass, std::string_view apply_to)
{
    return vorn_scriptable_command(wire_name, {{"klass", klass}, {"apply_to", apply_to}}, game().room_id);
}

bool is_activation_awaited(std::string_view klass)
{
    // Both the command name and klass must match, so a pending activation of one item does not
    // hold back another.
    return framework().cmd_processor().is_awaiting_answer(
        wire_name, [klass](const command_params& params) { return params.text("klass") == klass; });
}

void booster_activate_init()
{
    city_scriptable_commands().add_command(wire_name, "klass=TYPE apply_to=TEXT", booster_activate);
}

} // namespace city::boosters
