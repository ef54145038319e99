/*
 * Lets scenario steps open the two gambling windows by turning the step's arguments into the
 * parameter structs that the windows take. Nothing is kept between calls.
 */
#include "engine/offers/gambling_alerts.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/effects.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {

void register_gambling_alerts(engine& host)
{
    host.dialogs().add_opener(chips_alert_dlg_name, {number_key("color")}, [](const command_params& arguments) {
        // The device's effects are looked up when the button is pressed, not when the window
        // opens.
        chips_alert_params params{.on_add_chips_pressed = [] { effects().on_add_chips_pressed(); }};
        // Without `color` the optional stays empty, which the window counts as 0.
        if (const std::optional<std::int64_t> color = arguments.find_integer("color"))
            params.get_chips_alert_color = static_cast<int>(*color);
        show_dialog(chips_alert_dlg_name, std::move(params));
    });
    host.dialogs().add_opener(exchange_complete_dlg_name,
        {text_key("material", "TYPE").required(), text_key("chip", "TYPE").required(),
            number_key("material_quantity").required(), number_key("chip_quantity").required()},
        [](const command_params& arguments) {
            // The keys are declared required; `value_or(0)` only unwraps the optional that
            // `find_integer` returns. The inner braces build the nested `exchange_item`.
            show_dialog(exchange_complete_dlg_name,
                exchange_complete_params{{
                    .material_name = arguments.text("material"),
                    .chip_name = arguments.text("chip"),
                    .material_quantity = arguments.find_integer("material_quantity").value_or(0),
                    .chip_quantity = arguments.find_integer("chip_quantity").value_or(0),
                }});
        });
}

} // namespace city
