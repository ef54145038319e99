#pragma once

#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"
#include "unique_buildings/unique_material_params.h"

namespace city {

/// Announces a unique material that the player has received; its button flies it into the storage on the way to the
/// collections hub, and opens its collection on the materials.
class found_unique_material_dlg final : public dialog, public found_unique_material_params {
private:
    void on_init_dialog() override;

    void action_button_action();

    /// The material's picture, from where the window shows it.
    flying_rewards m_flying;
    reward_flight m_flight{*this};
};

/// Where a collection's unique materials come from, with a button that leads there.
class unique_material_info_dlg final : public dialog, public unique_material_info_params {
private:
    void on_init_dialog() override;
};

} // namespace city
