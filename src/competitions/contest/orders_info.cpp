/*
 * Shows the three steps of a contest's orders in the shared mechanics window; the residence
 * window's information button and the information script of the contest factories both end in the
 * one function here.
 */
#include "competitions/contest/orders_info.h"

#include "competitions/contest/contest_utils.h"
#include "engine/log.h"
#include "ui_common/mechanics_info.h"

namespace city::competitions::contest {

void info_button_action_callback()
{
    const window info = show_mechanics_info_plates(contest_mechanics,
        {.title_key = "*CityInfoBuildings",
            .default_title = "Information",
            .plates = {{"*CityFactoriesCompetitionOrdersInfoText1", "Produce items", 3},
                {"*CityFactoriesCompetitionOrdersInfoText2", "Complete orders", 0},
                {"*CityFactoriesCompetitionOrdersInfoText3", "Get competition points", 1}},
            .required_images = 4});
    // A window that could not be shown is only logged, so the tap then has no further effect.
    if (!info)
        errlog(
            "[factories_competition_orders_info_dlg] [info_button_action_callback] error: invalid mechanics_info_images");
}

} // namespace city::competitions::contest
