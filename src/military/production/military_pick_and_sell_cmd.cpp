/*
 * Sells a ready contract for coins and removes it from its line's queue. The creating function
 * builds the command, and pick_and_sell carries it out on the local state. All checks come before
 * the first change, so a refused sale leaves coins and queue as they were.
 */
#include "military/production/military_pick_and_sell_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/native_commands.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "military/military_utils.h"
#include "support/containers.h"

namespace city::military {
namespace {

constexpr auto wire_name = "pick_and_sell";

vorn_cmd_local_status pick_and_sell(const command_params& params, local_state& state, delegate_obj_info&)
{
    game_object* line = &require_object(params);
    contract_list queue = get_contract_queue(*line);
    // The index's key has named a contract of the queue.
    const std::int64_t index = params.integer("index");
    const queued_contract* sold = element_at(queue, index);
    if (sold->state != queue_contract_state::ready)
        fail("military_pick_and_sell: wrong contract state");
    const object_info* contract = find_info(sold->id);
    if (!contract)
        fail("military_pick_and_sell: contract info empty");
    // The server sells what "klass" names: it must be the contract at the index.
    if (const std::string klass = params.text("klass"); klass != contract->type_name)
        fail("military_pick_and_sell: wrong contract klass: {}", klass);
    // Only a military line's equipment is sold, and only when its base has no room for it.
    if (!military_utils::find_branch_of(line->info()))
        fail("military_pick_and_sell: no military line: {}", line->id());
    if (!military_utils::find_full_base(line->info()))
        fail("military_pick_and_sell: base of line {} is not full", line->id());

    state.coins = bounded_sum(state.coins, get_pick_and_sell_price(*contract));
    // Later contracts move up: after index 1 of three is sold, the former index 2 answers to 1, so
    // a position kept from before is out of date.
    queue.erase(queue.begin() + index);
    // The edits were made to a local list, and the line changes only when it is set back.
    set_contract_queue(*line, std::move(queue));
    field_changed(state, *line);
    return cmd_local_processed_need_send;
}

} // namespace

amount get_pick_and_sell_price(const object_info& contract)
{
    // The price is stored in the contract under the command's own name, so a change of wire_name
    // also changes where the price is looked up.
    return misc_functions::get_object_states_value(contract, wire_name, "coins");
}

vorn_scriptable_command create_military_pick_and_sell_cmd(object_id line, int index, std::string_view klass)
{
    // The parameter names have to match both the pattern registered below and those that
    // pick_and_sell reads.
    vorn_scriptable_command command(
        wire_name, {{"item_id", line}, {"klass", klass}, {"index", index}}, vorn_city_tarvelund_room_id);
    command.item_id = line;
    command.append_complete_callback([] { vrblog("commands", "pick_and_sell complete_callback"); });
    command.append_error_callback([] { vrblog("commands", "pick_and_sell error_callback"); });
    return command;
}

void military_pick_and_sell_init()
{
    // The queued_contract key on the index is what lets pick_and_sell use the element without a
    // null test.
    city_scriptable_commands().add_command(
        wire_name, "item_id=ID:room_object klass=TYPE index=N:queued_contract", pick_and_sell);
}

} // namespace city::military
