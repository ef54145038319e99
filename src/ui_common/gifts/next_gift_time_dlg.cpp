/*
 * Puts the person's name into a localised text and shows the remaining time, which each timer tick
 * reads again from the controller.
 */
#include "ui_common/gifts/next_gift_time_dlg.h"

#include "engine/platform/strings.h"
#include "support/text.h"

namespace city {

void next_gift_time_dlg::on_init_dialog()
{
    bind_action("on_close_button_pressed", [this] { leave(); });
    bind_action("on_button_ok_action", [this] { leave(); });
    host().set_theme_flags(theme_flag_none);
    load_content("city_next_gift_time_dlg");
    host().center_dialog();

    const std::string text = tr("*CityNextGiftTimeText", "%s received gift from you today already");
    child("city_next_gift_time_dlg_body1")
        .set_caption(format_checked(text, {controller.get_person_name()}))
        .set_text_adjust_font_size(true);
    // Fills the label at once instead of waiting for the first tick.
    update_time();
}

void next_gift_time_dlg::update_time() const
{
    child("time_remain").set_caption(controller.get_remaining_time());
}

void next_gift_time_dlg::leave() const
{
    // Both buttons end here, and the callback, if set, runs before the window closes.
    call_if_set(update_callback);
    close();
}

} // namespace city
