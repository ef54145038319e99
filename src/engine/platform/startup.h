#pragma once

#include "support/types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace city {

/// How much memory loaded resources may take, in bytes.
struct memory_limit_config {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::optional<std::int64_t> total_memory;
    bool memory_warning = false;
};

/// The camera's zoom limits.
struct zoom_config {
    double minimum = 0.25;
    double minimum_ratio = 1;
    double maximum = 1.5;
    double maximum_ratio = 1;
    double default_ = 1;

    bool operator==(const zoom_config&) const = default;
};

/// The engine's start-up questions, and what it keeps of the answers.
struct startup_service {
    struct {
        callback load;
        callback on_init_framework;
        std::function<void(memory_limit_config& config)> calc_resources_memory_limit;
        std::function<void(zoom_config& config)> get_zoom_data;
        std::function<bool(std::string_view device_identifier)> is_blur_filter_low_device;
        std::function<std::span<const std::string_view>(std::string_view group_property)> get_group_property_list;
    } hooks;

    /// The engine runs it on its first turn. Run it again after changing the device.
    void run();
    /// Whether a quest tag belongs to a group, such as "pipe_tags".
    bool has_group_property(std::string_view group_property, std::string_view tag) const;

    memory_limit_config memory_limit;
    zoom_config zoom;
    bool has_blur_filter = true;
};

startup_service& startup();

} // namespace city
