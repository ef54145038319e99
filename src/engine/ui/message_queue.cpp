/*
 * Keeps waiting windows in a map sorted by falling priority and opens at most one of them per
 * `update`. An item whose turn comes gives its tag and window to `m_shown` and leaves the map.
 * Dead entries stay in both containers until the next `update`, so the tag queries test the window
 * as well as the tag.
 */
#include "engine/ui/message_queue.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view priorities_section = "message_priorities";

} // namespace

message_queue_service::message_queue_service(const city_data& data)
{
    data.will_read(priorities_section);
}

void message_queue_service::add_messsage_back(queue_item item)
{
    const int priority = item.priority;
    m_items.emplace(priority, std::move(item));
}

void message_queue_service::add_messsage_front(queue_item item)
{
    // Just before the first of the same priority.
    const int priority = item.priority;
    // With priorities 5, 3, 3 queued, a new 3 lands between the 5 and the first 3.
    m_items.emplace_hint(m_items.lower_bound(priority), priority, std::move(item));
}

int message_queue_service::size() const
{
    return count_of(m_items);
}

bool message_queue_service::have_message(std::string_view tag) const
{
    return std::ranges::any_of(
        m_shown, [&](const auto& shown) { return shown.first == tag && shown.second.attached(); });
}

bool message_queue_service::has_waiting_message(std::string_view tag) const
{
    return std::ranges::any_of(
        m_items, [&](const auto& entry) { return entry.second.tag == tag && entry.second.dialog; });
}

void message_queue_service::update()
{
    std::erase_if(m_shown, [](const auto& shown) { return !shown.second.attached(); });
    // A window that was opened by other means while it waited is dropped here, so the queue does
    // not open it a second time.
    std::erase_if(m_items, [](const auto& entry) { return !entry.second.dialog || entry.second.dialog.attached(); });
    const bool screen_is_free = !framework().windows().get_active_modal_dialog();
    // An item that may not show yet does not block those behind it: in room 1, a priority 5 item
    // bound to room 2 is passed over for a priority 1 item without rooms.
    const auto next = std::ranges::find_if(m_items, [&](const auto& entry) {
        const queue_item& item = entry.second;
        const bool is_in_its_room = item.rooms.empty() || contains(item.rooms, game().room_id);
        return is_in_its_room && (item.show_immediately || screen_is_free);
    });
    if (next == m_items.end())
        return;
    // Out of the queue first: the window's init may queue another.
    const window shown = next->second.dialog;
    m_shown.emplace_back(next->second.tag, shown);
    m_items.erase(next);
    shown.do_modal();
}

int get_straight_message_priority(std::string_view name)
{
    // The first section that holds the name decides; later ones are not consulted.
    for (const auto& section : framework().data().sections(priorities_section))
        if (const json_view priority = section.content[name])
            return priority.small();
    return 0;
}

} // namespace city
