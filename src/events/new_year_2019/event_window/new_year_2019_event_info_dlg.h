#pragma once

#include "engine/ui/window.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::new_year {

/// The tag of the seasonal event's explanation: the room's banner, "_clickers" on the rewards tab, "_event" on the
/// others.
std::string event_info_tag(std::string_view room_tag, const std::optional<std::string>& current_page);

/// Opens the explanation of the tab in view, in three or four steps; none, with a log line, when the configuration
/// lists neither 7 nor 9 entries.
window info_button_action_callback(std::optional<int> room_id, const std::optional<std::string>& current_page);

} // namespace city::new_year
