/*
 * Fills the archive list with one cell per competition and keeps each cell in either a running
 * state with a countdown or an ended state with its dates. on_init_dialog binds the list's
 * delegate, loads the content, takes the items and scrolls to the end; the list gets its cells
 * through fill_cell, which records them in m_cells by index. Once a second on_timer sends those
 * recorded cells through update_cell, which picks the state anew, so a competition that ends while
 * the window is open changes over by itself. The indices in m_cells point into m_items, so the two
 * must stay in step.
 */
#include "competitions/classic/competition_history.h"

#include "competitions/classic/classic_window_parts.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "support/containers.h"

namespace city::competitions {
namespace {

/// Later builds must be told to make the cells, so that they get the list's final width.
constexpr int last_self_filling_build = 2472;
constexpr auto running_label_tag = "cell_competition_status_lable";

/// A list that is too short gives its last name.
std::string month_name(int month)
{
    const std::string names = get_client_string("months_names");
    // A view into `names`, which therefore has to be a named local that outlives it.
    std::string_view rest = names;
    // Months count from 1: month 3 takes three lines and the last of them is the answer, while
    // month 0 takes none and gives an empty name.
    const std::vector<std::string> lines = take_lines(rest, month);
    return lines.empty() ? "" : lines.back();
}

// Writes a span as briefly as it can. From 12/2014 to 1/2015 both years appear on two lines, from
// 3/2015 to 4/2015 the shared year is written once below the months, and within 3/2015 there is
// one month and one year.
std::string dates_text(const competition_date& begin, const competition_date& end)
{
    const std::string first_month = month_name(begin.month);
    const std::string last_month = month_name(end.month);
    // The years are compared first, since 3/2014 to 3/2015 has equal months and would otherwise
    // shrink to a single month.
    if (begin.year != end.year)
        return fmt::format("{} {} -\n{} {}", first_month, begin.year, last_month, end.year);
    if (begin.month != end.month)
        return fmt::format("{} - {}\n{}", first_month, last_month, begin.year);
    return fmt::format("{} {}", first_month, end.year);
}

widget create_running_label(const widget& background)
{
    // A format string, so the JSON's own braces are doubled and the three single pairs take the
    // left edge, the width and the font size. A tablet gets 357, 145 and 20, any other device 236,
    // 98 and 14.
    constexpr std::string_view description = R"({{"type": "lumo_label", "tag": "competition_status",
        "rect": [{}, 2, {}, 54], "valign": "center", "text_halign": "center", "text_valign": "center",
        "color": [201, 104, 0, 255], "outline_type": "double", "outline_soft": true,
        "text_shadow": "true", "shadow_color": [255, 255, 255, 255], "text_line_spacing": "80%",
        "text_adjust_font_size": true, "font": {{"face": "Arial-BoldMT.otf", "size": {}}}}})";
    const auto [x, width, font_size] =
        framework().device().is_tablet ? std::array{362, 145, 20} : std::array{241, 98, 14};
    return framework()
        .json_ui_manager()
        .create_from_string(fmt::format(description, x - 5, width, font_size), running_label_tag, background)
        .set_caption(get_client_string("competition_archive_window:competition_conducted"));
}

// `remaining` is in seconds and not negative here. At exactly 0 the cell still counts as running,
// but its timer background is already hidden.
void show_running(const widget& cell, std::int64_t remaining)
{
    const widget background = cell.find_child("bg_cell_competition");
    background.set_image_name(ui_utils::get_device_texture_name("competition_history_item_yellow"));
    cell.find_child("timer_date_bg").set_visible(remaining > 0);
    cell.find_child("timer_date_label").set_time(static_cast<double>(remaining));
    cell.find_child("competition_calculation").hide();
    // The running state takes the place of the dates, so a cell without them shows neither.
    if (const widget status = cell.find_child("competition_status").hide();
        status && !cell.find_child(running_label_tag).show())
        create_running_label(background);
    cell.find_child("button_text").set_caption(get_client_string("competition_archive_window:go_to_competition"));
}

void show_ended(const widget& cell, const competition_history_item& item)
{
    cell.find_child("bg_cell_competition")
        .set_image_name(ui_utils::get_device_texture_name("competition_history_item_blue"));
    cell.find_child("timer_date_bg").hide();
    cell.find_child("competition_calculation").set_visible(!item.calculated());

    const std::string status = get_client_string("competition_archive_window:competition_was_conducted_mobile");
    const std::string dates = dates_text(item.start_begin_date(), item.start_end_date());
    // Every placeholder of the status text gets the same dates, whatever its index. The lambda
    // hands out the address of a local, which lives until the call is done.
    cell.find_child("competition_status").show().set_caption(fill_placeholders(status, [&](int) { return &dates; }));
    cell.find_child(running_label_tag).hide();
    cell.find_child("button_text").set_caption(get_client_string("competition_archive_window:go_to_top"));
}

void update_cell(const widget& cell, const competition_history_item& item)
{
    const std::int64_t remaining = item.get_time_remaining_sec();
    // A competition whose time is up but which is not calculated yet also goes to show_ended,
    // which then leaves the calculation notice visible.
    if (item.calculated() || remaining < 0)
        show_ended(cell, item);
    else
        show_running(cell, remaining);
}

} // namespace

void competition_history::on_init_dialog()
{
    bind_delegate("competitions_scroll_delegate",
        cells_from(
            "competition_history_cell", [this] { return count_of(m_items); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }));
    load_content("competition_history");
    // The delegate's lambdas read m_items through `this`, so they could be bound while it was
    // empty. It must be filled before scroll_to_latest, which works from the item count.
    m_items = competition_history_controller.get_competition_history();
    scroll_to_latest();
    child("competition_history_caption").set_caption(get_client_string("competitions_archive"));
}

void competition_history::on_post_init_dialog()
{
    child("back_button").set_action([this] {
        if (competition_history_controller.on_back_button_pressed())
            close();
    });
}

void competition_history::on_timer(millis tick)
{
    if (m_seconds.is_new_second(tick))
        update_time_related_widgets();
}

void competition_history::scroll_to_latest() const
{
    const list_widget list(child("competitions_scroll"));
    if (framework().application().build > last_self_filling_build)
        list.update_content();
    // Five cells of height 100 with spacing 10 make 550; in a list 300 high with a fade of 20 the
    // position is 270. Two cells make 220, which would give -60, so the maximum holds it at 0.
    const double content_height = (list.cell_height() + list.item_spacing()) * count_of(m_items);
    list.set_scroll_pos({0, std::max(0.0, content_height - list.rect().height + list.bottom_fade())});
}

void competition_history::fill_cell(int index, const widget& cell)
{
    const competition_history_item item = *element_at(m_items, index);
    // Recorded before the refresh below, which reaches this cell only through m_cells.
    m_cells[index] = cell;
    cell.find_child("competition_name").set_caption(get_client_string(item.event_name() + ":short_name"));
    cell.find_child("competition_icon").set_texture_name(ui_utils::get_device_texture_name(item.event_name()));
    update_time_related_widgets();
    // The action holds its own copy of the item, so it does not depend on m_items when the button
    // is pressed.
    cell.find_child("button").set_action([this, item] {
        close();
        item.on_action();
    });
}

void competition_history::update_time_related_widgets() const
{
    for (const auto& [index, cell] : m_cells)
        update_cell(cell, *element_at(m_items, index));
}

} // namespace city::competitions
