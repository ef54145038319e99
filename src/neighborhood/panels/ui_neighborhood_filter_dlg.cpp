/*
 * Lets the player edit a working copy of the clan search settings and writes it back when Search
 * is pressed. Initialisation loads the limits and country list from the manager, wires the widgets
 * and draws the current values. Pressing an arrow starts one of two hold_repeat objects, the
 * dialog timer drives them, and their callback goes through repeat to the handler that clamps and
 * stores the new value. Country and access type are chosen in picker widgets that report back
 * through callbacks. Closing the dialog without Search leaves the outgoing parameters as they
 * were.
 */
#include "neighborhood/panels/ui_neighborhood_filter_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/scriptable_widget.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_popup.h"
#include "neighborhood/panels/neighborhood_select_bubble.h"

namespace city::neighborhood::panels {
namespace {

constexpr std::string_view all_countries = "All";
// The names are prefixes of widget tags, and repeat compares them literally, so a rename has to be
// made in the layout and in repeat as well. The "inc" ending also decides which hold serves the
// arrow.
constexpr std::array increase_arrows{"min_inc", "max_inc", "min_level_inc"};
constexpr std::array decrease_arrows{"min_dec", "max_dec", "min_level_dec"};

bool is_level_arrow(std::string_view arrow)
{
    // Matches both min_level_dec and min_level_inc, but not min_dec or min_inc, which belong to
    // the member count.
    return arrow.starts_with("min_level");
}

void paint_arrow(const widget& dialog, std::string_view arrow, std::string_view texture)
{
    dialog.find_child(fmt::format("{}_button_bg", arrow)).set_texture_name(ui_utils::get_texture_name(texture));
}

} // namespace

void ui_neighborhood_filter_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    host().set_caption("");
    load_content(module_name());
    // The -1 row is the one on_reset_button selects, so it has to stay in the table for the label
    // to return to "All".
    m_types_table = {
        {-1, tr("*CityNeighborhoodTypeAll", "All")},
        {public_, tr("*CityNeighborhoodTypeOpened", "Public")},
        {by_request, tr("*CityNeighborhoodTypeByQuery", "By request")},
    };
    // The slower delay has to reach both holds, which were built with repeat_delay before the
    // platform was known.
    if (framework().device().platform_name == "wstore") {
        m_device_delta = slow_device_repeat_delay;
        m_sum_button.set_repeat_delay(m_device_delta);
        m_minus_button.set_repeat_delay(m_device_delta);
    }
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        // Leaving here keeps m_has_search false, which is what stops on_reset_button from using a
        // null manager.
        errlog("[neighborhood] [ui_neighborhood_filter_dlg] [on_init_dialog] neighborhood_manager is nil");
        return;
    }
    m_search = m_out_search_params;
    m_has_search = true;
    m_max_users = m_manager->get_neighborhood_max_users();
    m_required_level = m_manager->get_required_level();
    m_search_max_of_min_level = m_manager->get_search_max_of_min_level();
    // "All" always takes the first row, so the table is never empty and draw_country can fall back
    // to row 1 even when the manager gives no countries.
    m_lang_table = {std::string(all_countries)};
    if (const std::vector<std::string>* countries = m_manager->get_countries())
        m_lang_table.insert(m_lang_table.end(), countries->begin(), countries->end());

    child("search_button").set_action([this] { on_search_pressed(); });
    child("reset_button").set_action([this] { on_reset_button(); });
    child("country_button").set_action([this] { on_country_pressed(find_child("country_menu")); });
    child("clan_type_button").set_action([this] { on_type_pressed(find_child("type_menu")); });
    wire_arrows();

    const switch_widget friends(child("friends_switch_button"));
    friends.set_delegate([this](switch_state state) { m_search.friendly = state == switch_state::on; });
    if (m_search.friendly.value_or(false))
        friends.set_state(switch_state::on);
    draw_country();
    draw_clan_type();
    update_counters();
}

