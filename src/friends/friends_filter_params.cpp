/*
 * Builds the filter popup from the friends list that opened it and passes the player's choices
 * back to that list. on_init_dialog() hands the list to build(), which first copies the list's
 * mode, switch state and modes, then places the window and creates background, plate, cells,
 * separators and switch, parents before children. Later updates find the cells again by tag under
 * the view, so no cell widgets are stored. Choices come back through the callbacks set on the
 * cells and the switch, and handle_touch() decides when to close.
 */
#include "friends/friends_filter_params.h"
#include "engine/ui/windows.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/notifications.h"
#include "engine/platform/device.h"
#include "engine/platform/friends.h"
#include "engine/platform/strings.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/layouts.h"
#include "friends/friends_filter_config.h"
#include "support/text.h"

namespace city {
namespace {

namespace layout = friends_filter_config;

/// The window is drawn bare: the background image is all there is of its frame.
constexpr int window_draw_arg_type = 1;
// place() puts this tag on the view and register_friends_filter() declares it, so both have to
// share one text.
constexpr std::string_view dialog_tag = "friends_filter_dlg";
/// The popup is a 2 x 2 window at the middle of its background.
constexpr double window_side = 2;

widget create_from_string(const std::string& description, std::string_view tag, const widget& parent)
{
    return framework().json_ui_manager().create_from_string(description, tag, parent);
}

} // namespace

dialog_init_arg friends_filter_params::get_dialog_init_arg()
{
    return {.has_animation = false};
}

// The list is looked up on every call rather than kept as a pointer; callers treat null as having
// no list.
friends_panel* friends_filter_params::panel() const
{
    return parent_dialog.scripting_object<friends_panel>();
}

void friends_filter_params::on_init_dialog()
{
    // Without a list nothing is built and m_filter_modes stays empty, so show_counts() would loop
    // over nothing.
    if (friends_panel* list = panel())
        build(*list);
    host().set_close_animation_disabled(true);
}

void friends_filter_params::build(friends_panel& list)
{
    // These copies come before the widgets: add_cell() indexes m_filter_modes and compares with
    // m_active_mode, and setup_switch() reads the flag.
    m_active_mode = list.get_filter_mode();
    m_is_show_only_active = list.is_show_only_active;
    m_filter_modes = list.get_filter_modes();
    const int count = static_cast<int>(m_filter_modes.size());
    const bool is_phone = framework().device().is_phone;
    place(list, count, is_phone);

    const widget background = create_from_string(layout::filter_back_image_json(count, is_phone), "back_image", view());
    const widget plate =
        create_from_string(layout::filter_cells_back_image_json(count, is_phone), "bottom_plate", background);
    background.create_child(layout::filter_switch_json_name(count));
    // handle_touch() measures taps against this size, since the 2 x 2 window says nothing of the
    // popup's real extent.
    if (background)
        m_size_dlg = size_of(background.rect());

    for (int num = 1; num <= count; ++num)
        add_cell(plate, list, num, is_phone);
    add_separators(plate, count, is_phone);
    setup_switch();
}

void friends_filter_params::place(const friends_panel& list, int count, bool is_phone) const
{
    // The window goes to the middle of the popup's area. With the list at x 100 and an area at x
    // 10, 200 wide, x is 100 + 10 + 100 - 1 = 209, so the window spans 209 to 211 around the
    // centre, 210.
    const rectangle area = layout::get_dialog_rects(count, is_phone);
    const rectangle anchor = list.host().rect();
    host().set_rect(
        {anchor.x + area.x + area.width / 2 - 1, anchor.y + area.y + area.height / 2 - 1, window_side, window_side});
    host()
        .set_theme_flags(theme_flag_none)
        .set_bevel_type(lumo_bevel_type_none)
        .set_draw_arg_type(window_draw_arg_type);
    view().set_tag(dialog_tag);
}

void friends_filter_params::add_cell(const widget& plate, const friends_panel& list, int num, bool is_phone)
{
    const int count = static_cast<int>(m_filter_modes.size());
    // Cells count from 1 and the vector from 0, so cell 1 shows m_filter_modes[0].
    const filter_mode mode = m_filter_modes[num - 1];
    const widget cell = plate.create_child(layout::filter_cell_json_name(count));
    if (!cell)
        return;
    cell.set_rect(layout::get_filter_cell_rects(count, is_phone, num))
        .set_action([this, mode] { on_filter_mode_select(mode); })
        .set_tag(layout::get_cell_tag(mode));
    // The tag has to be set by now, because turn_radio_btn() finds the cell through it.
    if (mode == m_active_mode)
        turn_radio_btn(layout::get_cell_tag(mode), true);
    const std::string name = mode == filter_mode::all_neighbors ? tr("*CityNeighborsFilterAllCaption", "All")
                                                                : list.get_filter_mode_name(mode);
    ui_utils::set_control_property(cell, "cell_bl", {{"caption", name}});
    ui_utils::set_control_property(cell, "cell_count_lbl", {{"caption", to_text(list.get_filter_mode_count(mode))}});
}

void friends_filter_params::add_separators(const widget& plate, int count, bool is_phone) const
{
    // Separators lie between rows, so 3 rows get two, with the zero-based tags h_separator_0 and
    // h_separator_1.
    const int rows = layout::calc_vertical_cells_count(count, is_phone);
    for (int num = 1; num < rows; ++num)
        create_from_string(
            layout::horizontal_separator_json(count, is_phone, num), "h_separator_" + to_text(num - 1), plate);
    // More modes than rows means a second column: 5 modes in 3 rows get this line, 4 modes in 4
    // rows do not.
    if (count > rows)
        create_from_string(layout::vertical_separator_json(count, is_phone), "v_separator_0", plate);
}

void friends_filter_params::setup_switch()
{
    const widget found = ui_utils::find_el("active_switch", view());
    if (!found)
        return;
    const switch_widget active_switch(found);
    active_switch.set_delegate([this](switch_state state) { on_button_pressed(state); });
    active_switch.set_state(m_is_show_only_active ? switch_state::on : switch_state::off);
}

// Sets both pictures to opposite visibility, so a cell never shows the two together. A tag without
// a cell is ignored.
void friends_filter_params::turn_radio_btn(std::string_view tag, bool on) const
{
    const widget cell = ui_utils::find_el(tag, view());
    if (!cell)
        return;
    ui_utils::set_control_property(cell, "radio_on", {{"visible", on}});
    ui_utils::set_control_property(cell, "radio_off", {{"visible", !on}});
}

void friends_filter_params::on_filter_mode_select(filter_mode mode)
{
    // Tapping the chosen cell again neither clears it nor bothers the list.
    if (mode == m_active_mode)
        return;
    // The old cell is cleared while m_active_mode still names it; after the assignment below its
    // tag would be lost.
    turn_radio_btn(layout::get_cell_tag(m_active_mode), false);
    turn_radio_btn(layout::get_cell_tag(mode), true);
    m_active_mode = mode;
    if (friends_panel* list = panel())
        list->on_filter_mode_select(mode);
}

void friends_filter_params::on_button_pressed(switch_state state)
{
    friends_panel* list = panel();
    if (!list)
        return;
    // The list changes its group first, so that the counts read next belong to the new group.
    list->change_friend_list_group(state);
    show_counts(*list);
}

void friends_filter_params::notify_callback(const notification& event)
{
    if (event.is(events::stable_friends_changed))
        if (const friends_panel* list = panel())
            show_counts(*list);
}

void friends_filter_params::show_counts(const friends_panel& list) const
{
    for (const filter_mode mode : m_filter_modes)
        if (const widget cell = ui_utils::find_el(layout::get_cell_tag(mode), view()))
            ui_utils::set_control_property(
                cell, "cell_count_lbl", {{"caption", to_text(list.get_filter_mode_count(mode))}});
}

void friends_filter_params::handle_touch(const touch_event& touch)
{
    // Kept until the release, so a drag that starts inside and ends outside does not close the
    // popup.
    if (touch.action == touch_action_press)
        m_press_point = touch.point;
    if (touch.action != touch_action_release)
        return;
    // A tap is judged by where it began.
    const vector2 judged = m_press_point.value_or(touch.point) - vector2(host().screen_rect());
    // Cleared so that a later release without a press is judged by its own point, not by an old
    // one.
    m_press_point.reset();
    // Offsets run from the centre, so half the size is the limit each way. For a 300 x 400
    // background, an offset of 150 across stays inside and 151 closes.
    const vector2 half = m_size_dlg / 2;
    if (judged.x < -half.x || judged.x > half.x || judged.y < -half.y || judged.y > half.y)
        close();
}

void register_friends_filter(engine& host)
{
    register_engine_friends(host);
    host.modules().add<friends_filter_params>(friends_filter_popup_name);
    host.windows().declare_tag(dialog_tag);
}

} // namespace city
