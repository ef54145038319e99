#pragma once

#include <string_view>

/// What the pieces of the cargo airplanes dialog share.
namespace city::craft::craft_airplanes_dlg_config {

constexpr std::string_view log_prefix = "[craft] [craft_airplanes_dlg]";

/// A cell has a slot holder for each stage up to this one.
constexpr int last_stage = 6;

} // namespace city::craft::craft_airplanes_dlg_config
