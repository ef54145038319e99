#pragma once

#include "engine/military/military_order_dialogs.h"
#include "engine/ui/dialog.h"

#include <vector>

namespace city {
struct object_info;
}

namespace city::military {

/// Offers to buy the equipment that an order lacks and to complete it in the same step. What it shows follows the
/// storage.
class not_enough_equipment_dlg final : public dialog, public not_enough_equipment_params {
public:
    void notify_callback(const notification& event) override;

private:
    struct missing_item {
        const object_info* info;
        amount count;
    };

    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;

    /// Reads what the order lacks and its price; false when the order is gone.
    bool read_order();
    void fill_strip();
    void fill_buy_label() const;
    void on_button_buy_action() const;

    std::vector<missing_item> m_missing;
    amount m_price = 0;
    bool m_is_filled = false;
};

} // namespace city::military
