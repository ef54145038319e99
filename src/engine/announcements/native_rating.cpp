/*
 * Loads the moments at which a rating may be asked for and forwards a request for the review
 * window to the prompt that the host plugs in. The component holds no prompt itself: it and the
 * prompt are both found by type through the framework.
 */
#include "engine/announcements/native_rating.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"

namespace city {

rating_event_item::rating_event_item(json_view source)
    : provider_id(source["provider_id"].text()), event_id(source["event_id"].text()), value(source["value"].text()),
      n(source["n"].text()), need_data(source["need_data"].flag()), data(source["data"].text()),
      next_event(source["next_event"].text())
{
}

native_rating_events_map::native_rating_events_map(json_view source)
{
    // The section names are not fixed here: every member's key becomes a key of the map, and its
    // value is read as a list of moments.
    for (const auto& [name, list] : source.members())
        sections.emplace(name, list.records<rating_event_item>());
}

const native_rating_events_map* get_native_rating_events_map()
{
    return framework().object_factory().config<native_rating_events_map>();
}

void native_rating_component::show_ios_native_rate_window() const
{
    // Looked up on each call, so nothing is kept that could go stale; without a prompt the call
    // ends silently.
    if (auto* prompt = framework().find_component<native_rating_prompt>())
        prompt->show_native_rate_window();
}

native_rating_component* rating_manager_component()
{
    return framework().find_component<native_rating_component>();
}

void register_native_rating(engine& host)
{
    host.add_component<native_rating_component>();
}

} // namespace city
