/*
 * Draws the chest's levels as a scrolling row, with a progress bar running through the cells. A
 * redraw goes in a fixed order: remember the scroll, read levels and points from the manager, find
 * the level reached, then have the list build its cells from those members. The page holds on to
 * one chest number, so that a redraw after a refused command finds the same chest again;
 * update_page moves it to the active chest, while follow_records leaves it alone.
 */
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_page_main.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/object_info_msgbox_params.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_dlg.h"
#include "support/text.h"
#include "ui_common/boxes/object_info_box.h"
#include "ui_common/reward_info.h"

namespace city::chest_bank {
namespace {

constexpr std::string_view log_prefix = "[ui_clans_chest_page_main] ";
constexpr std::string_view left_fill_image = "info_progress_fortune_wheel_2_left";
constexpr std::string_view right_fill_image = "info_progress_fortune_wheel_2_right";

std::string device_image(std::string_view name)
{
    return ui_utils::get_device_texture_name(name);
}

std::string grouped(double number)
{
    return framework().formats().format_digit_grouping_decimal(number);
}

/// The slot of reward n among several: with exactly three, the third takes the place of the third and fourth.
std::string reward_slot(std::size_t count, std::size_t n)
{
    return fmt::format("small_reward_widget_{}", count == 3 && n == 2 ? std::string("23") : to_text(n));
}

} // namespace

widget ui_chest_bank_page_main::init(std::string_view tag)
{
    // Closing here is what the window's is_alive check after init looks for.
    if (!chest_bank_utils::get_chest_bank_manager()) {
        errlog("{}error: invalid clans chest manager", log_prefix);
        dialog().close();
        return {};
    }
    m_page = create_page_widget("ui_chest_bank_page_main", tag);
    m_spinboard = list_widget(m_page.child("rewards_spinboard"));
    // The delegate goes in before update_page, whose redraw already asks the list for its cells.
    m_spinboard.set_delegate(create_spinboard_delegate());
    update_page();
    return m_page;
}

// Reads the chest held in m_chest_number and falls back to the active one when that has no levels.
// The fallback changes m_drawn_chest but not m_chest_number, so if the held chest comes back, the
// next call draws it again.
void ui_chest_bank_page_main::update_data()
{
    chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    if (!manager) {
        m_levels.clear();
        m_total_points = 0;
        return;
    }
    // The chest drawn first is drawn again while it is held, though it has ended since: it only goes with its take.
    m_levels = manager->get_rewards(m_chest_number);
    if (!m_levels.empty()) {
        m_drawn_chest = m_chest_number;
        m_total_points = manager->get_total_points(m_chest_number);
        return;
    }
    m_drawn_chest = manager->get_active_chest_number();
    m_levels = manager->get_rewards();
    m_total_points = manager->get_total_points();
}

void ui_chest_bank_page_main::update_page()
{
    const chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    m_chest_number = manager ? manager->get_active_chest_number() : std::string();
    redraw();
    if (m_spinboard)
        scroll_to_active_cell();
}

// Unlike update_page, it neither moves to the active chest nor scrolls to the level reached.
void ui_chest_bank_page_main::follow_records()
{
    redraw();
}

void ui_chest_bank_page_main::redraw()
{
    // Must come before update_data, which replaces m_drawn_chest. An empty row is skipped so that
    // the position remembered from the last filled one is not overwritten while the chest is away.
    if (m_spinboard && !m_levels.empty()) {
        m_scroll = m_spinboard.scroll_pos();
        m_scroll_chest = m_drawn_chest;
    }
    update_data();
    if (!m_spinboard)
        return;
    // The cells read m_active_cell_index as they are built, so it has to be right before
    // update_content.
    update_active_cell_index();
    m_spinboard.update_content();
    // Another chest's levels take the place only while a command that may bring the first back is unanswered.
    if (!m_levels.empty() && (m_drawn_chest == m_scroll_chest || framework().cmd_processor().is_keeping_changes()))
        m_spinboard.set_scroll_pos_validate(m_scroll, false);
}

// The index is the number of the highest level reached, counted from 1, with 0 for none; it relies
// on levels in rising order of points. With levels at 100, 300 and 600 and a total of 350 it is 2,
// and a total of exactly 300 gives 2 as well.
void ui_chest_bank_page_main::update_active_cell_index()
{
    m_active_cell_index = 0;
    for (std::size_t level = 0; level < m_levels.size(); ++level)
        if (m_levels[level].exp <= m_total_points)
            m_active_cell_index = static_cast<int>(level) + 1;
}

// Puts the middle of the reached cell in the middle of the row. With cells 200 wide in a row of
// 800, four are visible, and level 3 gives (3 - 2) * 200 - 100 = 100: the cell spans 400 to 600,
// so its middle lands at 400. With no level reached the scroll stays as redraw left it.
void ui_chest_bank_page_main::scroll_to_active_cell() const
{
    if (m_active_cell_index <= 0)
        return;
    const double cell = m_spinboard.cell_width();
    if (cell <= 0)
        return;
    const double visible = m_spinboard.rect().width / cell;
    const double offset = (m_active_cell_index - visible / 2) * cell - cell / 2;
    m_spinboard.set_scroll_pos({offset, 0});
}

list_delegate ui_chest_bank_page_main::create_spinboard_delegate()
{
    return {.get_cell_count = [this] { return static_cast<int>(m_levels.size()); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); }};
}

