// The clan's room, and the clan's parameters on the commands that go out from it.

#include "engine/commands/command.h"
#include "engine/model/game.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city::neighborhood {

bool neighborhood_manager::is_in_neighborhood_room() const
{
    return is_neighborhood_room(game().room_id);
}

void neighborhood_manager::try_add_command_processing(vorn_command& command)
{
    if (!is_in_neighborhood_room())
        return;
    // A command that names its clan keeps it.
    if (has_own_neighborhood() && !command.get_params().find("neighborhood_id"))
        command.add_param("neighborhood_id", *m_own_neighborhood_id);
}

void neighborhood_manager::try_add_multi_command_processing(std::span<vorn_command> commands)
{
    for (vorn_command& command : commands)
        try_add_command_processing(command);
}

} // namespace city::neighborhood
