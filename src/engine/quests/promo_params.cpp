/*
 * Flattens an event's "promo_params" into a map of texts and hands it out through the event's
 * facet.
 */
#include "engine/quests/promo_params.h"

namespace city {

event_promo_params::event_promo_params(json_view source)
{
    // A value that is not text is kept as its JSON, so 5 becomes "5".
    for (const auto& [key, value] : source["promo_params"].members())
        values[std::string(key)] = value.is_text() ? value.text() : value.dump();
}

const name_map<std::string>& get_promo_params(const vorn_quest_event& event)
{
    return event.facet<event_promo_params>().values;
}

} // namespace city