void ui_neighborhood_filter_dlg::wire_arrows()
{
    // The lambdas keep the string_view by value; it points at a string literal, so it stays valid
    // long after this loop ends. The three increase arrows share one hold and the three decrease
    // arrows the other.
    for (const std::string_view arrow : increase_arrows)
        touch_area_widget(child(fmt::format("{}_touch_widget", arrow)))
            .set_press_action([this, arrow] { press(m_sum_button, arrow); })
            .set_release_action([this] { release(m_sum_button); });
    for (const std::string_view arrow : decrease_arrows)
        touch_area_widget(child(fmt::format("{}_touch_widget", arrow)))
            .set_press_action([this, arrow] { press(m_minus_button, arrow); })
            .set_release_action([this] { release(m_minus_button); });
}

void ui_neighborhood_filter_dlg::press(hold_repeat& hold, std::string_view arrow)
{
    // The range passed here comes back in repeat as hold.max - hold.min and sets the step size. It
    // does not limit the edited value; the on_..._pressed handlers do that.
    const int top = is_level_arrow(arrow) ? level_arrow_range : m_search.max_users_count.value_or(0);
    hold.press(arrow, 0, top);
    paint_arrow(view(), arrow, "button_green_selected");
}

void ui_neighborhood_filter_dlg::release(hold_repeat& hold)
{
    // The name is copied before the reset, as it is still needed to repaint the arrow.
    const std::string arrow = hold.index;
    hold.reset();
    // on_reset_button releases both holds whether or not an arrow is down. Without this check an
    // idle hold would look for a widget called "_button_bg".
    if (!arrow.empty())
        paint_arrow(view(), arrow, "button_green_normal");
    // Runs after the green repaint so that an arrow whose counter has reached its limit ends up
    // gray.
    update_counters();
}

void ui_neighborhood_filter_dlg::on_timer(millis tick)
{
    m_sum_button.update_val(tick);
    m_minus_button.update_val(tick);
}

void ui_neighborhood_filter_dlg::repeat(std::string_view arrow, int counter)
{
    // The ending of the arrow name leads back to the hold that fired, whose range is needed for
    // the step.
    const hold_repeat& hold = arrow.ends_with("inc") ? m_sum_button : m_minus_button;
    // Only the two level handlers take the step; member counts move by one per repeat however long
    // the arrow is held.
    const int step = get_iter_step(counter, hold.max - hold.min);
    if (arrow == "min_dec")
        on_min_dec_pressed();
    else if (arrow == "min_inc")
        on_min_inc_pressed();
    else if (arrow == "max_dec")
        on_max_dec_pressed();
    else if (arrow == "max_inc")
        on_max_inc_pressed();
    else if (arrow == "min_level_dec")
        on_min_level_dec_pressed(step);
    else if (arrow == "min_level_inc")
        on_min_level_inc_pressed(step);
    update_counters();
}

void ui_neighborhood_filter_dlg::on_min_dec_pressed()
{
    // An unset minimum counts as 0, so 0 - 1 = -1 is raised to minimum_players_limit, which is 1.
    m_search.min_users_count = std::max(m_search.min_users_count.value_or(0) - 1, minimum_players_limit);
    update_min_users_widgets();
    // The maximum's lower bound is the current minimum, so its down arrow may have to change state
    // too.
    update_max_users_widgets();
}

void ui_neighborhood_filter_dlg::on_min_inc_pressed()
{
    int value = m_search.min_users_count.value_or(0) + 1;
    // The minimum may not pass the chosen maximum: with both at 10, 11 is cut back to 10. Without
    // a chosen maximum the clan size limit takes its place.
    value = std::min(value, m_search.max_users_count.value_or(m_max_users));
    m_search.min_users_count = std::min(value, m_max_users);
    update_min_users_widgets();
    update_max_users_widgets();
}

void ui_neighborhood_filter_dlg::on_max_dec_pressed()
{
    int value = m_search.max_users_count.value_or(0) - 1;
    // Mirrors the minimum's rule: with a minimum of 10 and a maximum of 10, 9 is raised back to
    // 10, so lowering never crosses the two.
    value = std::max(value, m_search.min_users_count.value_or(minimum_players_limit));
    m_search.max_users_count = std::max(value, minimum_players_limit);
    update_min_users_widgets();
    update_max_users_widgets();
}

void ui_neighborhood_filter_dlg::on_max_inc_pressed()
{
    m_search.max_users_count = std::min(m_search.max_users_count.value_or(0) + 1, m_max_users);
    update_min_users_widgets();
    update_max_users_widgets();
}

