#pragma once

#include "core/baff_info_dlg.h"
#include "military/military_order_baff_info_params.h"

namespace city::military {

/// What the military points of an order are made of.
class military_order_baff_info_dlg final : public baff_info_dlg, public military_order_baff_info_params {
public:
    military_order_baff_info_dlg()
        : baff_info_dlg({.collection = military_base_collection,
              .layout = "military_order_baff_info_dlg",
              .log_prefix = "[military_order_baff_info_dlg]"})
    {
    }

private:
    void on_init_dialog() override;

    void add_bonus_line(const object_info& stage);
};

} // namespace city::military
