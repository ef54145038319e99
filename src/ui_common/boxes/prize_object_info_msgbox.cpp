/*
 * Presents a prize, lets the player share it and sends its picture flying. on_init_dialog binds
 * the buttons, loads the layout and then fills the widgets that came with it. The tell button and
 * on_end_dialog both start the flight through show_barn_update_animation, and m_flight is the
 * state they share: while it runs, the button handlers neither share again nor close the window.
 */
#include "ui_common/boxes/prize_object_info_msgbox.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/ui/info_plate.h"

namespace city {
namespace {

constexpr int prize_theme_flags = 1;
constexpr vector2 properties_shift{0, -2};

} // namespace

dialog_init_arg prize_object_info_msgbox::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close, .has_animation = false};
}

void prize_object_info_msgbox::on_init_dialog()
{
    if (!m_reward_info)
        return close();

    bind_action("on_tell_btn_action", [this] { on_tell_btn_action(); });
    bind_action("on_close_button_action", [this] { on_close_button_action(); });
    host().set_theme_flags(prize_theme_flags).set_bevel_type(lumo_bevel_type_none);
    load_content(module_name());

    child("dialog_title")
        .set_caption(tr("*CityCongratulationsString", "Congratulation"))
        .set_text_adjust_font_size(true);
    child("you_get_reward")
        .set_caption(tr("*CityActionYouGetPrize", "You build 4 object and you can get prize for this"))
        .set_text_adjust_font_size(true);
    fill_plate();
    fill_share_label();
}

void prize_object_info_msgbox::fill_plate() const
{
    info_plate_widget(child("info_plate"))
        .set_object_name(m_reward_info->type_name)
        .set_plate_type(info_plate_type::prize)
        .layout_controls();

    // The shifts are relative to where the widgets stand, so they follow layout_controls. An image
    // at y 30 moves by -15 and ends at 15, half its former offset.
    const widget image = find_child("object_image");
    image.move_by({0, -image.rect().y / 2});
    find_child("object_properties").move_by(properties_shift);
}

void prize_object_info_msgbox::fill_share_label() const
{
    // The case left out is a network without share requests but with wall posting on: there the
    // button keeps the layout's own caption.
    if (framework().networks().is_available_share_requests)
        child("tell_btn_label").set_caption(tr("*CityQuestShare", "Share"));
    else if (!framework().settings_controller().post_to_wall_enabled)
        child("tell_btn_label").set_caption(tr("*CityOKButton", "OK"));
}

void prize_object_info_msgbox::on_tell_btn_action()
{
    // The button stays live during the flight, and the news is to be posted once.
    if (framework().settings_controller().post_to_wall_enabled && !m_flight.is_running())
        share();
    // Starting the flight before the check above would make is_running() hold already and suppress
    // the sharing. Without wall posting the button just starts the flight.
    show_barn_update_animation();
}

void prize_object_info_msgbox::on_close_button_action()
{
    if (!m_flight.is_running())
        close();
}

void prize_object_info_msgbox::share() const
{
    const social_networks& networks = framework().networks();
    // The name joins sale and type: "spring" and "fountain" give "share_spring_fountain". The
    // request is created before availability is checked, so a missing one is logged on networks
    // that cannot send it, too.
    const auto request =
        networks.requests_processor.create_request(fmt::format("share_{}_{}", m_sale_name, m_reward_info->type_name));
    if (!request)
        conlog("request nil");
    else if (networks.is_available_share_requests)
        networks.requests_processor.send_request(*request);
}

bool prize_object_info_msgbox::show_barn_update_animation()
{
    // on_end_dialog returns the opposite of this result, while the tell button ignores it.
    return m_flight.fly({{m_reward_info->type_name, find_child("object_image")}});
}

} // namespace city
