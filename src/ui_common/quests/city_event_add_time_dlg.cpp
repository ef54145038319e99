/*
 * Offers to extend an event at the controller's price, and passes a press of the button to the
 * controller before closing. Without a controller it closes at once, before the layout is loaded
 * or a price is asked for.
 */
#include "ui_common/quests/city_event_add_time_dlg.h"

#include "engine/log.h"
#include "engine/platform/strings.h"
#include "support/text.h"

namespace city {

void city_event_add_time_dlg::on_init_dialog()
{
    if (!controller)
        return close();

    load_content(module_name());
    host().set_theme_flags(theme_flag_close);
    child("add_time_label")
        .set_caption(format_checked(tr("*EventAddTimeButtonLabel2", "Extend for $%d"), {controller->price()}));
    child("add_time_button").set_action([this] {
        controller->on_add_time_btn_pressed();
        close();
    });
}

void city_event_add_time_dlg::end_dialog()
{
    conlog("[city_event_add_time_dlg] end_dialog");
}

} // namespace city
