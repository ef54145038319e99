/*
 * Sets up the common upgrade panel with stage plates for the subway train factory and supplies the
 * profit line of a stage through an override.
 */
#include "transport/info/subway_train_city_factory_upgrade.h"

#include "engine/engine.h"
#include "engine/model/misc_functions.h"
#include "engine/platform/formats.h"

namespace city::transport {

subway_train_city_factory_upgrade::subway_train_city_factory_upgrade()
    : common_upgrade_panel({.layout = name,
          .halves = upgrade_halves::stage_plates,
          .shows_loading_indicator = false,
          .has_caption = false,
          .has_stage_numbers = false,
          .has_arrow_label = true})
{
}

void subway_train_city_factory_upgrade::fill_stage_productivity(const widget& productivity, const object_info& stage)
{
    const amount profit = misc_functions::get_max_factory_profit(stage);
    // Without a profit the whole widget goes, not only its label. The cast drops hide's result so
    // that the call can stand in the return.
    if (profit <= 0)
        return void(productivity.hide());
    productivity.find_child("label").set_caption("+ " + framework().formats().format_digit_grouping(profit));
}

} // namespace city::transport
