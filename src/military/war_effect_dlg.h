#pragma once

#include "engine/military/military_rank_windows.h"
#include "ui_common/info_dlg.h"

#include <string_view>

namespace city::military {

/// The step info window as the engine opens it: it finds its own texts, and its pictures are part of the application.
class war_effect_dlg final : public info_dlg, public war_effect_dlg_params {
public:
    war_effect_dlg();

private:
    void on_init_dialog() override;
    void show_step_image(const widget& image, std::string_view name) const override;
};

} // namespace city::military
