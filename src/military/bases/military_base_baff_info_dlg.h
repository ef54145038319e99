#pragma once

#include "core/baff_info_dlg.h"
#include "engine/military/military_production.h"

namespace city::military {

/// What the capacity of a base is made of.
class military_base_baff_info_dlg final : public baff_info_dlg, public military_base_baff_info_params {
public:
    military_base_baff_info_dlg()
        : baff_info_dlg({.collection = military_base_collection,
              .layout = "military_base_baff_info_dlg",
              .log_prefix = "[military_base_baff_info_dlg]"})
    {
    }

private:
    void on_init_dialog() override;
};

} // namespace city::military
