/*
 * Keeps a lock flag with each building site as a facet that is loaded and saved with the object's
 * state.
 */
#include "engine/workshops/buildsite_records.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"

namespace city {

void buildsite_lock_state::parse(game_object&, const state_node& node)
{
    is_need_lock_message = node.get_flag("is_need_lock_message");
}

void buildsite_lock_state::store(const game_object&, state_node& node) const
{
    // A false flag leaves no attribute, so `parse` has to read an absent one as false.
    if (is_need_lock_message)
        node.set_attribute("is_need_lock_message", true);
}

bool is_need_lock_message(const game_object& object)
{
    const auto* lock = object.facet<buildsite_lock_state>();
    return lock && lock->is_need_lock_message;
}

void register_buildsite_lock_state(engine& host)
{
    // Compares the exact kind, so an object of a derived kind gets no record.
    host.game().get_field().add_facet<buildsite_lock_state>(
        [](const object_info& info) { return info.kind == "vorn_buildsite_base"; });
}

} // namespace city
