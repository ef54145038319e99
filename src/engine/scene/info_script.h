#pragma once

#include "engine/scene/building_window_module.h"

#include <string_view>

namespace city {

/// What the information button of a building window does. An object type names it as its page "info"; a window
/// without one has no such button.
class info_script : public building_window_module {
public:
    static constexpr std::string_view kind = "info_script";

    virtual void info_button_action_callback(int room_id) = 0;
};

} // namespace city
