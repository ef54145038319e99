#pragma once

/// Helpers that every dialog, page, bubble and widget shares.
namespace city::ui_utils {

/// Tablets have textures of their own: the name with "_ipad".
std::string get_device_texture_name(std::string_view name);

} // namespace city::ui_utils
