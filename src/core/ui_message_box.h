#pragma once

#include "engine/ui/dialog.h"

#include <string>
#include <string_view>

namespace city {

struct ui_message_box_params {
    std::string dlg_title;
    std::string dlg_text;
    std::string btn1_text;
    std::string btn2_text; ///< Empty for a box with one button.
    callback btn1_callback;
    bool btn1_ok_type = false; ///< Drawn as the agreeing button.
    bool btn2_ok_type = false;
    std::string tag; ///< In place of the dialog's name.
};

/// A title, a text and one or two buttons, each of which closes the box.
class ui_message_box final : public dialog, public ui_message_box_params {
public:
    static constexpr std::string_view name = "ui_message_box";

private:
    void on_init_dialog() override;
    void on_first_button();
};

} // namespace city
