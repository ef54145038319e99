#pragma once

#include "engine/neighborhood/quest_complete_presenter.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

#include <vector>

namespace city::neighborhood {

/// Congratulates the player on a completed clan quest and shows what it brought; taking the rewards, or closing in any
/// way, flies them into the storage, and the window ends with the flight.
class ui_generated_quest_complete_dlg final : public dialog, public generated_quest_complete_params {
public:
    /// Ends the window, unless the rewards are flying.
    void close_window() const;

private:
    struct reward_entry {
        amount quantity = 0;
        object_type_id item_id = 0;
        widget cell;
    };

    void on_init_dialog() override;
    bool on_end_dialog() override;

    void fill_cell(int index, const widget& cell);
    /// True while the rewards fly; the window then ends with the flight when `close_window`.
    bool fly_rewards(bool close_window, bool lock_dialog);

    std::vector<reward_entry> m_rewards_list;
    reward_flight m_flight{*this};
};

} // namespace city::neighborhood
