/*
 * Draws the ladder of clan levels as a row of cells and moves it to the level the clan stands on.
 * init_levels_tab gives the list its delegate; update_neighborhood_level_spinboard then rebuilds
 * the cells through fill_cell and either restores the old scroll position or leaves the choice to
 * scroll_levels_spinboard. Cells count from 0 while the manager's experience thresholds are asked
 * by level from 1, so cell 0 stands for level 1. Clan, levels and thresholds are read afresh from
 * the owner; the page keeps no copy.
 */
#include "neighborhood/dialogs/neighborhood_levels_page.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/dialogs/ui_neighborhood.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood::dialogs {
namespace {

constexpr std::string_view cell_layout = "ui_neighborhood_level_cell";
// Stands in for a name when the level record is missing or its text is empty.
constexpr std::string_view unnamed_level = "Rarider Ovezu";
constexpr rgba locked_name_color = rgba::from_bytes(67, 68, 67, 0.4 * 255);
constexpr rgba locked_exp_color = rgba::from_bytes(122, 120, 120);
constexpr rgba white = rgba::from_shares(1, 1, 1);
constexpr double locked_mask_alpha = 0.7;
constexpr double locked_bg_alpha = 0.5;

/// The name before the first ".": the file's extension goes.
std::string cut_extension(std::string_view file)
{
    // Without a dot, find gives npos and the whole name is kept; "a.b.png" becomes "a".
    return std::string(file.substr(0, file.find('.')));
}

std::string level_name(const neighborhood_level* level)
{
    const std::string name = level ? get_client_string(level->description_key) : std::string();
    return name.empty() ? std::string(unnamed_level) : name;
}

} // namespace

widget neighborhood_levels_page::spinboard() const
{
    const ui_neighborhood::page* shown = m_owner.find_page(ui_neighborhood::page_kind::levels);
    return shown ? shown->content.find_child("neighborhood_level_spinboard") : widget();
}

double neighborhood_levels_page::clan_exp() const
{
    const auto& clan = m_owner.clan_page().active_neighborhood();
    return clan ? static_cast<double>(clan->exp) : 0;
}

void neighborhood_levels_page::init_levels_tab()
{
    const list_widget ladder(spinboard());
    ladder.set_delegate({.get_cell_count = [this] { return m_owner.manager().get_neighborhood_levels_count(); },
        .create_cell = [this](const widget& list, int index, const rectangle& rect) -> widget {
            // Once end_dialog has cleared the validity flag, a late request for a cell gets an
            // empty widget and the manager is left alone.
            if (!m_owner.is_valid())
                return {};
            const widget cell = list.create_child(cell_layout, rect);
            cell.set_tag(fmt::format("neighborhood_levels_cell_{}", index));
            fill_cell(index, cell);
            return cell;
        }});
}

void neighborhood_levels_page::update_neighborhood_level_spinboard(bool keeps_scroll)
{
    if (!m_owner.is_version_2())
        return;
    const list_widget ladder(spinboard());
    if (!ladder)
        return;
    // Read before update_content, since rebuilding the cells may move the list.
    const vector2 scroll = ladder.scroll_pos();
    ladder.update_content();
    if (keeps_scroll)
        ladder.set_scroll_pos_validate(scroll, false);
    else
        scroll_levels_spinboard();
}

