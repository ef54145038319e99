// What the server's answers do to the own clan.

#include "engine/engine.h"
#include "engine/model/game.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/emblem_service.h"

namespace city::neighborhood {

void neighborhood_manager::clean_own_neighborhood()
{
    if (has_own_neighborhood()) {
        const shared_neighborhood own = m_cache.try_get_cached_neighborhood_info(*m_own_neighborhood_id);
        if (own && own->users.empty())
            m_cache.cache_remove_neighborhood(*m_own_neighborhood_id);
    }
    m_own_neighborhood_id.reset();
    if (!game().is_own_field())
        return;
    m_current_field_neighborhood_id.reset();
    m_lvl_ups_viewed.clear();
    m_last_local_lvl_up_info = {};
}

void neighborhood_manager::update_unique_emblems(const std::optional<unique_emblems>& emblems) const
{
    if (!emblems)
        return;
    if (emblem_model_service* model = emblem_model())
        model->set_unique_emblems(*emblems);
    framework().notify_center().fire_event(events::clans_unique_emblems_updated, call_async, 0);
}

std::optional<unique_emblems> neighborhood_manager::get_own_neighborhood_unique_emblems() const
{
    return get_own_neighborhood().unique_emblems;
}

} // namespace city::neighborhood
