/*
 * Converts actions to names and back through one table, expanded from the same list as the enum so
 * that positions and values agree.
 */
#include "engine/scene/action.h"

#include "engine/commands/command.h"

namespace city {
namespace {

#define CITY_ACTION_NAME(name) #name,
constexpr std::string_view action_names[] = {CITY_ACTIONS(CITY_ACTION_NAME)};
#undef CITY_ACTION_NAME

} // namespace

std::string_view action_name(vorn_action action)
{
    // Unchecked index: `action` must be a listed enumerator.
    return action_names[action];
}

std::optional<vorn_action> action_by_name(std::string_view name)
{
    const auto* found = std::ranges::find(action_names, name);
    if (found == std::end(action_names))
        return std::nullopt;
    // The offset is the enumerator's value: "action_create", third in the list, gives 2.
    return static_cast<vorn_action>(found - action_names);
}

} // namespace city

namespace city {

void vorn_action_params::set_delayed_command(const vorn_command& command)
{
    delayed_command = std::make_shared<const vorn_command>(command);
}

} // namespace city
