#pragma once

#include "core/common_upgrade_panel.h"

#include <string_view>

namespace city {
class engine;
} // namespace city

namespace city::new_year_2017 {

/// The balls that a stage's arrival drops, from its first "on_replace" item of the type; 0 without one.
amount get_ball_quantity_on_replace(const object_info& stage, std::string_view ball_type);

/// The upgrade tab of a New Year leisure site: the stage beside the next one, and what the next one brings: a waiting
/// time, or the balls that its arrival drops. The tab's caption counts the cleared stages.
class city_new_year_leisure_upgrade final : public common_upgrade_panel {
public:
    city_new_year_leisure_upgrade() : common_upgrade_panel({.layout = "city_new_year_leisure_upgrade"}) {}

    void load_resource() override;

private:
    void fill_next_stage(const object_info& next) override;
};

void register_new_year_leisure(engine& host);

} // namespace city::new_year_2017
