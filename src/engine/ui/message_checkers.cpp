/*
 * Runs registered checkers as startup milestones are reached and when the room or state changes.
 * attach() subscribes to the events; reach() collects milestone bits in m_reached, and checkers
 * get the whole mask so far, not just the newest bit.
 */
#include "engine/ui/message_checkers.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/friends.h"
#include "engine/ui/message_queue.h"

namespace city {

void vorn_scriptable_checker::add_dialog_to_message_queue(const window& dialog, int priority) const
{
    framework().message_queue().add_messsage_back({.tag = dialog.tag(), .dialog = dialog, .priority = priority});
}

void vorn_scriptable_checker::invoke(unsigned mask) const
{
    run_hook(m_name, [&] { m_invoke(mask); });
}

vorn_scriptable_checker& message_checkers::create_checker(
    std::string_view name, vorn_scriptable_checker::invoke_fn invoke, bool hears_room_changes)
{
    // Registering a name again replaces the earlier checker and puts the new one at the end of the
    // order.
    std::erase_if(m_checkers, [&](const vorn_scriptable_checker& checker) { return checker.name() == name; });
    return m_checkers.emplace_back(std::string(name), std::move(invoke), hears_room_changes);
}

const vorn_scriptable_checker* message_checkers::find_checker(std::string_view name) const
{
    const auto found = std::ranges::find(m_checkers, name, &vorn_scriptable_checker::name);
    return found == m_checkers.end() ? nullptr : &*found;
}

void message_checkers::attach()
{
    framework().notify_center().subscribe(m_life, [this](const notification& event) {
        // The room bit is added for this call only and never stored in m_reached, so later masks
        // do not carry it.
        if (event.is(events::country_room_changed))
            return invoke_all(m_reached | vorn_room_changed, true);
        // State changes before the first milestone are dropped, as the mask would be empty.
        if (event.is(events::country_state_changed) && m_reached != 0) {
            const std::size_t count = m_checkers.size();
            for (std::size_t index = 0; index < count; ++index)
                if (m_checkers[index].hears_state_changes())
                    m_checkers[index].invoke(m_reached);
            return;
        }
        if (!event.is(events::initial_state_processed))
            return;
        reach(vorn_initial_xml_complete);
        // The friends are asked for in a posted task, after the first milestone's checkers have
        // run.
        framework().post([this] {
            framework().friends().when_friends_fetched(
                m_life.guard([this] { reach(vorn_friends_merge_complete | vorn_friends_event_query_complete); }));
        });
    });
}

void message_checkers::reach(unsigned bits)
{
    m_reached |= bits;
    invoke_all(m_reached);
}

void message_checkers::invoke_all(unsigned mask, bool room_changed)
{
    // A checker may register another while it runs: that one waits for the next milestone.
    const std::size_t count = m_checkers.size();
    for (std::size_t index = 0; index < count; ++index)
        if (!room_changed || m_checkers[index].hears_room_changes())
            m_checkers[index].invoke(mask);
}

} // namespace city
