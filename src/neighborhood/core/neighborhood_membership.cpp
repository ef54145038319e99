// The player's membership actions.

#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city::neighborhood {

void neighborhood_manager::accept_kick(callback on_complete, callback on_error) const
{
    neighborhood_commands::send_accept_kick_command(std::move(on_complete), std::move(on_error));
}

} // namespace city::neighborhood
