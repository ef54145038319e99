#pragma once

#include "engine/military/military_production.h"
#include "military/bases/baff_info_dlg.h"

namespace city::military {

/// What the capacity of a base is made of.
class military_base_baff_info_dlg final : public baff_info_dlg, public military_base_baff_info_params {
    void on_init_dialog() override;
};

} // namespace city::military
