#pragma once

#include "support/json.h"

namespace city {

struct room_info {
    struct gui_options {
        std::string special_button_object; ///< The quest tag of the object that the room's own button leads to.
    };

    explicit room_info(json_view source)
        : baner(source["baner"].text()), name(source["name"].text()), focus_object(source["focus_object"].text()),
          state(source["state"].text()), options{source["gui_options"]["special_button_object"].text()}
    {
    }

    const gui_options& get_gui_options() const { return options; }

    std::string baner;        ///< The tag that the room's pictures and explanations are named after.
    std::string name;         ///< What the player calls the room.
    std::string focus_object; ///< The quest tag of the object that the camera turns to on arrival; may be empty.
    std::string state;        ///< "not_opened" or "not_supported" for a room that cannot be travelled to yet.
    gui_options options;
};

/// From the configuration "rooms"; null for a room that it does not list.
const room_info* get_room_info(int room_id);

} // namespace city
