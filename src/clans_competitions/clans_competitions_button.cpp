/*
 * Shows the clan competitions button in the HUD and keeps its countdown, pictures and chest icon
 * up to date. `show` registers callbacks with the HUD, which later hands over a widget to be
 * filled; from then on `update` does the full refresh from the managers, while `on_timer`
 * recomputes just the seconds left from the end date stored by the last full refresh. An empty
 * `m_button_widget` means that the widget is not filled yet or has been removed, and the
 * refreshing methods then return at once.
 */
#include "clans_competitions/clans_competitions_button.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view layout_name = "ui_clans_competitions_button";
constexpr std::string_view no_time = "--:--:--";

/// The two looks of the countdown: the x2 one leaves room for the x2 counter.
struct button_look {
    std::string_view timer_image_bg;
    rgba label_color;
    rgba label_shadow;
    bool visible_clans_competitions_counter;
    rectangle phone_label;
    rectangle tablet_label;
};

constexpr button_look multiply{
    .timer_image_bg = "top_competition_timer_x2",
    .label_color = rgba::from_shares(1, 1, 1),
    .label_shadow = rgba::from_shares(0, 0, 0, 0.3),
    .visible_clans_competitions_counter = true,
    .phone_label = {1, 0, 30, 15},
    .tablet_label = {2, 0, 43, 21},
};
constexpr button_look common{
    .timer_image_bg = "top_competition_timer",
    .label_color = rgba::from_shares(0.54, 0.15, 0.2),
    .label_shadow = rgba::from_shares(1, 1, 1, 0.5),
    .visible_clans_competitions_counter = false,
    .phone_label = {1, 0, 47, 15},
    .tablet_label = {2, 0, 67, 21},
};

// The returned reference points to one of the two constants above, so it stays valid for as long
// as the program runs.
const button_look& get_look(bool is_multiply)
{
    return is_multiply ? multiply : common;
}

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_button] "};

double server_seconds()
{
    return static_cast<double>(game().get_server_time_sec());
}

} // namespace

void clans_competitions_button::show()
{
    // Set before anything else, because the HUD asks for it through `is_shown`, also while there
    // is no widget yet.
    m_shown = true;
    // The callbacks capture `this`, so this object must live for as long as the HUD may call them.
    if (!m_button_widget) {
        // The HUD makes the widget on its next turn and hands it to `fill_clans_competitions_button`.
        framework().hud().add_button({
            .tag = std::string(hud_tag),
            .place = hud_place::event_panel,
            .is_shown = [this] { return m_shown; },
            .fill = [this](const widget& button) { fill_clans_competitions_button(button); },
            .on_removed = [this] { destroy_competitions_button(); },
            .arrange_row = [this](const std::vector<widget>& buttons,
                               double spacing) { calc_position_competition_panel(buttons, spacing); },
        });
        return;
    }
    // Shown before the refresh, as both halves of `update` return early on a button that is not
    // visible.
    m_button_widget.show();
    update();
}

void clans_competitions_button::hide()
{
    m_shown = false;
    m_button_widget.hide();
}

void clans_competitions_button::update()
{
    update_timer_label();
    update_chest_icon();
}

void clans_competitions_button::fill_clans_competitions_button(const widget& button)
{
    // Both checks come before the widget is stored: after a refusal `m_button_widget` stays as it
    // was, and no layout is loaded or action set.
    if (!m_manager.is_active())
        return log_error("[fill_clans_competitions_button] clans competitions are not active");
    if (!chest_bank_utils::get_chest_bank_manager())
        return log_error("[fill_clans_competitions_button] no chest_bank_manager");

    m_button_widget = button;
    const widget content = button.create_child(rectangle{});
    content.load_content(layout_name);
    content.child("clans_competitions_button").set_action([] { clans_competitions_utils::show_clans_competitions(); });
    update();
}

