#include "engine/conveyor/register.h"

#include "engine/commands/command.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/scene/scene_view.h"

namespace city {

void register_engine_conveyor(engine& host)
{
    host.scene_view().add_command_extra(action_pick, [](const game_object& object, vorn_command& pick) {
        if (!object.facet<contract_queue>())
            return;
        const contract_list queue = get_contract_queue(object);
        const auto ready = std::ranges::find(queue, queue_contract_state::ready, &queued_contract::state);
        if (ready != queue.end())
            pick.add_param("index", static_cast<std::int64_t>(ready - queue.begin()));
    });
}

} // namespace city
