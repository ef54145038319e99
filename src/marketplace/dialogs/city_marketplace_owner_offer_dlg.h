#pragma once

#include "engine/ui/dialog.h"
#include "marketplace/marketplace_windows.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace city::marketplace {

class city_marketplace_own_slot;

/// The player's own slots, one cell each, in the order of the sorted own slots.
class city_marketplace_owner_offer_dlg final : public dialog, public marketplace_window {
public:
    /// Clears the lock mark and builds every cell anew.
    void update_dialog_content() override;
    /// The cell that shows the slot now; null when none does.
    city_marketplace_own_slot* find_slot_cell(std::string_view slot_idx) const;

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool is_lock_interface() const override { return m_is_dialog_locked; }
    void end_dialog() override;
    void notify_callback(const notification& event) override;

    void sort_and_build();
    /// Each cell shows the slot that the order now puts at its place.
    void follow_order();
    /// Asks the engine once; the mark is cleared by every refresh.
    void lock();

    int m_slot_count = 0;
    std::vector<std::int64_t> m_own_table;
    std::vector<widget> m_slot_widgets; ///< The cell of each place, in order; an empty handle where none stands.
    bool m_is_dialog_locked = false;
};

} // namespace city::marketplace