// A cell's bar runs from the midpoint below its threshold to the midpoint above it, so
// neighbouring cells meet halfway between two levels. With thresholds 100, 300 and 700, cell 1 has
// midpoints 200 and 500: a clan with 250 fills half the left part, (250 - 200) / (300 - 200), and
// one with 400 fills half the right part, (400 - 300) / (500 - 300).
void neighborhood_levels_page::fill_cell(int index, const widget& cell) const
{
    const neighborhood_manager& manager = m_owner.manager();
    const auto* levels = manager.get_neighborhood_levels();
    if (!levels)
        return;
    const int count = manager.get_neighborhood_levels_count();
    // The previous level, the cell's own and the next. The outer two lie past the ladder at its
    // ends, so left_middle is used only when the cell is not the first and right_middle only when
    // it is not the last.
    const double prev_exp = static_cast<double>(manager.get_neighborhood_exp_by_level(index));
    const double exp = static_cast<double>(manager.get_neighborhood_exp_by_level(index + 1));
    const double next_exp = static_cast<double>(manager.get_neighborhood_exp_by_level(index + 2));
    const double left_middle = std::floor((exp + prev_exp) / 2);
    const double right_middle = std::floor((exp + next_exp) / 2);
    const double clan = clan_exp();
    const neighborhood_level* level = element_at(*levels, index);
    const bool is_first = index == 0;
    const bool is_last = index == count - 1;

    cell.child("neighborhood_name_label").set_caption(level_name(level));
    cell.child("neighborhood_exp_label")
        .set_caption(replace_fields(
            "{tb_icon} {value}", {{"value", framework().formats().format_digit_grouping(static_cast<amount>(exp))}}));
    cell.child("neighborhood_level_label").set_caption(to_text(index + 1));

    const widget progress = cell.child("progress_label");
    // The clan's figure stands in the cell it is working towards: with thresholds 300 and 700, a
    // clan with 400 shows it in the cell of 700.
    if (!is_first && prev_exp <= clan && clan < exp)
        progress.show().set_caption(framework().formats().format_digit_grouping(static_cast<amount>(clan)));

    const widget left_bg = cell.child("progress_bg_left");
    const widget left_fill = cell.child("progress_bg_fill_left");
    const widget right_bg = cell.child("progress_bg_right");
    const widget right_fill = cell.child("progress_bg_fill_right");
    // The first level counts as reached whatever the experience, so it is not greyed.
    const bool reached = is_first || clan >= exp;
    if (is_first) {
        left_bg.set_source_type(image_source_type::fully);
        left_fill.set_source_type(image_source_type::fully)
            .set_texture_name(ui_utils::get_device_texture_name("info_progress_fortune_wheel_2_left"));
    } else if (!reached) {
        cell.child("neighborhood_name_label").set_color(locked_name_color).set_shadow({});
        cell.child("neighborhood_exp_label").set_color(locked_exp_color);
        cell.child("shevron_image").set_texture_name(ui_utils::get_device_texture_name("shevron_grey"));
        cell.child("shield_bg_image").set_texture_name(ui_utils::get_device_texture_name("shield_bg_grey"));
        cell.child("rank_progress").set_texture_name(ui_utils::get_device_texture_name("progress_icon"));
        cell.child("bg_style").set_color(white);
        cell.child("item_mask").set_color(white).set_alpha(locked_mask_alpha);
        cell.child("item_bg").set_color(white).set_alpha(locked_bg_alpha);
        right_fill.hide();
        // Here clan < exp, so clan >= left_middle also makes the divisor positive.
        if (clan >= left_middle)
            left_fill.set_width(left_bg.rect().width * (clan - left_middle) / (exp - left_middle));
        else
            left_fill.hide();
    }

    // Past the right midpoint a reached cell keeps the layout's fill width. The upper bound also
    // rules out a zero divisor when two thresholds are equal.
    if (!is_last && exp <= clan && clan < right_middle)
        right_fill.set_width(right_bg.rect().width * (clan - exp) / (right_middle - exp));
    else if ((is_first || is_last) && clan == exp)
        right_fill.hide();

    const std::string image = level ? cut_extension(level->level_icon) : std::string();
    cell.child("zone_image")
        .set_texture_name(ui_utils::get_texture_name(reached ? image : "lock_" + image))
        .set_ready_progress_as_indicator();
    // The index is captured, not the level pointer, so a press looks the level up again in the
    // list as it then stands.
    cell.child("info_btn").set_action([this, index] { show_level_info(index); });
}

void neighborhood_levels_page::show_level_info(int index) const
{
    const auto* levels = m_owner.manager().get_neighborhood_levels();
    const neighborhood_level* level = levels ? element_at(*levels, index) : nullptr;
    const window info = create_dialog(ui_neighborhood_level,
        ui_neighborhood_level_params{.m_description = level_name(level),
            .m_image_name = ui_utils::get_texture_name(level ? cut_extension(level->level_info_icon) : "")});
    if (!info)
        return errlog("[ui_neighborhood] failed to create ui_neighborhood_level dialog");
    info.do_modal();
}

// Finds the level the clan has reached and centres its cell. With thresholds 100, 300 and 700, a
// clan with 400 matches at level 3, since 300 <= 400 < 700, and active becomes 3 - 2 = 1, the cell
// of level 2.
void neighborhood_levels_page::scroll_levels_spinboard() const
{
    const list_widget ladder(spinboard());
    if (!ladder)
        return;
    double cell_width = 0;
    if (const widget first = ladder.cell(0)) {
        cell_width = first.rect().width;
    } else {
        // With no cells yet, one is built to measure its width and removed again.
        const widget probe = ladder.create_child(cell_layout);
        cell_width = probe.rect().width;
        ladder.remove_childs();
    }

    const neighborhood_manager& manager = m_owner.manager();
    const int count = manager.get_neighborhood_levels_count();
    const double clan = clan_exp();
    const auto threshold = [&manager](
                               int level) { return static_cast<double>(manager.get_neighborhood_exp_by_level(level)); };
    int active = 0;
    bool matched = false;
    for (int level = 2; level <= count && !matched; ++level)
        if (threshold(level - 1) <= clan && clan < threshold(level)) {
            active = level - 2;
            matched = true;
        }
    // The loop's ranges end below the top threshold, so a clan at or past it is placed here; one
    // below the first threshold stays on cell 0.
    if (!matched && count > 0 && clan >= threshold(count))
        active = count - 1;

    double scroll = 0;
    if (active > 0) {
        scroll = active * ladder.cell_width();
        // Half the free width is taken off to centre the cell: a list 1000 wide with cells of 200
        // and active 3 scrolls to 600 - 400 = 200. The last cell keeps its full offset.
        if (active != count - 1)
            scroll -= ui_utils::round((ladder.rect().width - cell_width) / 2);
    }
    ladder.set_active_page(active);
    ladder.set_scroll_pos({scroll, ladder.scroll_pos().y});
}

} // namespace city::neighborhood::dialogs
