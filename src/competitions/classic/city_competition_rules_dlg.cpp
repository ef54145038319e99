/*
 * Fills a scrolling page that explains a competition: the rewards bar, the ways to earn points, an
 * intro and closing lines. The window checks its controller, binds a table of one cell, and builds
 * that cell in fill_page from the controller's texts and rewards. Later changes of the country
 * state go through show_points alone, which refreshes the bar and the score line on the page
 * already built. The score line's text is kept in m_score_line between those refreshes.
 */
#include "competitions/classic/city_competition_rules_dlg.h"

#include "competitions/classic/classic_window_parts.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions {
namespace {

/// Takes the population way out, and spreads the other three over the panel. A row that the panel lacks is passed over.
void disable_pick(const widget& panel)
{
    // The build and clear rows move by this much in opposite directions along y.
    constexpr double closing_in = 10;
    panel.find_child("widget_pick").hide();
    panel.find_child("widget_build").move_by({0, -closing_in});
    // Puts the middle of the tax row on the middle of the panel: with a panel 301 high and a row
    // 60 high, y is 150 - 30 = 120. Rounding both halves down keeps y a whole number.
    if (const widget tax = panel.find_child("widget_tax"))
        tax.set_position({tax.rect().x, std::floor(panel.rect().height / 2) - std::floor(tax.rect().height / 2)});
    panel.find_child("widget_clear").move_by({0, closing_in});
}

} // namespace

void city_competition_rules_dlg::on_init_dialog()
{
    // controller() dereferences this pointer unchecked, so nothing below may run without it.
    if (!competition_controller) {
        errlog("[city_competition_rules_dlg] no controller");
        close();
        return;
    }
    host().set_theme_flags(theme_flag_close | theme_flag_info).set_bevel_type(lumo_bevel_type_none);
    bind_action("on_goto_btn", [this] { on_goto_btn(); });
    // The whole page is one cell, so the table serves just to scroll it.
    bind_delegate("table_delegate",
        cells_from(
            "city_competition_rules_scrolling_area", [] { return 1; },
            [this](int, const widget& page) { fill_page(page); }));
    load_content("city_competition_rules_dlg");

    // Set ahead of the table update below, so that a bar filled from there on has the plain
    // format.
    m_progress.set_format_without_color();
    child("city_competition_rules_caption").set_caption(get_client_string("competition:title_help"));
    list_widget(child("rules_comp_main_bevel").child("table")).update_content().scroll_to_top();
}

void city_competition_rules_dlg::on_post_init_dialog()
{
    child("info_button").hide();
    child("back_btn").set_action([this] { close(); });
}

void city_competition_rules_dlg::notify_callback(const notification& event)
{
    // The points and the gifts taken are the country's: a gift taken on the bar, or given back, shows at once.
    if (!event.is(events::country_state_changed))
        return;
    // The table may have no cell at this moment; the points are then left for fill_page, which
    // ends by showing them.
    if (const widget page = list_widget(child("rules_comp_main_bevel").child("table")).cell(0))
        show_points(page);
}

void city_competition_rules_dlg::fill_page(const widget& page)
{
    // The bar's widgets must exist before fill_bottom_lines, whose last step updates them through
    // show_points.
    m_progress.create_progress_elements(progress_bar(page), controller().get_score_rewards());
    fill_ways(page);
    fill_intro(page.child("slice_image_intro"));
    fill_bottom_lines(page);
}

