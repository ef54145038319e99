/*
 * Keeps timed point multipliers by competition id. parse rebuilds the table from a JSON object
 * whose keys are ids and whose values are arrays of actions, and find_running picks from it by the
 * server's clock.
 */
#include "competitions/manager/competition_actions.h"

#include "engine/log.h"
#include "engine/model/game.h"
#include "support/containers.h"
#include "support/json.h"
#include "support/text.h"

namespace city::competitions {
namespace {

competition_actions::action_ptr read_action(std::int64_t competition_id, json_view source)
{
    // The source gives both dates as offsets from the moment of parsing: at 1000, a start of 60
    // and an end of 360 become 1060 and 1360.
    const std::int64_t now = game().get_server_time_sec();
    return std::make_shared<competition_action>(competition_action{
        .id = competition_id,
        .start_date = now + source["start_date"].small(),
        .end_date = now + source["end_date"].small(),
        .multiply_points = source["multiply_points"].number(1),
        .icon_name = source["icon_name"].text(),
    });
}

} // namespace

void competition_actions::parse(std::string_view json_text)
{
    m_actions.clear();
    const auto parsed = json_value::parse(json_text);
    if (!parsed) {
        conlog("[competition_scripting_manager] the competition actions are not JSON");
        return;
    }
    for (const auto& [key, actions] : parsed->view().members()) {
        const auto id = to_integer(key);
        if (!id) {
            conlog("[competition_scripting_manager] the actions' key \"{}\" is no competition id", key);
            continue;
        }
        auto& list = m_actions[*id] = {};
        for (const json_view action : actions.elements())
            list.push_back(read_action(*id, action));
    }
}

competition_actions::action_ptr competition_actions::find_running(std::int64_t competition_id) const
{
    // Both ends are exclusive: an action from 1060 to 1360 runs from 1061 through 1359. The shared
    // pointer that is returned outlives a later parse, which clears the table.
    const std::int64_t now = game().get_server_time_sec();
    if (const auto* actions = find_in(m_actions, competition_id))
        for (const action_ptr& action : *actions)
            if (action->start_date < now && now < action->end_date)
                return action;
    return nullptr;
}

} // namespace city::competitions