void clans_competitions_button::update_timer_label()
{
    if (!m_button_widget || !m_button_widget.visible())
        return;
    // The children are looked up anew at each full refresh, and the handles are kept for the
    // timer's shorter path. If one of the four is missing, the whole refresh is given up, the
    // season's picture included.
    m_timer_image_bg = m_button_widget.child("timer_image_bg");
    m_timer_label = m_button_widget.child("timer_label");
    m_clans_competitions_clock = m_button_widget.child("clans_competitions_clock");
    m_clans_competitions_counter = m_button_widget.child("clans_competitions_x2_counter");
    if (!m_timer_image_bg || !m_timer_label || !m_clans_competitions_clock || !m_clans_competitions_counter)
        return;

    const auto record = m_manager.get_competition_state_info();
    // Without a record `m_end_date` keeps its former value; this flag is what stops
    // `update_timer_label_impl` from counting down to it.
    m_has_competition_info = record.has_value();
    m_competition_state = record ? (*record)["state"].as_integer() : std::nullopt;
    double seconds_left = 0;
    if (record) {
        m_end_date = (*record)["end_date"].number();
        seconds_left = m_end_date - server_seconds();
    }

    const widget button = m_button_widget.child("clans_competitions_button");
    const widget avatar = m_button_widget.child("season_avatar");
    // A completed season is shown by the button's own normal and pressed pictures with the avatar
    // hidden; otherwise the avatar carries the season's icon.
    if (m_manager.is_season_complete()) {
        button.set_image_name(ui_utils::get_texture_name("btn_state_competitions_0"));
        button.set_pressed_image(ui_utils::get_texture_name("btn_state_competitions_1"));
        avatar.hide();
    } else {
        button.set_image_name("");
        button.set_pressed_image("");
        avatar.show().set_texture_name(m_manager.get_season_gui_icon());
    }

    const button_look& look = get_look(m_manager.is_multiply_scores_action_enabled());
    m_timer_image_bg.set_texture_name(ui_utils::get_texture_name(look.timer_image_bg));
    m_timer_label.set_color(look.label_color).set_shadow({.color = look.label_shadow, .size = {1, 1}});
    m_clans_competitions_counter.set_visible(look.visible_clans_competitions_counter);
    // The narrower label of the x2 look goes with the counter: 30 wide instead of 47 on a phone,
    // 43 instead of 67 on a tablet.
    m_timer_label.set_rect(framework().device().is_tablet ? look.tablet_label : look.phone_label);
    update_timer_label_impl(seconds_left);
}

// Used by the full refresh and by the timer, so it relies on nothing but the seconds given and the
// fields left by the last `update_timer_label`.
void clans_competitions_button::update_timer_label_impl(double seconds_left)
{
    if (!m_timer_label || !m_timer_image_bg)
        return;
    if (!m_has_competition_info) {
        m_timer_image_bg.hide();
        return;
    }
    // With an end date of 1000, server time 990 shows 10 seconds. At 1000 nothing is left: dashes
    // are shown while the state differs from `state_calculated`, and a record without a state
    // counts as different too. Once the state is calculated, the countdown is hidden with its
    // background.
    if (seconds_left > 0) {
        m_timer_label.set_time(seconds_left);
        m_timer_image_bg.show();
    } else if (m_competition_state != state_calculated) {
        m_timer_label.set_caption(no_time);
        m_timer_image_bg.show();
    } else {
        m_timer_image_bg.hide();
    }
}

void clans_competitions_button::update_chest_icon()
{
    const auto* chest_bank = chest_bank_utils::get_chest_bank_manager();
    if (!m_button_widget || !m_button_widget.visible() || !chest_bank)
        return;
    const widget icon = m_button_widget.child("competition_chest_icon");
    // The icon's texture depends on the chest's level, so it is chosen again at each full refresh.
    if (!chest_bank->need_show_chest_bank()) {
        icon.hide();
        return;
    }
    icon.show().set_texture_name(
        ui_utils::get_texture_name(fmt::format("clans_chest_small_icon_white_{}", chest_bank->get_chest_level())));
}

void clans_competitions_button::on_timer(millis tick)
{
    if (!m_button_widget)
        return;
    // Only the clock moves here. A new end date, state or look is not noticed until the next
    // `update`.
    if (m_refreshes.is_due(tick))
        update_timer_label_impl(m_end_date - server_seconds());
}

// Called by the HUD when it removes the widget. `m_shown` is left alone; with the handle empty,
// the next `show` asks the HUD for a new widget instead of showing the old one.
void clans_competitions_button::destroy_competitions_button()
{
    m_timer_label = {};
    m_timer_image_bg = {};
    m_button_widget = {};
    m_clans_competitions_clock = {};
}

void clans_competitions_button::calc_position_competition_panel(const std::vector<widget>& buttons, double spacing)
{
    const widget screen = desktop();
    if (!screen)
        return;
    // Taken once, from the first row that is not empty: the loop below moves the buttons, so a
    // later reading could give a place set here and not the panel's own edge.
    if (!m_init_competition_panel_x && !buttons.empty())
        m_init_competition_panel_x = buttons.front().rect().x;
    double x = m_init_competition_panel_x.value_or(0);
    const widget gift = screen.find_child("gift_button");
    if (gift && !gift.visible())
        x = gift.rect().x;
    // Hidden buttons take no room. From x = 10 with spacing 5, visible buttons 50 and 40 wide land
    // at 10 and 65, whatever hidden ones stand between them.
    for (const widget& button : buttons) {
        if (!button.visible())
            continue;
        rectangle place = button.rect();
        place.x = x;
        button.set_rect(place);
        x += place.width + spacing;
    }
}

} // namespace city::clans_competitions
