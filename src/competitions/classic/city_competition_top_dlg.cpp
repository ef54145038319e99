/*
 * Shows the world and local tops of a competition in one table and switches between them by tabs.
 * Choosing a tab tells the controller which top to serve, then fill rebuilds m_rows from it and
 * refreshes the table, the scroll position, the player's place and the next goal. An event for the
 * shown tab takes the same path through fill. Scroll positions are kept by tab, so that going back
 * to a tab returns to where it was left.
 */
#include "competitions/classic/city_competition_top_dlg.h"

#include "competitions/classic/classic_window_parts.h"
#include "core/string_extensions.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/counter.h"
#include "support/containers.h"

namespace city::competitions {

void city_competition_top_dlg::on_init_dialog()
{
    // The rest of the setup reads the controller through an unchecked dereference, hence the early
    // return.
    if (!competition_top_controller) {
        errlog("[city_competition_top_dlg] no controller");
        close();
        return;
    }
    host().lock_interface();
    // The table holds the address of m_rows, so fill must assign to that member in place. Until
    // the first fill the list is empty and the count is 0.
    bind_delegate(
        "table_delegate", {[this] { return m_rows.count(); }, std::bind_front(&city_top_rows::create_cell, &m_rows)});
    load_content("city_competition_top");
    choose_form();

    // Must exist before update_gifts_count writes its value.
    m_gifts_counter =
        create_counter(child("gifts_counter_holder"), counter_corner::right_top, counter_widget_gui_type::red);
    update_time_related_widgets();
    update_gifts_count();
    // Read before show_tab, because show_own_place overwrites this caption with the player's place
    // and needs the layout's own text to put back.
    m_no_place_caption = child("top_light_position_image_button").caption();
    bind_buttons();
    update_arrow_shift();
    show_tab(city_top_kind::world);
}

void city_competition_top_dlg::choose_form() const
{
    const bool is_running = !controller().calculated();
    host()
        .set_theme_flags(theme_flag_close | (is_running ? theme_flag_info : theme_flag_back))
        .set_bevel_type(lumo_bevel_type_none);
    // A running competition gives the table the smaller layout's rectangle, if the layout has one.
    if (const widget short_table = find_child("table_short"); is_running && short_table)
        table().set_rect(short_table.rect());
    child("main_holder_widget").set_visible(is_running);
    child("top_light_bottom_fream_image").set_visible(is_running);
    child("calculated_holder_widget").set_visible(!is_running);
    child("calculated_info_label").set_caption(get_client_string(controller().event_name() + ":archive_text"));
}

void city_competition_top_dlg::bind_buttons()
{
    bind_top_tabs(view(), [this](city_top_kind kind) { show_tab(kind); });
    child("gifts_button").set_action([this] { controller().on_gifts_button_pressed(); });
    child("top_light_position_image_button").set_action([this] { center_on_own_row(); });
    child("top_light_bottom_arrow_image_button").set_action([this] { close_if(controller().on_show_extra_pressed()); });
}

void city_competition_top_dlg::on_post_init_dialog()
{
    const widget tabs = child("tabs_holder_widget");
    // Binds a frame button if the window has it, and moves the tabs to its right edge: a button at
    // x 10 with width 40 puts them at x 50. Their y stays.
    const auto bind_frame_button = [&](std::string_view tag, callback action) {
        if (const widget button = find_child(tag).set_action(std::move(action)))
            tabs.set_position({button.rect().x + button.rect().width, tabs.rect().y});
    };
    bind_frame_button("info_button", [this] { controller().on_info_button_pressed(); });
    bind_frame_button("back_button", [this] { close_if(controller().on_back_button_pressed()); });
}

void city_competition_top_dlg::close_if(bool is_leaving) const
{
    // The controller's answer to the press decides whether this window goes away.
    if (is_leaving)
        close();
}

bool city_competition_top_dlg::is_lock_interface() const
{
    // Either top being loaded locks the window, whichever tab is shown.
    return controller().global_last_error() == city_top_loading ||
        controller().regional_last_error() == city_top_loading;
}

void city_competition_top_dlg::on_timer(millis tick)
{
    if (m_seconds.is_new_second(tick))
        update_time_related_widgets();
}

void city_competition_top_dlg::notify_callback(const notification& event)
{
    // Done for every event, before the check of which top has changed.
    update_gifts_count();
    // The other tab gets its rows when it is shown.
    if (m_tab &&
        event.is(m_tab == city_top_kind::world ? competition_history_global_event : competition_history_local_event)) {
        // Forgetting the position makes restore_scroll_position treat the new rows as a first
        // view. The other tab keeps its own.
        m_scroll_positions.erase(*m_tab);
        fill();
    }
}

/// The arrow stands behind the centred text.
void city_competition_top_dlg::update_arrow_shift() const
{
    const widget label = child("top_light_bottom_label");
    // The caption goes in first, because its width is measured below.
    label.set_caption(competition_text("*CityCompetitionTopBottomFreamLabel", controller().competition_prefix(),
        "Build Competitive buildings and get points! Go"));
    const rectangle place = label.rect();
    const widget arrow = child("top_light_bottom_arrow_image_button");
    arrow.set_position(
        {std::ceil(place.x + (2 * place.x + place.width + label.width_of_caption()) / 2), arrow.rect().y});
}

void city_competition_top_dlg::update_gifts_count() const
{
    set_value_for_simple_counter(
        m_gifts_counter, count_waiting_score_rewards(controller().get_score_rewards(), controller().rating()));
}

void city_competition_top_dlg::update_time_related_widgets() const
{
    // A time already past counts as 0, so -5 hides the timer just as 0 does.
    const std::int64_t remaining = std::max<std::int64_t>(controller().get_time_remaining_sec(), 0);
    const bool is_running = !controller().calculated();
    child("timer_holder_widget").set_visible(is_running && remaining > 0);
    if (is_running)
        child("timer_date_time_label").set_time(static_cast<double>(remaining));
}

void city_competition_top_dlg::show_tab(city_top_kind kind)
{
    // Saved while the table still has the old tab's rows; fill replaces them. Pressing the tab
    // already shown saves nothing, so the table returns to the position remembered before.
    if (m_tab && *m_tab != kind)
        m_scroll_positions[*m_tab] = table().scroll_pos();
    m_tab = kind;
    // Must precede fill, which builds its rows from the controller.
    controller().manager_instance = kind;
    mark_chosen_tab(view(), kind);
    fill();
}

void city_competition_top_dlg::fill()
{
    m_rows = city_top_rows(controller());
    // The table takes up the new rows before it is scrolled, since positions and cell indices
    // refer to them.
    table().update_content();
    restore_scroll_position();
    show_own_place();
    show_next_goal();
}

void city_competition_top_dlg::restore_scroll_position()
{
    // m_tab must be set here; show_tab does so before its call to fill, and notify_callback checks
    // it.
    if (const vector2* remembered = find_in(m_scroll_positions, *m_tab)) {
        table().set_scroll_pos(*remembered);
        return;
    }
    // A first view of a finished competition opens at the player's row if the list has one;
    // otherwise it opens at the top.
    if (controller().calculated() && m_rows.own_index())
        center_on_own_row();
    else
        table().scroll_to_top();
    m_scroll_positions[*m_tab] = table().scroll_pos();
}

void city_competition_top_dlg::center_on_own_row() const
{
    // The player can have a place from the controller without a row in the list, and then the
    // table stays where it is.
    if (const auto index = m_rows.own_index())
        table().center_on_cell(*index);
}

void city_competition_top_dlg::show_own_place() const
{
    const int place = m_rows.own_place();
    child("your_position_label").set_visible(place > 0);
    child("top_light_position_image_button")
        .set_visible(place > 0)
        .set_caption(place > 0 ? to_text(place) : m_no_place_caption);
}

void city_competition_top_dlg::show_next_goal() const
{
    // A goal of top 10 with 51 points needed fills the text with 51 and 10. With no top ahead the
    // text congratulates, but stays hidden if the player has no place. A top ahead with no points
    // to gain shows the failed list text.
    const auto [nearest_top, points_needed] = m_rows.next_goal();
    const widget label = child("info_label").set_visible(nearest_top > 0 || m_rows.own_place() > 0);
    if (nearest_top <= 0) {
        label.set_caption(best_position_text());
    } else if (points_needed <= 0) {
        label.set_caption(no_players_text());
    } else {
        const std::string text =
            competition_text("*CityCompetitionTopInfoMorePoints_d_d", controller().competition_prefix(),
                "Score {points_value} points still to get in and get a gift TOP{nearest_position}", "_default");
        label.set_caption(replace_fields(text, {{"points_value", points_needed}, {"nearest_position", nearest_top}}));
    }
}

} // namespace city::competitions
