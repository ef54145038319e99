#pragma once

#include "engine/ui/widget.h"

#include <cstdint>
#include <optional>
#include <string>

/// What the chat's cell builders register in the open chat window, for it to refresh later.
namespace city::neighborhood {

/// The panel of the player's own help request and its countdown.
struct chat_owner_ask_material_data {
    widget ask_material_widget;
    widget timer_label;
};

/// The give button of another member's help request.
struct chat_ask_material_entry {
    widget button;
    object_type_id item_id = 0;
    widget you_have_material_label;
    std::optional<std::int64_t> rmid;
};

/// The buttons of a skin-unlock request, with the field cell it asks for and its sender.
struct chat_skin_unlock_request_entry {
    int position_x = 0;
    int position_y = 0;
    widget show_button_right;
    widget cancel_button;
    widget show_button_middle;
    std::string owner_id;
};

} // namespace city::neighborhood
