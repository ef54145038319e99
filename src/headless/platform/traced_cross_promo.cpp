/*
 * Turns cross promotion reports into transcript lines and lets a scenario step complete an offer.
 * It keeps no state, so the step needs no object of this class.
 */
#include "headless/platform/traced_cross_promo.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialogs.h"

namespace city::headless {

void traced_cross_promo::add_scenario_steps(engine& host)
{
    host.dialogs().add_opener(
        "cross_promo_complete_offer", {text_key("id", "ID").required()}, [](const command_params& arguments) {
            // The manager is looked up when the step runs, not when it is added; with no manager
            // the step does nothing.
            if (cross_promo_manager* manager = get_cross_promo_manager())
                manager->complete_offer(arguments.text("id"));
        });
}

void traced_cross_promo::on_offer_accepted(std::string_view offer_id)
{
    trace("cross_promo_accept {}", offer_id);
}

void traced_cross_promo::on_offer_done(std::string_view offer_id)
{
    trace("cross_promo_done {}", offer_id);
}

void traced_cross_promo::on_result_window_shown(std::string_view offer_id)
{
    trace("cross_promo_controller post_init {}", offer_id);
}

void traced_cross_promo::on_result_accepted(std::string_view offer_id)
{
    trace("cross_promo_controller accept {}", offer_id);
}

} // namespace city::headless