void ui_neighborhood_filter_dlg::on_min_level_dec_pressed(int step)
{
    // A large step stops at the bound instead of being refused: with a required level of 10, 12 -
    // 5 = 7 becomes 10.
    m_search.min_level = std::max(m_search.min_level.value_or(0) - step, m_required_level);
    update_min_level_widgets();
}

void ui_neighborhood_filter_dlg::on_min_level_inc_pressed(int step)
{
    // Clamped the same way at the top: with a ceiling of 50, 48 + 5 = 53 becomes 50.
    m_search.min_level = std::min(m_search.min_level.value_or(0) + step, m_search_max_of_min_level);
    update_min_level_widgets();
}

void ui_neighborhood_filter_dlg::update_min_users_widgets() const
{
    const int value = m_search.min_users_count.value_or(0);
    child("min_label").set_caption(std::to_string(value));
    // The comparisons repeat the handlers' bounds, so an arrow goes inactive exactly where a press
    // would change nothing. With a minimum of 1 and a maximum of 50, down is off and up is on.
    show_arrows("min", value > minimum_players_limit, value < m_search.max_users_count.value_or(m_max_users));
}

void ui_neighborhood_filter_dlg::update_max_users_widgets() const
{
    const int value = m_search.max_users_count.value_or(0);
    child("max_label").set_caption(std::to_string(value));
    show_arrows("max", value > m_search.min_users_count.value_or(minimum_players_limit), value < m_max_users);
}

void ui_neighborhood_filter_dlg::update_min_level_widgets() const
{
    const int value = m_search.min_level.value_or(0);
    child("min_level_label").set_caption(std::to_string(value));
    show_arrows("min_level", value > m_required_level, value < m_search_max_of_min_level);
}

void ui_neighborhood_filter_dlg::update_counters() const
{
    update_min_users_widgets();
    update_max_users_widgets();
    update_min_level_widgets();
}

void ui_neighborhood_filter_dlg::show_arrows(std::string_view counter, bool down, bool up) const
{
    // Builds tags such as "min_level_dec_button" for the active state and
    // "min_level_dec_button_bg" for the texture; both are set together so that look and behaviour
    // agree.
    for (const auto& [direction, enabled] : {std::pair{"dec", down}, std::pair{"inc", up}}) {
        const std::string arrow = fmt::format("{}_{}", counter, direction);
        child(fmt::format("{}_button", arrow)).set_active(enabled);
        paint_arrow(view(), arrow, enabled ? "button_green_normal" : "button_gray_normal");
    }
}

void ui_neighborhood_filter_dlg::draw_country()
{
    // Row ids count from 1. For the table All, A, B and the country B, find gives offset 2, the id
    // becomes 3, and index 3 - 1 reads B again. An unset, empty or unlisted country falls back to
    // row 1.
    m_country_id = 1;
    if (m_search.country && !m_search.country->empty())
        if (const auto found = std::ranges::find(m_lang_table, *m_search.country); found != m_lang_table.end())
            m_country_id = static_cast<int>(found - m_lang_table.begin()) + 1;
    const std::string& country = m_lang_table[static_cast<std::size_t>(m_country_id - 1)];
    child("country_label").set_caption(neighborhood_utils::get_country_name_by_index(country));
    child("country_texture").set_texture_name(m_manager->get_country_texture_name(country));
}

void ui_neighborhood_filter_dlg::draw_clan_type() const
{
    // A type that has no row leaves the old caption in place.
    for (const type_row& row : m_types_table)
        if (row.index == m_search.access_type)
            child("clan_type_label").set_caption(row.text);
}

void ui_neighborhood_filter_dlg::on_change_language(const std::string& value, int index)
{
    // "All" is only a row of the list; the search itself carries an empty country for it, which
    // draw_country turns back into row 1.
    m_search.country = value == all_countries ? std::string() : value;
    draw_country();
    // Has to follow draw_country, which sets the id from its own lookup; the row the picker
    // reported is the one kept.
    m_country_id = index;
}

void ui_neighborhood_filter_dlg::on_change_type(const neighborhood_type_entry& entry)
{
    m_search.access_type = entry.index;
    child("clan_type_label").set_caption(entry.text);
}

