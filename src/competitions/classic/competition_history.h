#pragma once

#include "engine/competitions/city_competition_windows.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <map>
#include <vector>

namespace city::competitions {

/// The archive of the player's competitions. Each cell follows its competition, and leads to it or to its top.
class competition_history final : public dialog, public competition_history_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;

    void scroll_to_latest() const;
    void fill_cell(int index, const widget& cell);
    void update_time_related_widgets() const;

    std::vector<competition_history_item> m_items;
    std::map<int, widget> m_cells;
    second_gate m_seconds;
};

} // namespace city::competitions
