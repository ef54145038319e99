#include "engine/conveyor/register.h"

#include "engine/commands/command.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/scene/scene_view.h"

namespace city {
namespace {

/// The queue of the production line that "item_id" names, empty for an object that keeps no queue: no index names a
/// contract there. None where "item_id" names no object, which its own key refuses.
std::optional<std::size_t> named_queue_size(const command_params& params)
{
    const game_object* line = find_named_object(params);
    if (!line)
        return std::nullopt;
    return get_contract_queue(*line).size();
}

/// A position in the queue of the line that the command names. Random play tries the positions just past either end.
key_kind queued_contract_kind()
{
    return {[](std::string_view value, const command_params& params) {
                const std::optional<std::size_t> size = named_queue_size(params);
                return !size || index_into(value, *size).has_value();
            },
        "a contract in the queue of the line that item_id names",
        [](const command_params& params) {
            const std::optional<std::size_t> size = named_queue_size(params);
            return size ? std::vector<std::string>{"-1", to_text(*size)} : std::vector<std::string>{};
        }};
}

} // namespace

void register_engine_conveyor(engine& host)
{
    host.cmd_processor().add_key_kind(queued_contract_kind_name, queued_contract_kind());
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
