#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood {

/// Asks whether to put into the building every unit of its stage's materials that the storage can give, showing the
/// stage's progress afterwards, and puts them in with one command.
class neighborhood_alert_apply_materials_dlg_module final : public dialog,
                                                            public neighborhood_alert_apply_materials_params {
public:
    /// What the storage can give of the record now: no more than the stage still lacks.
    static amount apply_count(const needed_material& record);

    void on_apply_button_clicked();

private:
    void on_init_dialog() override;
    void fill_cell(int index, const widget& cell) const;
};

/// A material that the storage lacks: buy it in packs, or go to the port's order house.
class city_clans_absent_materila_dlg_module final : public dialog, public city_clans_absent_materila_params {
private:
    void on_init_dialog() override;
};

} // namespace city::neighborhood
