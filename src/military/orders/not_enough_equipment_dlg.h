#pragma once

#include "engine/military/military_order_dialogs.h"
#include "engine/ui/dialog.h"

namespace city {
struct object_info;
}

namespace city::military {

/// Offers to buy the equipment that an order lacks and to complete it in the same step. What it shows is fixed when it
/// opens.
class not_enough_equipment_dlg final : public dialog, public not_enough_equipment_params {
private:
    struct missing_item {
        const object_info* info;
        amount count;
    };

    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;

    void fill_strip();
    void fill_buy_label() const;
    void on_button_buy_action() const;

    std::vector<missing_item> m_missing;
    amount m_price = 0;
};

} // namespace city::military
