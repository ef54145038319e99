#pragma once

#include "engine/ui/dialog.h"

#include <string>
#include <string_view>

namespace city::neighborhood {
class neighborhood_manager;
}

namespace city::neighborhood::panels {

/// Congratulates the player on the clan's new level, and tells the server that it was seen as soon as it shows.
class ui_neighborhood_level_up_dlg final : public dialog {
    void on_init_dialog() override;
    void on_post_init_dialog() override;

    neighborhood_manager* m_manager = nullptr;
};

/// The level's server-provided text, or the stand-in name of a level without one.
std::string level_description(std::string_view description_key);
/// A picture file name without its extension.
std::string picture_name(std::string_view file_name);

} // namespace city::neighborhood::panels