widget ui_chest_bank_page_main::create_cell(const widget& list, int index, const rectangle& rect)
{
    const widget cell = list.create_child("ui_chest_bank_page_main_cell", rect);
    if (index < 0 || index >= static_cast<int>(m_levels.size())) {
        warnlog("{}can't get chest rewards info by idx {}", log_prefix, index);
        return cell;
    }
    const chest_level_entry& entry = m_levels[static_cast<std::size_t>(index)];
    // On failure the cell is returned part filled, and m_title, which fill_rewards sets only on
    // success, is not read.
    if (!fill_rewards(cell, index, entry))
        return cell;
    const int level = index + 1;
    // The ends come first: they set widths and image modes that fill_state then shows or scales.
    fill_progress_ends(cell, level, entry.exp);
    fill_state(cell, level, entry.exp);
    cell.child("chest_image")
        .set_texture_name(ui_utils::get_texture_name(fmt::format("clans_chest_small_icon_{}", level)));
    cell.child("reward_name").set_caption(m_title);
    return cell;
}

// Fills the reward pictures and counts and leaves the caption in m_title for create_cell. A single
// reward uses the cell's own widgets and gets an info button; several each load a small layout
// into a numbered slot. False means that a slot is absent from the layout.
bool ui_chest_bank_page_main::fill_rewards(const widget& cell, int index, const chest_level_entry& level)
{
    const object_info_provider& factory = framework().object_factory();
    const std::size_t count = level.rewards.size();
    std::string title;
    bool only_materials = true;
    for (std::size_t n = 0; n < count; ++n) {
        const chest_reward& reward = level.rewards[n];
        // The number n still advances past an empty reward, so its slot stays unfilled and the
        // later rewards keep theirs.
        if (reward.empty())
            continue;
        // Only the first type of a reward is drawn; further ones in the same reward are not shown.
        const auto& [type_name, quantity] = *reward.begin();
        const object_info* info = factory.get_object_info_by_type_name(type_name);
        if (!info)
            info = factory.get_surrogate_object_info_by_type_name(type_name);
        if (!info)
            warnlog("{}can't find object info for type {}", log_prefix, type_name);
        if (info && title.empty())
            title = info->description;
        if (info && info->shop_department != "neighborhood_materials")
            only_materials = false;

        widget image;
        widget label;
        if (count > 1) {
            const widget slot = cell.find_child(reward_slot(count, n));
            if (!slot)
                return false;
            // The place is read before loading and restored after, so the slot stays where the
            // cell's layout put it.
            const rectangle place = slot.rect();
            slot.load_content("ui_chest_bank_page_main_reward_cell");
            slot.set_rect(place);
            image = slot.child("reward_image");
            label = slot.child("reward_count");
        } else {
            image = cell.child("reward_image");
            label = cell.child("reward_count");
            cell.child("info_button").set_visible(need_show_info_button(info)).set_action([info] {
                show_object_info_dialog(info);
            });
        }
        if (image && info)
            set_texture(image, *info, fmt::format("{}_{}", index, n));
        label.set_caption("x" + framework().formats().format_digit_grouping(quantity));
    }
    // One item's description would not fit a mixed set, so several rewards get a common caption if
    // all those found are materials, and none otherwise.
    if (count > 1)
        title = only_materials ? tr("*CityClansMaterialsCaption", "State materials") : "";
    m_title = title;
    return true;
}

// Handles the two outer ends of the bar, which have no neighbouring level. On the left, the first
// cell's half covers everything from 0 to its own points; on the right, the last cell's bar is
// stretched to the edge of cell_top and filled once its points are reached.
void ui_chest_bank_page_main::fill_progress_ends(const widget& cell, int level, double points) const
{
    const rectangle top = cell.child("cell_top").rect();
    if (level == 1) {
        const widget left = cell.child("progress_bg_left");
        left.set_position({top.x, left.rect().y}).set_source_type(image_source_type::fully);
        const widget fill = cell.child("progress_bg_fill_left");
        fill.set_source_type(image_source_type::fully);
        // The end is doubled because fill_part_progress spreads a range over two halves and this
        // stretch has only one. With the first level at 100 and a total of 40, the range is 0 to
        // 200, its first half is 100, and the fill gets 0.4 of its width.
        if (m_active_cell_index == 0)
            fill_part_progress(fill, 0, 2 * points, false, true);
        else
            fill.set_image_name(device_image(left_fill_image));
    }
    // A row of one level counts as the left end only, so its right side is left alone.
    if (level == static_cast<int>(m_levels.size()) && level != 1) {
        const widget right = cell.child("progress_bg_right");
        const double width = top.x + top.width - right.rect().x;
        right.set_width(width).set_source_type(image_source_type::fully);
        if (m_total_points >= points)
            cell.child("progress_bg_fill_right")
                .set_width(width)
                .set_image_name(device_image(right_fill_image))
                .show()
                .set_source_type(image_source_type::fully);
    }
}

