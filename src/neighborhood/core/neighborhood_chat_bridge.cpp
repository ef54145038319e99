// The clan chat's events and counters, and what the manager hears of the engine.

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/platform/friends.h"
#include "engine/platform/requests.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/quests_services.h"
#include "support/containers.h"

namespace city::neighborhood {

millis neighborhood_manager::get_next_material_request_left_msec() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_next_material_request_left_msec() : 0;
}

void neighborhood_manager::remove_friends_neighborhood_info(std::string_view neighborhood_id) const
{
    const auto* friends_in_clan = find_in(m_neighborhoods_friends_map, neighborhood_id);
    if (!friends_in_clan)
        return;
    bool is_changed = false;
    for (const std::string& user_id : *friends_in_clan)
        is_changed |= framework().friends().set_game_friend_neighborhoods(user_id, {});
    if (is_changed)
        update_friends_gui();
}

void neighborhood_manager::notify_callback(const notification& event)
{
    if (event.is(city::events::friends_ready)) {
        // What the functions queue runs with the next analysis.
        for (const callback& queued : std::exchange(m_friends_update_functions, {}))
            queued();
        fill_neighborhoods_friends_map();
        update_neighborhood_dlg();
    } else if (event.is(city::events::country_field_changed)) {
        init_headquarters_buildsite(false);
    } else if (event.is(city::events::country_room_changed)) {
        init_headquarters_buildsite(true);
    } else if (event.is(city::events::recieved_requests_changed)) {
        validate_requests();
    } else if (event.is(events::cached_emblem_changed)) {
        on_update_neighborhood_info();
    } else if (event.is(events::foreign_neighborhood_info_updated)) {
        on_foreign_neighborhood_info_updated();
    }
    if (order_slots_service* slots = order_slots())
        slots->on_notify(event);
}

} // namespace city::neighborhood
