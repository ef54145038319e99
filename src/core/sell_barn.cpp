/*
 * Schedules sales from storage and tells whether one would pass. The test is a dry run of the same
 * command for one unit in the current room.
 */
#include "core/sell_barn.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_info.h"

namespace city {

void send_sell_barn_command(
    object_type_id type_id, int room_id, amount quantity, callback complete_callback, callback error_callback)
{
    // The command takes the quantity before the room, the reverse of this function's order.
    schedule(
        vorn_sell_barn_command(type_id, quantity, room_id), std::move(complete_callback), std::move(error_callback));
}

bool offers_sale(const object_info& item)
{
    return framework().cmd_processor().dry_run(vorn_sell_barn_command(item.type_id, 1, game().room_id)).passes;
}

} // namespace city