void city_competition_rules_dlg::fill_ways(const widget& page) const
{
    const widget panel = page.child("slice_image_work_panel");
    panel.find_child("city_competitions_rules_build").set_caption(help_text(":help_upgrades"));
    panel.find_child("city_competitions_rules_tax").set_caption(help_text(":help_taxes"));
    panel.find_child("city_competitions_rules_pick").set_caption(help_text(":help_population"));
    panel.find_child("city_competitions_rules_clear").set_caption(help_text(":help_contracts"));

    // Makes the action for a way that leads out of the competition: the competition's windows are
    // closed first, then the controller goes to the destination. The build way is bound apart,
    // because on_build_btn leaves the other windows open.
    const auto leave_for = [this](auto destination) {
        return [this, destination] {
            on_goto_btn();
            (controller().*destination)();
        };
    };
    panel.find_child("button_build").set_action([this] { on_build_btn(); });
    panel.find_child("button_tax").set_action(leave_for(&city_competition_controller::goto_tax));
    panel.find_child("button_pick").set_action(leave_for(&city_competition_controller::goto_pick));
    panel.find_child("button_clear").set_action(leave_for(&city_competition_controller::goto_clear));
    page.child("slice_image_where_descr").find_child("button_open_extra").set_action([this] { on_build_btn(); });

    // Comes last, since it only hides and moves rows whose captions and actions are already set.
    if (!framework().application().is_international)
        disable_pick(panel);
}

/// The last line stands apart.
void city_competition_rules_dlg::fill_intro(const widget& panel) const
{
    const std::string text = help_text(":help_top");
    // With "a\nb\nc" the first label gets "a\nb" and the second gets "c". Without a break the
    // first label keeps its layout text and the second is emptied.
    const std::size_t last_break = text.rfind('\n');
    const bool has_break = last_break != std::string::npos;
    if (has_break)
        panel.find_child("city_competitions_rules_intro12").set_caption(text.substr(0, last_break));
    panel.find_child("city_competitions_rules_intro3").set_caption(has_break ? text.substr(last_break + 1) : "");
}

/// Labels that the text has no line for keep what the layout says.
void city_competition_rules_dlg::fill_bottom_lines(const widget& page)
{
    constexpr std::array labels = {"city_competitions_rules_where", "city_competitions_rules_about_top",
        "city_competitions_rules_about_players", "city_competitions_rules_time"};
    const std::string text = help_text(":help_bottom");
    // A view into text, which must therefore outlive it; what is kept in m_score_line is a copy.
    std::string_view rest = text;
    std::vector<std::string> lines = take_lines(rest, count_of(labels));
    // All four labels have a line only when the text has at least four line breaks:
    // "a\nb\nc\nd\ne" gives the lines a to d and leaves e as the score line. With "a\nb\nc\nd"
    // just three lines are taken, so no dates are filled in and no score line is set.
    if (lines.size() == labels.size()) {
        lines.back() =
            fill_placeholders_in_order(lines.back(), {controller().get_date_begin(), controller().get_date_expired()});
        m_score_line = std::string(rest);
    }
    // take_lines returns no more lines than there are labels, so the index stays within labels.
    for (std::size_t index = 0; index < lines.size(); ++index)
        page.find_child(labels[index]).set_caption(lines[index]);
    show_points(page);
}

void city_competition_rules_dlg::show_points(const widget& page) const
{
    const amount points = controller().player_points();
    m_progress.update_content_progress(progress_bar(page), points, controller().get_score_rewards());
    // The stored line keeps its placeholder and is filled into a new string, so it can be used
    // again at the next change of points.
    if (m_score_line)
        page.find_child("city_competitions_rules_score")
            .set_caption(fill_placeholders_in_order(*m_score_line, {to_text(points)}));
}

widget city_competition_rules_dlg::progress_bar(const widget& page)
{
    return page.child("slice_image_progress_panel").child("progress_group");
}

std::string city_competition_rules_dlg::help_text(std::string_view key_ending) const
{
    // The competition's description key is the first part of the text key: "abc" with ":help_top"
    // looks up "abc:help_top".
    return get_client_string(controller().get_competition_descr() + std::string(key_ending));
}

/// The competition's other windows stay open under the screen that this leads to.
void city_competition_rules_dlg::on_build_btn() const
{
    close();
    controller().show_extra();
}

void city_competition_rules_dlg::on_goto_btn() const
{
    controller().close_all_competition_dialogs();
    close();
}

} // namespace city::competitions
