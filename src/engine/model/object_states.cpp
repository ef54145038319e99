/*
 * Turns the state names of the configuration into engine states and keeps, for one object type, a
 * map from a state to the one that follows it. The constructor fills the map through the name
 * lookup, and get_state_transition reads it.
 */
#include "engine/model/object_states.h"

#include "engine/log.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::pair<std::string_view, vorn_object_state> state_names[] = {
    {"building", object_state_building},
    {"standby", object_state_standby},
    {"working", object_state_working},
    {"abandoned", object_state_abandoned},
    {"dirty", object_state_dirty},
};

} // namespace

std::optional<vorn_object_state> object_state_by_name(std::string_view name)
{
    for (const auto& [each, state] : state_names)
        if (each == name)
            return state;
    return std::nullopt;
}

object_states_info::object_states_info(json_view source) : is_buildingplace(source["is_buildingplace"].flag())
{
    // A pair is kept when both names are known: {"standby": "dirty"} gives transitions[standby] =
    // dirty. An unknown name on either side costs that pair alone, with a warning.
    for (const auto& [from, to] : source["state_transitions"].members()) {
        const auto before = object_state_by_name(from);
        const auto after = object_state_by_name(to.text());
        if (before && after)
            transitions[*before] = *after;
        else
            warnlog("[object_states_info] unknown state transition {} to {}", from, to.text());
    }
}

std::optional<vorn_object_state> object_states_info::get_state_transition(vorn_object_state state) const
{
    const vorn_object_state* next = find_in(transitions, state);
    return next ? std::optional(*next) : std::nullopt;
}

} // namespace city
