/*
 * Fills two gambling windows: the alert that offers to add chips and the notice of a finished
 * exchange. Both only show what their opener has set, the colour and action for the one and the
 * exchanged item for the other.
 */
#include "offers/gambling/gambling_alerts.h"

#include "core/ui_utils.h"
#include "engine/platform/strings.h"

namespace city::offers {
namespace {

using ui_utils::get_device_texture_name;

/// The add button's skin by the alert's colour index: 3 brown, 5 violet, any other the default.
std::string_view skin_prefix(int color)
{
    switch (color) {
    case 3: return "02";
    case 5: return "03";
    default: return "01";
    }
}

} // namespace

dialog_init_arg city_gambling_minigames_chips_allert_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void city_gambling_minigames_chips_allert_dlg::on_init_dialog()
{
    load_content(chips_alert_dlg_name);
    host().center_dialog();
    // An unset colour counts as 0, which gives the default button skin and background 0.
    const int color = get_chips_alert_color.value_or(0);
    const std::string_view prefix = skin_prefix(color);
    // One texture serves both the pressed and the inactive state of the button.
    const std::string pressed = get_device_texture_name(fmt::format("slot_skin_{}_add_btn_1", prefix));
    child("add_button")
        .set_image_name(get_device_texture_name(fmt::format("slot_skin_{}_add_btn_0", prefix)))
        .set_pressed_image(pressed)
        .set_unactive_image(pressed)
        .set_action([this] {
            // The game's action may close the windows itself.
            call_if_set(on_add_chips_pressed);
            // The action runs first and may already have ended this window, so close is called
            // only if it is still there.
            if (is_alive())
                close();
        });
    // The background takes the colour index itself, not the skin number: colour 5 means button
    // skin "03" but background 5.
    host().set_draw_arg_type(1).set_background_index(color);
}

void gambling_exchange_complete::on_init_dialog()
{
    host().set_theme_flags(theme_flag_none);
    load_content("gambling_exchange_complete_dlg");
    host().center_dialog();
    const widget frame = child("fream_aler");
    frame.set_image_name(get_device_texture_name("fream_aler"));
    // The material's picture name is used as given, while the chip's gets "_exchange" added and
    // then goes through the device's naming.
    frame.child("material_name").set_image_name(exchange_item.material_name);
    frame.child("chip_name").set_image_name(get_device_texture_name(exchange_item.chip_name + "_exchange"));
    frame.child("exchange_arrow").set_image_name(get_device_texture_name("arrow_green"));
    frame.child("material_quantity")
        .set_caption(fmt::format("x{}", exchange_item.material_quantity))
        .set_text_adjust_font_size(true);
    frame.child("chip_quantity")
        .set_caption(fmt::format("x{}", exchange_item.chip_quantity))
        .set_text_adjust_font_size(true);
    child("congradulation")
        .set_caption(tr("*CityCongratulationsString", "Congratulations"))
        .set_text_adjust_font_size(true);
    child("description").set_caption(tr("*GamblingExchangeDescription", "Description")).set_text_adjust_font_size(true);
    // The button only closes the window; the exchange itself is not carried out here.
    child("ok_button").set_action([this] { close(); });
}

} // namespace city::offers
