/*
 * Carries out the purchase of one acceleration level as a scriptable command: it checks the level,
 * the sale rules and the player's money, has activate_on_factories() start the booster and re-time
 * the factories, then takes the price. Each check refuses by a raised error, and the money moves
 * last, so a refused purchase costs nothing. The create and init functions share wire_name, which
 * ties a sent command to this handler.
 */
#include "boosters/commands/booster_level_activate_cmd.h"

#include "boosters/boosters_scripting_manager.h"
#include "boosters/boosters_utils.h"
#include "boosters/commands/booster_rules.h"
#include "core/scriptable_commands.h"
#include "engine/model/game.h"
#include "support/containers.h"

namespace city::boosters {
namespace {

constexpr auto wire_name = "booster_level_activate";

vorn_cmd_local_status booster_level_activate(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const boosters_manager& manager = require_boosters_manager();
    const booster_item& item = require_booster_item(params.text("klass"));
    // A missing number becomes no_level, and a position that has no level ends in the failure
    // below.
    const std::int64_t position = params.find_integer("booster_level").value_or(no_level);
    const booster_level* level = element_at(item.booster_levels, position);
    if (!level)
        fail("booster levels count is less than activated level \"{}\" or input level incorrect",
            params.text("booster_level"));
    const double acceleration = manager.get_boosters_acceleration(item.booster_type);
    require_level_in_reach(*level, position, acceleration);
    // The levels window sells what these rules take, and sends the player to the shop where the money is short.
    if (!boosters_utils::is_level_offered(
            item, position, acceleration, manager.get_booster_max_time_ratio_by_typename(params.text("klass"))))
        fail("booster level \"{}\" is not on sale at acceleration \"{}\"", position, to_text(acceleration));
    require_booster_config(item.booster_type);
    // Asked after the level's own rules, so a refusal as money_short tells the levels window that
    // the level itself could be sold. Both prices must be covered: spare gold does not make up for
    // missing coins.
    if (state.gold < level->gold_price || state.coins < level->coins_price)
        fail_as(refusal_kind::money_short,
            "not enough money for activating level \"{}\": gold - {} of {}; coins - {} of {}", position, state.gold,
            level->gold_price, state.coins, level->coins_price);

    activate_on_factories(params, position, state, services);
    // Taken only after activate_on_factories() returns, as a factory may still be refused there.
    state.coins -= level->coins_price;
    state.gold -= level->gold_price;
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_booster_level_activate_cmd(
    std::string_view klass, int booster_level, std::string_view apply_to)
{
    return vorn_scriptable_command(
        wire_name, {{"klass", klass}, {"booster_level", booster_level}, {"apply_to", apply_to}}, game().room_id);
}

void booster_level_activate_init()
{
    city_scriptable_commands().add_command(
        wire_name, "klass=TYPE booster_level=N apply_to=TEXT", booster_level_activate);
}

} // namespace city::boosters
