/*
 * Runs the start-up hooks in a fixed order and stores their answers for the rest of the engine to
 * read. Hooks that are not set leave defaults or earlier values in place.
 */
#include "engine/platform/startup.h"

#include "engine/engine.h"
#include "engine/platform/device.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::size_t device_identifier_length = 20;

std::string device_identifier()
{
    const device_info& device = framework().device();
    return fmt::format("{} {}", device.manufacturer, device.model).substr(0, device_identifier_length);
}

} // namespace

void startup_service::run()
{
    call_if_set(hooks.load);
    call_if_set(hooks.on_init_framework);
    const device_info& device = framework().device();
    // Both limits go back to 0 here, so a second run does not hand the hook its earlier answers.
    memory_limit = {.total_memory = device.total_memory, .memory_warning = device.memory_warning};
    if (hooks.calc_resources_memory_limit)
        hooks.calc_resources_memory_limit(memory_limit);
    zoom = {};
    if (hooks.get_zoom_data)
        hooks.get_zoom_data(zoom);
    // Unlike the zoom, this is not reset first: without the hook, the previous value stays.
    if (hooks.is_blur_filter_low_device)
        has_blur_filter = !hooks.is_blur_filter_low_device(device_identifier());
}

bool startup_service::has_group_property(std::string_view group_property, std::string_view tag) const
{
    return hooks.get_group_property_list && contains(hooks.get_group_property_list(group_property), tag);
}

startup_service& startup()
{
    return framework().component<startup_service>();
}

} // namespace city