// Colours the cell as passed, reached or still ahead, and fills its part of the bar. The stretch
// between two levels is split in the middle: its first half is the right side of the lower level's
// cell, its second half the left side of the next one. The last cell's right side is left to
// fill_progress_ends.
void ui_chest_bank_page_main::fill_state(const widget& cell, int level, double points) const
{
    const int active = m_active_cell_index;
    const widget left_fill = cell.child("progress_bg_fill_left");
    const widget right_fill = cell.child("progress_bg_fill_right");
    const widget chevron = cell.child("cell_top");
    std::string_view points_label;
    if (level < active) {
        chevron.set_image_name(device_image("state_shewron_grey"));
        left_fill.show();
        right_fill.show();
        cell.child("rank_progress_active").show();
        points_label = "expirience";
    } else if (level == active) {
        chevron.set_image_name(device_image("state_shewron_green"));
        left_fill.show();
        cell.child("rank_progress_active").show();
        if (level < static_cast<int>(m_levels.size())) {
            // The level is counted from 1, so used as an index it gives the next level; the check
            // above keeps it inside the list.
            const double next = m_levels[static_cast<std::size_t>(level)].exp;
            // Between levels at 100 and 300, a total of 250 is past the middle, so this half is
            // full and the next cell draws the rest. A total of 150 fills half of it, and exactly
            // 200 fills it whole through the other branch.
            if (m_total_points - points > (next - points) / 2) {
                right_fill.show();
            } else {
                fill_part_progress(right_fill, points, next, false);
                right_fill.set_source_type(image_source_type::fully);
            }
        }
        points_label = "expirience_active";
    } else {
        chevron.set_image_name(device_image("state_shewron_blue"));
        // Only the cell right after the reached one carries the total and the second half of the
        // stretch. The test for active above 0 also guards the index active - 1; before the first
        // level, fill_progress_ends draws the bar.
        if (level == active + 1 && active > 0) {
            cell.child("progress_label").set_caption(grouped(m_total_points));
            const double previous = m_levels[static_cast<std::size_t>(active - 1)].exp;
            if (m_total_points - previous > (points - previous) / 2)
                fill_part_progress(left_fill, previous, points, true);
        }
        points_label = "expirience_inactive";
    }
    if (level == 1 && active == 0)
        cell.child("progress_label_left_half").set_caption(to_text(m_total_points));
    cell.child(points_label).set_caption(grouped(points));
}

// Scales the fill to the share of one half of the range that the total covers: the first half, or
// the second when is_next_cell is set. For 100 to 300 and a total of 250, the second half starts
// at 200 and gives 50 / 100. It multiplies the present width, so it may run only once on a widget.
// An empty or reversed range keeps the width, which also avoids dividing by zero.
void ui_chest_bank_page_main::fill_part_progress(
    const widget& fill, double begin, double end, bool is_next_cell, bool need_left_progress_image) const
{
    fill.show();
    const double gap = end - begin;
    const double start = is_next_cell ? begin + gap / 2 : begin;
    if (gap > 0)
        fill.set_width(fill.rect().width * (m_total_points - start) / (gap / 2));
    fill.set_image_name(device_image(need_left_progress_image ? left_fill_image : right_fill_image));
}

// A type without info gives false, so its button is hidden.
bool ui_chest_bank_page_main::need_show_info_button(const object_info* info)
{
    return info && !info->is_material && !info->is_pseudo && info->shop_department != "act_of_expanding" &&
        info->shop_department != "buildmaterials_certificate";
}

// When no usable image name comes out, the picture from the layout stays and the error is logged;
// the tag is set either way, as reward_image_2_1 for the second reward of the third cell.
void ui_chest_bank_page_main::set_texture(const widget& image, const object_info& info, std::string_view suffix)
{
    const std::string name = generate_texture_name_by_info(
        info, [](const std::string& message) { vrblog("chest_bank", "{}{}", log_prefix, message); });
    if (is_image_name(name))
        image.set_image_name(name);
    else
        errlog("{}invalid icon name for {}", log_prefix, info.type_name);
    image.set_tag(fmt::format("reward_image_{}", suffix));
}

void ui_chest_bank_page_main::show_object_info_dialog(const object_info* info)
{
    if (info)
        show_dialog(clans_competitions_object_info_msgbox, object_info_msgbox_params{.m_object_info = info});
}

// With m_spinboard emptied, a later update_page or follow_records still reads the records but
// touches no widgets. The chest numbers and the scroll are dropped together, so that no old
// position is restored for another chest.
void ui_chest_bank_page_main::end_page()
{
    m_page = {};
    m_spinboard = {};
    m_active_cell_index = 0;
    m_levels.clear();
    m_total_points = 0;
    m_chest_number.clear();
    m_drawn_chest.clear();
    m_scroll = {};
    m_scroll_chest.clear();
}

} // namespace city::chest_bank
