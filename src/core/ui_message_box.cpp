/*
 * Fills a loaded layout from the box's parameters; the first button closes the box and then runs
 * its callback, while the second only closes it.
 */
#include "core/ui_message_box.h"

namespace city {
namespace {

void fill_button(const widget& button, std::string_view text, bool is_ok_type)
{
    button.set_caption(text).set_button_type(is_ok_type ? city_theme_button_type::green : city_theme_button_type::blue);
}

} // namespace

void ui_message_box::on_init_dialog()
{
    bind_action("on_first_button", [this] { on_first_button(); });
    bind_action("on_second_button", [this] { close(); });
    load_content(name);

    child("dlg_title").set_caption(dlg_title);
    child("dlg_text").set_caption(dlg_text);

    // The buttons come from the layout, so they are looked up after load_content.
    const widget first = child("btn1");
    const widget second = child("btn2");
    fill_button(first, btn1_text, btn1_ok_type);
    fill_button(second, btn2_text, btn2_ok_type);
    if (btn2_text.empty()) {
        second.hide();
        // A lone button moves midway between the two places: x of 20 and 120 gives 70.
        first.set_position((vector2(first.rect()) + vector2(second.rect())) / 2);
    }
}

void ui_message_box::on_first_button()
{
    close();
    call_if_set(btn1_callback);
}

} // namespace city
