#pragma once

#include "core/common_upgrade_panel.h"

namespace city {
class engine;
}

namespace city::new_year {

/// The upgrade page of a snow glade, a clearing of the seasonal location that the player clears in stages: both
/// stages, what the next one brings, and that an elf with gifts may appear there.
class snow_glade_upgrade final : public common_upgrade_panel {
public:
    snow_glade_upgrade();

    void load_resource() override;

private:
    void fill_next_stage(const object_info& next) override;
};

/// The glade's page and material cell, under their layout names.
void register_snow_glade(engine& host);

} // namespace city::new_year
