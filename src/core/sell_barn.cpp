#include "core/sell_barn.h"

#include "engine/commands/native_commands.h"

namespace city {

void send_sell_barn_command(
    object_type_id type_id, int room_id, amount quantity, callback complete_callback, callback error_callback)
{
    schedule(
        vorn_sell_barn_command(type_id, quantity, room_id), std::move(complete_callback), std::move(error_callback));
}

} // namespace city
