#pragma once

#include "engine/ui/progress.h"

#include <string>

namespace city {
struct craft_slot;
}

namespace city::craft {

class produce_dlg_base;

/// A cell of a factory's row, or a shop's first cell: free, in work or ready. It is a light handle that the cell's
/// buttons keep copies of.
class contract_cell {
public:
    contract_cell(produce_dlg_base& owner, const widget& cell, int idx) : m_owner(owner), m_cell(cell), m_idx(idx) {}

    /// An empty cell, tagged with its number.
    static widget create(const widget& parent, const rectangle& rect, int number);
    /// Each cell's drop target has a tag of its own.
    static std::string apply_widget_tag(const widget& cell) { return cell.tag() + "_apply_widget"; }

    /// In any free cell, a queue's too: the dragged picture, or the label again when there is none.
    static void show_preview(const widget& cell, const std::string* texture);
    /// The time and the price of a contract in work.
    static void refresh(const widget& cell, const craft_slot* slot);

    void show(const craft_slot& slot) const;

private:
    void show_work(const craft_slot& slot) const;
    void show_ready() const;
    void pick() const;

    produce_dlg_base& m_owner;
    widget m_cell;
    int m_idx;
};

} // namespace city::craft
