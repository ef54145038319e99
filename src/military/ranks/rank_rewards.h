#pragma once

#include "engine/ui/list_delegate.h"
#include "military/military_utils.h"

#include <string>
#include <utility>

namespace city::military {

/// A buildsite is pictured as what it becomes.
const object_info& get_pictured_object(const object_info& reward);

/// What sets the reward row of one window apart.
struct reward_row_style {
    std::string cell_layout;
    std::string lock_tag;
    double cell_gap = 0;
    double margin = 0;
};

/// Up to four of the objects that a rank opens up, side by side in the list "spinboard".
class rank_reward_row {
public:
    explicit rank_reward_row(reward_row_style style) : m_style(std::move(style)) {}

    /// `dialog_name` chooses the lock of a rank ahead.
    list_delegate cells(bool is_rank_ahead, std::string dialog_name);
    /// Fits the list to its cells, in the middle of the container, and builds them.
    void center_in(const widget& container) const;

    /// Each that is shown remembers its cell.
    military_utils::reward_list rewards;

private:
    int cell_count() const;

    reward_row_style m_style;
};

} // namespace city::military
