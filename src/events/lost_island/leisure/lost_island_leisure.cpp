/*
 * Runs the leisure stages of the island and the buildsites between them. When a stage or a
 * buildsite arrives on the field, its local_proc_on_replace applies the "on_replace" drop inside
 * the command. A stage that produces nothing further also queues the window that offers its
 * material to the main building, after the command has committed. The registration at the end ties
 * the class names to the bubble and to the upgrade panels.
 */
#include "events/lost_island/leisure/lost_island_leisure.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/event_parts/event_factory.h"
#include "competitions/event_parts/leisure_rewards.h"
#include "core/ui_animations.h"
#include "engine/commands/local_state.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/object_classes.h"
#include "engine/ui/animation.h"
#include "engine/ui/windows.h"
#include "events/lost_island/main_building/lost_island_main_building_windows.h"
#include "support/text.h"

namespace city::lost_island {

lost_island_leisure::lost_island_leisure()
    : tool_leisure({.bubble = "lost_island_leisure_bubble", .drop_status = "lost_island_leisure_drop_status"},
          leisure_class_name)
{
}

std::optional<object_next_state> lost_island_leisure::get_object_next_state(vorn_object_state state)
{
    // An abandoned stage goes straight to dirty with a timeout of 0. Every other state follows the
    // event_leisure rule, which the qualified call reaches directly.
    if (state == object_state_abandoned)
        return object_next_state{.state = object_state_dirty, .timeout = 0};
    return event_leisure::get_object_next_state(state);
}

bool lost_island_leisure::fill_bubble_content_me(bubble_descriptor& bubble)
{
    // Without a drop to collect, the script name stays as the caller set it.
    if (is_drop_available())
        bubble.lua_script_name = "lost_island_leisure_bubble";
    return true;
}

bool lost_island_leisure::local_proc_on_replace(local_state& state, delegate_obj_info& services)
{
    const object_info& arrived =
        apply_arrival_drop(state, services, "[lost_island_leisure] local_proc_on_replace: object_info is null");
    // A stage that still produces something has another stage ahead, so it gets its drop and no
    // window.
    if (!arrived.produce.empty())
        return true;
    // The final stage invites the player to apply its material to the main building, once. Building the window is no
    // part of the command: the next turn builds and queues it, when the command has gone through.
    state.get_game().journal().on_commit([&arrived, dropped = items_of(arrived.get_drop_action_rolls("on_replace")),
                                             room_id = state.get_game().room_id] {
        // The room id and the dropped items were copied while the command ran, so the window is
        // queued for the room of the command even if the player has moved on since. The stage's
        // info is held by reference and must outlive this call.
        framework().post([&arrived, dropped, room_id] { queue_apply_material_window(arrived, dropped, room_id); });
    });
    return true;
}

bool lost_island_leisure_buildsite::local_proc_on_replace(local_state& state, delegate_obj_info& services)
{
    const object_info* arrived = services.get_object_info_provider().get_object_info_by_type_name(info().type_name);
    // With no info for its own type name, the buildsite refuses the command before any drop is
    // applied.
    if (!arrived) {
        errlog("[{} local_proc_on_replace] local_proc_on_replace: object_info is null", m_class_name);
        return false;
    }
    const drop_rolls& rolls = arrived->get_drop_action_rolls("on_replace");
    if (!rolls.empty())
        services.get_objects_checks().apply_drop_rolls(rolls, services.get_objects_checks().get_drop_check(state));
    event_parts::fly_arrival_drop_later(rolls, *arrived, m_class_name);
    return true;
}

void register_lost_island_leisure(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_class<lost_island_leisure>(leisure_class_name);
    // One class serves both buildsites, and the arguments tell them apart: the name for the log
    // and the upgrade panel to open. The object keeps them as string views, so they must point to
    // text that outlives it, as these constants and literals do.
    classes.add_class<lost_island_leisure_buildsite>(
        leisure_buildsite_class_name, leisure_buildsite_class_name, "lost_island_leisure_upgrade");
    classes.add_class<lost_island_leisure_buildsite>(
        leisure_last_buildsite_class_name, leisure_last_buildsite_class_name, "lost_island_leisure_last_upgrade");
    host.modules().add<event_parts::event_leisure_bubble>("lost_island_leisure_bubble", "lost_island_leisure_bubble");
}

} // namespace city::lost_island
