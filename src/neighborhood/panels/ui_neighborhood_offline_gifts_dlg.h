#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood::panels {

/// The materials that clan members sent while the player was away, one row a gift, with a way to the storage.
class ui_neighborhood_offline_gifts_dlg final : public dialog, public ui_neighborhood_offline_gifts_params {
public:
    static constexpr int max_visible_rows = 5;

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;

    void update_user_table();
    void fill_cell(int idx, const widget& cell) const;
    void on_goto_barn_action();

    neighborhood_manager* m_manager = nullptr;
};

} // namespace city::neighborhood::panels
