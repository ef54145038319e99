/*
 * Carries out the restart of an ended event as a scriptable command, from building and registering
 * it to changing the local state. The handler checks the event, its quests, the configuration and
 * other running events before it touches any state. It then gives the base quest a new start and
 * end, resets it, removes the event's other quests and leaves the success callback with the
 * journal. The button's dry run and the real restart are built by the same function, so both name
 * the same command and arguments.
 */
#include "offers/restarts/restart_event_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/offers/restart_events.h"
#include "engine/quests/quests_processor.h"

namespace city::offers {
namespace {

constexpr auto wire_name = "restart_event";

/// What keeps the event from starting again: it runs, one of its quests is under way or done, or another restartable
/// event runs.
void check_event_may_restart(const vorn_quest_event& event, const std::string& name, quest_service& quests)
{
    // These checks rely on fail not returning: quest_event_base is dereferenced right after its
    // null test.
    if (!is_involved_in_restarting_events(event))
        fail("can't restart event by involved_in_restarting_events: {}", name);
    if (!event.quest_event_base)
        fail("main event quest is nil: {}", name);
    if (event.quest_event_base->is_active())
        fail("event already started: {}", name);
    for (const vorn_quest* quest : event.quests_list) {
        if (quest->is_active())
            fail("event quest is started: {}", quest->id);
        // A completed main quest is no obstacle, since that is how an ended event looks. Any other
        // completed quest of the event refuses the restart.
        if (quest->completed && !quests.is_main_event_quest(*quest))
            fail("event quest is completed: {}", quest->id);
    }
}

vorn_cmd_local_status restart_event(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string name = params.text("name");
    quest_service& quests = services.get_quests_processor();
    const vorn_quest_event* event = quests.get_event_by_name(name);
    if (!event)
        fail("event not found by name: {}", name);
    check_event_may_restart(*event, name, quests);

    const vorn_quest_id quest_id = event->quest_event_base->id;
    const restart_event_config* config = get_restart_event_config();
    if (!config)
        fail("can't get restart_event_config:{}", quest_id);
    const restart_event_config::item* item = config->find_restart_event(name);
    if (!item)
        fail("can't find restart_event_config: {}", name);
    if (item->duration <= 0)
        fail("event duration is empty: {}", name);
    // Two searches for a rival: this one goes through the configured quest ids, the next through
    // the active quests and their events. An event that just one of them can reach still blocks
    // the restart.
    for (const restart_event_config::item& other : config->get_restart_events())
        if (const vorn_quest* running = quests.get_quest_by(other.quest_id); running && running->is_active())
            fail("another event already started: {}", running->event);
    if (const vorn_quest* running = find_running_restartable_event())
        fail("another event already started: {}", running->event);

    // A copy: the walk below changes the quests that the event lists.
    const std::vector<const vorn_quest*> event_quests = event->quests_list;

    // The local state may hold no entry for the quest, in which case one is made; an existing
    // entry is reused and its old marks are overwritten below.
    std::optional<local_quest_state> quest = get_local_quest(state, quest_id);
    if (!quest)
        quest = create_local_quest(state, quest_id);
    if (!quest)
        fail("can't create quest: {}", quest_id);

    // Quest times are in seconds, as is the configured duration. A processing time of 50,000 ms
    // with a duration of 3,600 gives a start of 50 and an end of 3,650.
    const std::int64_t now = state.get_processing_time_ms() / ms_per_second;
    const std::int64_t end = now + item->duration;
    quest->accepted = true;
    quest->expired = false;
    quest->completed = false;
    quest->started_at = now;
    quest->end_date = end;
    quest->update_local_state();

    // The base quest is reset because it carries the new run; the event's other quests are
    // removed.
    for (const vorn_quest* each : event_quests) {
        if (each->id == quest_id)
            quests.reset_quest_by_id(each->id);
        else
            quests.remove_quest_by_id(each->id);
    }
    // The quests above go back with a command that fails, here or at the server; the word that the event has restarted
    // waits until the command holds.
    if (std::function<void()> on_success = get_restart_event_success_callback(quest_id, end))
        state.get_game().journal().on_commit(std::move(on_success));
    state.update_modify_flag(vorn_country_update_flag_process_autoplaces);
    return cmd_local_processed;
}

} // namespace

// Goes from each active quest to its event, but returns that event's base quest, and only if the
// base quest is itself active. Quests without an event are passed over. The first match wins, and
// null means that none runs.
const vorn_quest* find_running_restartable_event()
{
    quest_service& quests = quests_processor();
    for (const vorn_quest_id id : quests.get_active_quests()) {
        const vorn_quest* quest = quests.get_quest_by(id);
        if (!quest || quest->event.empty())
            continue;
        const vorn_quest_event* event = quests.get_event_by_name(quest->event);
        if (event && is_involved_in_restarting_events(*event) && event->quest_event_base &&
            event->quest_event_base->is_active())
            return event->quest_event_base;
    }
    return nullptr;
}

void restart_event_init()
{
    // The argument's name here has to match the one that create_restart_event_cmd fills in and the
    // handler reads.
    city_scriptable_commands().add_command(wire_name, "name=TEXT", restart_event);
}

vorn_scriptable_command create_restart_event_cmd(std::string_view event_name)
{
    return vorn_scriptable_command(wire_name, {{"name", event_name}}, game().room_id);
}

} // namespace city::offers
