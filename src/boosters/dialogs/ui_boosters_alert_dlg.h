#pragma once

#include "engine/ui/dialog.h"

#include <string>
#include <string_view>

namespace city::boosters {

struct boosters_alert_params {
    std::string dlg_title;
    std::string dlg_text;
    std::string dlg_image;
    std::string button_text;
    callback on_ok_callback;
    callback on_close_callback;
};

/// A warning with a picture: OK goes on, and the close button drops the matter.
class ui_boosters_alert_dlg final : public dialog, public boosters_alert_params {
public:
    static constexpr std::string_view name = "ui_boosters_alert_dlg";

private:
    void on_init_dialog() override;
    void answer(const callback& chosen) const;
};

} // namespace city::boosters