void ui_neighborhood_filter_dlg::on_country_pressed(const widget& anchor)
{
    if (!anchor) {
        errlog("[neighborhood] [ui_neighborhood_filter_dlg] widget_to_stick is nil");
        return;
    }
    auto* picker = create_scriptable_widget<ui_neighborhood_select_language_bubble>(
        neighborhood::ui_neighborhood_select_language_bubble, view());
    if (!picker) {
        errlog("[neighborhood] [ui_neighborhood_filter_dlg] failed to create ui_neighborhood_select_language_bubble "
               "widget");
        return;
    }
    // The picker's selection, callback and table are all assigned before set_content is called.
    picker->m_current_index = m_country_id;
    picker->on_change = guard([this](const std::string& value, int index) { on_change_language(value, index); });
    picker->m_full_lang_table = m_lang_table;
    picker->set_content();
    place_picker(picker->view(), "country_tooltip_place");
    m_country_picker = picker->view();
}

void ui_neighborhood_filter_dlg::on_type_pressed(const widget& anchor)
{
    if (!anchor) {
        errlog("[neighborhood] [ui_neighborhood_filter_dlg] widget_to_stick is nil");
        return;
    }
    auto* picker = create_scriptable_widget<ui_neighborhood_select_type_bubble>(
        neighborhood::ui_neighborhood_select_type_bubble, view());
    if (!picker) {
        errlog(
            "[neighborhood] [ui_neighborhood_filter_dlg] failed to create ui_neighborhood_select_type_bubble widget");
        return;
    }
    picker->m_current_index = m_search.access_type;
    picker->m_on_change_callback = guard([this](const neighborhood_type_entry& entry) { on_change_type(entry); });
    // The rows are copied into the picker's own entry type, so the picker holds no reference to
    // this dialog's table.
    for (const type_row& row : m_types_table)
        picker->m_full_lang_table.push_back({row.index, row.text});
    picker->set_content();
    place_picker(picker->view(), "type_tooltip_place");
    m_type_picker = picker->view();
}

void ui_neighborhood_filter_dlg::place_picker(const widget& picker, std::string_view place_tag) const
{
    const widget place = find_child(place_tag);
    // Without the place widget the picker stays where it was created.
    if (!place)
        return;
    const rectangle area = place.screen_rect();
    const rectangle origin = view().screen_rect();
    // Turns screen coordinates into coordinates relative to this dialog: a place at (320, 200) in
    // a dialog at (100, 50) gives (220, 150). The size is taken over unchanged.
    picker.set_rect({area.x - origin.x, area.y - origin.y, area.width, area.height});
}

void ui_neighborhood_filter_dlg::handle_touch(const touch_event& touch)
{
    // Both pickers get each touch, since either one may be open.
    release_popup_on_press_outside(touch, m_country_picker);
    release_popup_on_press_outside(touch, m_type_picker);
}

void ui_neighborhood_filter_dlg::on_reset_button()
{
    // Set only once the manager was found, so it also guards the m_manager calls below.
    if (!m_has_search)
        return;
    m_search.name = "";
    m_search.country.reset();
    m_search.access_type = -1;
    m_search.min_users_count = m_manager->get_neighborhood_default_min_users();
    m_search.max_users_count = m_manager->get_neighborhood_default_max_users();
    m_search.min_level = m_manager->get_neighborhood_default_min_level();
    m_search.friendly.reset();
    // Ends any hold still running, so that a pressed arrow does not go on changing the defaults
    // just written.
    release(m_sum_button);
    release(m_minus_button);
    update_counters();
    switch_widget(child("friends_switch_button")).set_state(switch_state::off);
    // The drawing calls read m_search, so they come after all its fields are set. The outgoing
    // parameters stay untouched until Search.
    draw_clan_type();
    draw_country();
}

void ui_neighborhood_filter_dlg::on_search_pressed()
{
    if (m_on_search_callback) {
        m_out_search_params = m_search;
        // The local copy keeps the function alive during its own call, even if the call replaces
        // m_on_search_callback.
        const auto on_search = m_on_search_callback;
        on_search(m_out_search_params);
    }
    close();
}

} // namespace city::neighborhood::panels
