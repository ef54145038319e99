#pragma once

#include "engine/startup/startup_platform.h"
#include "engine/ui/dialog.h"

#include <string_view>

namespace city {

/// The player picks the interface language in a grid of the languages that the build offers; OK applies it.
class city_select_language_dlg final : public dialog, public select_language_params {
public:
    void on_lang_select(int index);
    void on_ok_button_pressed();
    void turn_radio_btn(std::string_view tag, bool on);

private:
    void on_init_dialog() override;
    /// Logs the error line and ends the window.
    void fail_init(std::string_view line);

    int m_marked = 0;
};

} // namespace city
