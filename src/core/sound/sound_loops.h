#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The loops that feature windows share with the sound maps. A window keeps what `play_loop_impl` returns when it is
/// shown, and hands that to `stop_loop_impl` when it closes.
namespace city {

namespace superclass_sounds_impl {
std::string play_loop_impl(std::string_view superclass_name);
std::string stop_loop_impl(std::string_view held);
} // namespace superclass_sounds_impl

namespace beltway_map_sounds_impl {
std::string play_loop_impl(std::optional<int> zone_id);
std::string stop_loop_impl(std::string_view held);
} // namespace beltway_map_sounds_impl

namespace military_factory_sounds_impl {
std::string play_loop_impl(std::string_view arms_tag);
std::string stop_loop_impl(std::string_view held);
} // namespace military_factory_sounds_impl

namespace regional_route_sounds_impl {
constexpr std::string_view abbreviation = "regional_route_sounds";
std::string play_loop_impl(std::string_view transport_type, std::string_view station_tag);
std::string stop_loop_impl(std::string_view held);
} // namespace regional_route_sounds_impl

} // namespace city
