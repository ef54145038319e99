#pragma once

#include "engine/ui/dialog.h"

#include <string_view>

namespace city::announcements {

/// The daily commercial banner: a remote picture that leads, like the start button, to the banner's address. Every
/// showing and every answer is reported. The engine decides when it shows, and which banner.
class city_daily_commercial_dlg final : public dialog {
private:
    void on_init_dialog() override;

    void on_close_button_pressed();
    void on_start_button_action();
    void on_image_pressed();
    void answer(std::string_view action, bool follow_link);
};

} // namespace city::announcements
