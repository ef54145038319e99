#pragma once

#include "engine/military/military_ranks.h"
#include "engine/ui/dialog.h"
#include "military/ranks/rank_cells.h"

namespace city::military {

/// Every rank in one scrolling row, and where the player's points stand among them.
class military_rank_info_dlg final : public dialog, public military_rank_info_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;

    int scroll_target() const;

    rank_cells m_cells;
};

} // namespace city::military
