#pragma once

#include <optional>
#include <string_view>

/// What is known of particular devices.
namespace city {

/// In MiB.
struct memory_limits {
    int minimum;
    int maximum;
};

struct zoom_limits {
    std::optional<double> minimum = {};
    std::optional<double> minimum_ratio = {};
    std::optional<double> maximum = {};
    std::optional<double> maximum_ratio = {};
    std::optional<double> default_ = {};
};

/// The renderer decides when it is listed, and else the model.
std::optional<memory_limits> find_memory_limits(std::string_view gpu, std::string_view model);
std::optional<zoom_limits> find_zoom_limits(std::string_view model);

/// Whether the device is too weak for the blur filter. Its identifier is its maker and model, cut to 20 characters.
bool is_blur_filter_low_device(std::string_view identifier);

} // namespace city
