/*
 * Turns the top served by a controller into table rows, finds the player among them and works out
 * the next rewarded top. The constructor settles the rows, the own index and the own place, and
 * the other methods only read them. create_cell then draws a row as a separator, through the
 * look's own fill function, or as the classic panel. The controller is held by pointer and must
 * outlive the rows.
 */
#include "competitions/classic/city_top_rows.h"

#include "competitions/competition_utils.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/networks.h"
#include "engine/scene/navigation.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions {

// The controller's position stands as the own place until a row of the player is found.
city_top_rows::city_top_rows(const city_competition_top_dlg_controller& controller, city_top_player_cell look)
    : m_controller(&controller), m_look(std::move(look)), m_own_place(controller.position())
{
    for (competition_top_row& row : controller.get_user_competition_top()) {
        if (row.player_id == framework().networks().get_user_id()) {
            if (m_own_index)
                continue;
            // Taken before the row is added, so the count is the index that it will get.
            m_own_index = count();
            m_own_place = row.player_position;
        }
        m_rows.push_back(std::move(row));
    }
    // Skipping a repeated own row can leave a separator last: player, own, separator, own becomes
    // player, own.
    if (!m_rows.empty() && m_rows.back().source_type == competition_top_row::separator)
        m_rows.pop_back();
}

int city_top_rows::count() const
{
    return count_of(m_rows);
}

/// The fetched rows begin with the first place, so a row's position in the list is its place.
city_top_rows::goal city_top_rows::next_goal() const
{
    // Passes over the rows at the end that were not fetched, such as a separator and the own row
    // after it.
    int last_fetched = count();
    while (last_fetched > 0 && element_at(m_rows, last_fetched - 1)->source_type != competition_top_row::fetched)
        --last_fetched;

    const int nearest_top = m_controller->get_nearest_position_at_nearest_top(m_own_place);
    if (nearest_top <= 0 || last_fetched == 0)
        return {nearest_top, 0};
    // With 20 fetched rows and a nearest top of 30, the rival is row 20 and the top comes from
    // get_place_max(20). The extra point puts the player ahead of the rival: 500 against 450 needs
    // 51.
    const competition_top_row& rival = *element_at(m_rows, std::min(nearest_top, last_fetched) - 1);
    return {nearest_top <= last_fetched ? nearest_top : m_controller->get_place_max(last_fetched),
        rival.rating + 1 - m_controller->rating()};
}

widget city_top_rows::create_cell(const widget& table, int index, const rectangle& rect) const
{
    const bool is_separator = element_at(m_rows, index)->source_type == competition_top_row::separator;
    const widget cell = table.create_child(is_separator ? "city_competition_top_separator" : m_look.layout, rect);
    if (is_separator)
        fill_separator(cell, index);
    else if (m_look.fill)
        m_look.fill(cell, *element_at(m_rows, index), index == m_own_index);
    else
        fill_player(cell, index);
    return cell;
}

void city_top_rows::fill_separator(const widget& cell, int index) const
{
    const int first_left_out = element_at(m_rows, index)->player_position;
    // A separator at place 21 before a row at place 45 gives 21 and 44. The label's layout caption
    // is the format string.
    const competition_top_row* next = element_at(m_rows, index + 1);
    const widget label = cell.child("separator_label");
    label.set_caption(
        format_checked(label.caption(), {first_left_out, next ? next->player_position - 1 : first_left_out}));
    if (m_look.separator_spans_cell)
        label.set_width(cell.rect().width);
}

void city_top_rows::fill_player(const widget& cell, int index) const
{
    const competition_top_row& row = *element_at(m_rows, index);
    const bool is_own = index == m_own_index;
    // The player's own row takes the city name from the game instead of the fetched row.
    const std::string& city_name = is_own ? game().city_name : row.city_name;
    cell.child("slct_image").set_visible(is_own);
    cell.child("name_label")
        .set_caption(competition_utils::get_username_for_top(row.first_name, row.last_name, city_name));
    cell.child("position_label").set_caption(row.player_position > 0 ? to_text(row.player_position) : "???");
    cell.child("rating_label").set_caption(to_text(row.rating));
    // A difference of -3 shows the up arrow, 3 the down arrow, and 0 neither.
    cell.child("arrow_up_image").set_visible(row.player_position_diff < 0);
    cell.child("arrow_down_image").set_visible(row.player_position_diff > 0);
    // The id is copied into the action, which therefore does not depend on the row staying in the
    // list.
    cell.child("visit_button").set_visible(!is_own).set_action([id = row.player_id] { visit_player(id); });

    // Without a country, or a code for it, the flag widgets stay as the layout has them.
    if (row.country_name.empty())
        return;
    if (const std::string flag = m_controller->get_country_code(row.country_name); !flag.empty()) {
        cell.child("country_proxy_texture").set_texture_name(flag);
        cell.child("country_proxy_texture_frame").show();
    }
}

} // namespace city::competitions
