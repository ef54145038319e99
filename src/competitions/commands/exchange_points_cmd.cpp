#include "competitions/commands/exchange_points_cmd.h"

#include "competitions/commands/repeated_rolls.h"
#include "core/scriptable_commands.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::competitions {
namespace {

constexpr auto command_name = "exchange_points";

amount items_needed(const object_info& item, const drop_rolls& rolls, amount exchange_quantity)
{
    const item_amounts changes = check_drop_rolls_all_rewards(rolls);
    const amount* own_change = find_in(changes, item.type_name);
    if (!own_change || *own_change >= 0)
        return 0;
    return -bounded_product(*own_change, exchange_quantity);
}

vorn_cmd_local_status exchange_points(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const amount quantity = params.find_integer("exchange_quantity").value_or(0);
    if (quantity <= 0)
        fail("quantity invalid");
    const object_type_id type_id = params.find_integer("exchange_id").value_or(0);
    if (type_id <= 0)
        fail("object_id invalid");
    const object_info* item = find_info(type_id);
    if (!item)
        fail("obj_info is empty, for object id: {}", params.text("exchange_id"));
    const drop_rolls& rolls = item->get_drop_action_rolls("exchange_points");
    if (rolls.empty())
        fail("exchange_points not found in drop section, for object id: {}", params.text("exchange_id"));

    const amount held = game().get_barn_items_count_by_type_name(item->type_name);
    const amount needed = items_needed(*item, rolls, quantity);
    if (held < needed)
        fail("Not enought materials in barn for {}; current ={}; need = {}", item->type_name, held, needed);

    apply_rolls_times(rolls, quantity, state, services);
    return cmd_local_processed;
}

} // namespace

vorn_command create_exchange_points_cmd(object_type_id exchange_id, amount exchange_quantity)
{
    return vorn_scriptable_command(
        command_name, {{"exchange_id", exchange_id}, {"exchange_quantity", exchange_quantity}}, game().room_id);
}

void exchange_points_init()
{
    city_scriptable_commands().add_command(command_name, exchange_points);
}

} // namespace city::competitions
