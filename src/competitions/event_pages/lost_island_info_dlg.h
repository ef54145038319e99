#pragma once

#include "engine/ui/window.h"

#include <optional>
#include <string>
#include <string_view>

/// The explanation of a location event's mechanics, behind the info buttons of the event windows.
namespace city::competitions {

/// The tag of the explanation: the room's banner, refined by the tab on view.
std::string event_info_tag(
    std::string_view room_tag, const std::optional<std::string>& current_page, bool is_santa_village_event);

/// Opens the step info window of the room's banner tag ("new_year_2019" for a room without info). `current_page` is
/// the tab on view; none, with a log line, when the configuration has no fitting list.
window info_button_action_callback(
    std::optional<int> room_id, const std::optional<std::string>& current_page, bool is_santa_village_event);
window create_window(
    std::string_view room_tag, const std::optional<std::string>& current_page, bool is_santa_village_event);

} // namespace city::competitions
