/*
 * Builds the rows of a league competition table for a list widget, working from the flat row list
 * that the page holds. The delegate supplies the row count, the row heights and the cells; a cell
 * is made from one shared layout that has an element for every row kind, and the row's kind
 * decides which element is filled in. Coloured frames span several rows, so the pieces are chosen
 * by looking at neighbouring rows or by searching the whole list. Row heights are measured once
 * and kept, while rows, rewards and clan records are read from the page whenever a cell is filled.
 * A tap on a clan row asks the neighborhood manager for that clan, then refills the cell and opens
 * its dialog.
 */
#include "clans_competitions/dialogs/league_table_cells.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/dialogs/league_table_page.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/object_info_msgbox_params.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/services/emblem_service.h"
#include "support/text.h"
#include "ui_common/boxes/object_info_box.h"
#include "ui_common/reward_info.h"

namespace city::clans_competitions {
namespace {

using enum league_row_kind;
using move = next_league_competition;

constexpr std::string_view emblem_tag = "neighborhood_emblem_widget";
constexpr std::string_view premium_currency = "gold";
constexpr std::string_view no_reward_frame = "ui_clans_competitions_greed_dno_league";
constexpr std::string_view seven_league_frame = "ui_clans_competitions_greed_7_league";
constexpr std::string_view white_line = "ui_clans_competitions_greed_devider_white";
constexpr std::string_view blue_line = "ui_clans_competitions_greed_devider_blue";
constexpr std::string_view gray_line = "ui_clans_competitions_greed_devider_gray";
/// The text colour of the points on the blue row of a clan that moves on, and on the reward threshold line.
constexpr rgba dark_text = rgba::from_bytes(40, 56, 92);

/// How a block of the table is drawn: a reward group by its index, or the clans in no group.
struct block_style {
    lumo_substrate_color_type substrate;
    // Multiplies the colour of the header's substrate; the frame around the rows is a separate
    // image.
    rgba border_color;
    // Image for the piece of frame that a row draws around itself; rows of one block use the same
    // image so that the pieces join.
    std::string_view frame;
    std::string_view tail;
};

constexpr block_style gold_block{lumo_substrate_color_type::gold, rgba::from_bytes(255, 204, 72),
    "ui_clans_competitions_greed_gold_league", "ui_clans_competitions_tail_gold"};
constexpr block_style silver_block{lumo_substrate_color_type::silver, rgba::from_bytes(196, 206, 220),
    "ui_clans_competitions_greed_silver_league", "ui_clans_competitions_tail_silver"};
constexpr block_style bronze_block{lumo_substrate_color_type::bronze, rgba::from_bytes(205, 132, 72),
    "ui_clans_competitions_greed_bronze_league", "ui_clans_competitions_tail_bronze"};
constexpr block_style seven_league_block{lumo_substrate_color_type::pink_seven_league, rgba::from_bytes(232, 120, 176),
    seven_league_frame, "ui_clans_competitions_tail_7_league"};
constexpr block_style no_reward_block{lumo_substrate_color_type::blue_without_reward, rgba::from_bytes(92, 152, 224),
    no_reward_frame, "ui_clans_competitions_tail_without_reward"};

// Groups 1 to 3 have their own style and any other number, such as 4 or 9, falls to the seven
// league style. No group at all means the block without reward. The result refers to a constant of
// this file, so callers may keep the reference.
const block_style& style_of(std::optional<int> group)
{
    if (!group)
        return no_reward_block;
    switch (*group) {
    case 1: return gold_block;
    case 2: return silver_block;
    case 3: return bronze_block;
    default: return seven_league_block;
    }
}

std::string texture(std::string_view name)
{
    return ui_utils::get_texture_name(std::string(name));
}

std::string grouped(double number)
{
    return framework().formats().format_digit_grouping_decimal(number);
}

// The kinds whose heights get_cells_cy measures. A kind missing here gets height 0 in the list,
// unless it shares its element with a listed kind, as current_league and next_league do.
constexpr std::array<league_row_kind, 10> all_kinds = {position, user_info, separate_line, no_reward, prev_league,
    current_league, next_league, extra_rewards, min_points_for_place_reward, separate_state_position_line};

void show_object_info_dialog(const object_info* info)
{
    if (info)
        show_dialog(clans_competitions_object_info_msgbox, object_info_msgbox_params{.m_object_info = info});
}

const object_info* info_of(std::string_view name)
{
    return find_reward_info(name);
}

// Changes the image and the height but keeps the border's position and width. It returns the same
// border so that a caller can go on to choose which half of the image is drawn.
widget set_frame(const widget& border, std::string_view frame, double height)
{
    rectangle rect = border.rect();
    rect.height = height;
    border.show().set_image_name(texture(frame)).set_rect(rect);
    return border;
}

} // namespace

// Gives the tag of the layout element for a row kind. The tag is also the key of the measured
// heights, so two kinds with one tag, next_league and current_league, have one height too.
std::string_view element_of(league_row_kind kind)
{
    switch (kind) {
    case position: return "position_line";
    case next_league:
    case current_league: return "next_league_line";
    case prev_league: return "prev_league_line";
    case min_points_for_place_reward: return "min_points_for_place_reward_line";
    case extra_rewards: return "extra_reward_line";
    case no_reward: return "without_reward_line";
    case separate_line: return "separate_line";
    case user_info: return "user_info";
    case separate_state_position_line: return "separate_state_position_line";
    }
    return "separate_line";
}

// The callbacks hold a plain pointer to this object, so it must outlive the list that uses the
// delegate.
list_delegate league_table_cells::create_neighborhoods_table_delegate()
{
    return {
        .get_cell_count = [this] { return get_cell_count(); },
        .create_cell = [this](const widget& table, int idx,
                           const rectangle& rect) { return create_cell(table, idx, rect); },
        .get_cells_cy = [this] { return get_cells_cy(); },
    };
}

int league_table_cells::get_cell_count() const
{
    return m_page.has_rows() ? static_cast<int>(m_page.table_data().all_top_list.size()) : 0;
}

// Returns one height per row, in row order, so the result has as many entries as get_cell_count
// reports; both give nothing while the page has no rows. The first call with rows also fills the
// height cache that height_of reads.
std::vector<double> league_table_cells::get_cells_cy()
{
    std::vector<double> heights;
    if (!m_page.has_rows())
        return heights;
    // A probe cell is built for every request; the heights are measured on the first one only.
    const widget probe = m_page.get_page().create_child(cell_layout, rectangle{0, 0, 0, 0});
    if (m_widget_height.empty())
        for (const league_row_kind kind : all_kinds)
            m_widget_height[std::string(element_of(kind))] = get_widget_height(probe, element_of(kind));
    // The probe exists just to be measured and has to go, or it would stay on the page as an extra
    // child.
    probe.destroy();
    for (const league_row& row : m_page.table_data().all_top_list)
        heights.push_back(height_of(row.type_line));
    return heights;
}

double league_table_cells::get_widget_height(const widget& cell, std::string_view tag)
{
    return cell.find_child(tag).rect().height;
}

// Gives 0 for a kind that has not been measured, which includes every kind before the first
// get_cells_cy call with rows.
double league_table_cells::height_of(league_row_kind kind) const
{
    const auto found = m_widget_height.find(element_of(kind));
    return found == m_widget_height.end() ? 0 : found->second;
}

// Returns null outside the list, so callers can ask for idx - 1 on the first row or idx + 1 on the
// last and just test the result. The pointer leads into the page's row list and must not be kept
// across a rebuild of it; on_clan_tap looks the row up again for this reason.
const league_row* league_table_cells::row_at(int idx) const
{
    const auto& rows = m_page.table_data().all_top_list;
    return idx >= 0 && idx < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(idx)] : nullptr;
}

widget league_table_cells::create_cell(const widget& table, int idx, const rectangle& rect)
{
    // An ended page gets an empty widget, before its table data is touched.
    if (m_page.is_ended())
        return {};
    const widget cell = table.create_child(cell_layout, rect);
    cell.set_rect(rect);
    cell.set_tag(fmt::format("neighborhood_cell_{}", idx));
    init_cell(idx, cell);
    return cell;
}

// Fits the cell to the element of its row kind, shows that element and passes it to the method for
// the kind. It runs when the cell is created and again from on_clan_tap, once the clan's record
// has arrived. An index without a row leaves the cell as it was.
void league_table_cells::init_cell(int idx, const widget& cell)
{
    const league_row* row = row_at(idx);
    if (!row)
        return;
    const widget element = cell.find_child(element_of(row->type_line));
    rectangle rect = cell.rect();
    rect.height = element.rect().height;
    // The height must be set before the dispatch below, because several of the methods size their
    // frame from cell.rect().
    cell.set_rect(rect);
    // A separate line is an empty gap between blocks: it takes up its height, but its element is
    // not shown.
    if (row->type_line != separate_line)
        element.show();
    switch (row->type_line) {
    case position: return init_position(*row, idx, element, cell);
    case next_league:
    case current_league: return init_league_line(*row, idx, element, cell);
    case prev_league:
        element.child("next_league").set_caption(tr("*CityClansCompetitionsPrevLeague", "Leave the league"));
        return;
    case min_points_for_place_reward: return init_threshold_line(*row, idx, element, cell);
    case extra_rewards: return init_extra_reward_line(*row, element, cell);
    case no_reward: return init_no_reward(*row, idx, element, cell);
    case separate_state_position_line:
        element.child("separate_state_position_line_caption")
            .set_caption(fmt::format("{} ... {}", row->start_range, row->end_range));
        return init_range_separator(idx, element, cell);
    case separate_line: return;
    case user_info: return init_user_info(*row, idx, element, cell);
    }
}

// Fills the header of a reward group, whose number is row.value. The frame of the block starts
// here and is carried on by the clan rows below; the last of them, the one before a separate line,
// closes it.
void league_table_cells::init_position(const league_row& row, int idx, const widget& element, const widget& cell) const
{
    const block_style& style = style_of(row.value);
    element.set_color_type(style.substrate);
    substrate_widget(element).set_color_multiplier(style.border_color);
    // The frame begins on the header just when a clan with a group follows directly. The piece is
    // border_top_width taller than the header and uses the top half of the image, so that it runs
    // on into the piece of the next row.
    if (const league_row* next = row_at(idx + 1))
        if (const league_clan* clan = m_page.table_data().clan_of(*next); clan && clan->position)
            set_frame(
                cell.child("position_border"), style_of(clan->position).frame, cell.rect().height + border_top_width)
                .set_source_type(image_source_type::top_half);
    const std::string place_word = tr("*CityClansCompetitionsPlace", "place");
    // A range of one place is written as a single number: min 1 and max 1 give "1 place", min 4
    // and max 7 give "4-7 place".
    element.child("position_distance")
        .set_caption(row.min == row.max ? fmt::format("{} {}", row.min, place_word)
                                        : fmt::format("{}-{} {}", row.min, row.max, place_word));
    show_place_reward(
        row.reward.empty() ? nullptr : &row.reward[0], element, "reward_image", "reward_texture", "reward_quantity");
    // The second reward writes its count into the label of the unique reward, so the info button
    // that belongs to the unique reward is hidden.
    if (row.reward.size() > 1) {
        show_place_reward(&row.reward[1], element, "", "reward_texture_second", "unique_reward_quantity");
        element.child("unique_reward_info_btn").hide();
    }
    show_unique_reward(element, row.value);
    if (row.tail)
        element.child("tail").show().set_image_name(texture(style.tail));
}

// Draws one reward into the widgets named by the tags. A null reward, an empty name or a name
// without object info changes nothing, so the caller need not check first. The info is required
// for the premium currency as well, although its picture does not come from there.
void league_table_cells::show_place_reward(const place_reward* reward, const widget& parent, std::string_view image,
    std::string_view texture_tag, std::string_view quantity) const
{
    const object_info* info = reward && !reward->name.empty() ? info_of(reward->name) : nullptr;
    if (!info)
        return;
    // The premium currency has a picture of its own.
    if (reward->name == premium_currency) {
        if (!image.empty())
            parent.child(image).set_image_name(texture("c2c_exped_bucks"));
    } else {
        parent.child(texture_tag).show().set_texture_name(info->image_path);
    }
    parent.child(quantity).set_caption(std::to_string(reward->quantity));
}

// A reward for the whole league takes precedence and appears on the header of any group. Otherwise
// the reward for a place is used, on the header whose group equals target_place: with target_place
// 1, the header of group 2 gets nothing.
void league_table_cells::show_unique_reward(const widget& element, int group) const
{
    const std::optional<unique_reward>& everywhere = m_page.in_league_rewards();
    const std::optional<unique_reward>& for_place = m_page.place_in_league_rewards();
    const unique_reward* reward = everywhere            ? &*everywhere
        : for_place && for_place->target_place == group ? &*for_place
                                                        : nullptr;
    if (!reward)
        return;
    const object_info* info = info_of(reward->name);
    if (!info)
        return;
    // The action captures the bare info pointer, so the object info must live at least as long as
    // the button.
    element.child("unique_reward_info_btn").set_action([info] { show_object_info_dialog(info); });
    element.child("unique_reward_texture").set_texture_name(info->image_path);
    element.child("unique_reward_quantity").hide();
}

// Tells whether a line of line_kind lies inside a block, with clans that pass the check on both
// sides. The rows are walked from the bottom up through four stages: a matching clan, the line,
// another matching clan, then a header of final_kind. For header, clan A, line, clan B, with both
// clans in group 1, the walk meets B, the line, A and the header and returns true. For header, A,
// B, line it stops at stage 1, as no matching clan lies below the line, and returns false.
bool league_table_cells::check_exists_position_border(
    league_row_kind line_kind, league_row_kind final_kind, const std::function<bool(const league_clan&)>& check) const
{
    const league_table& table = m_page.table_data();
    int stage = 0;
    for (auto row = table.all_top_list.rbegin(); row != table.all_top_list.rend(); ++row) {
        const league_clan* clan = table.clan_of(*row);
        if ((stage == 0 || stage == 2) && clan && check(*clan))
            ++stage;
        else if (stage == 1 && row->type_line == line_kind)
            stage = 2;
        else if (stage == 3 && row->type_line == final_kind)
            return true;
    }
    return false;
}

void league_table_cells::init_league_line(
    const league_row& row, int idx, const widget& element, const widget& cell) const
{
    const league_row_kind kind = row.type_line;
    // The first and the last row cannot lie inside a block, so they need no frame and the searches
    // are skipped.
    if (row_at(idx - 1) && row_at(idx + 1)) {
        const widget border = cell.child("position_border");
        // The three tests set the same border, so a later match replaces an earlier one. Groups 1
        // to 3 are tried one by one, as their frames differ; groups above 3 share one frame and
        // are tested together.
        for (int group = 1; group <= 3; ++group)
            if (check_exists_position_border(
                    kind, position, [group](const league_clan& clan) { return clan.position == group; }))
                set_frame(border, style_of(group).frame, element.rect().height);
        if (check_exists_position_border(
                kind, position, [](const league_clan& clan) { return clan.position && *clan.position > 3; }))
            set_frame(border, seven_league_frame, element.rect().height);
        if (check_exists_position_border(kind, no_reward, [](const league_clan&) { return true; }))
            set_frame(border, no_reward_frame, element.rect().height);
    }
    const widget background = element.child("line_bg");
    // There is no higher league to move to from the last one, so the line carries a centred
    // caption and the widgets for points and completion are hidden.
    if (m_page.league() == last_league) {
        element.child("next_league_center")
            .show()
            .set_caption(tr("*CityClansCompetitionsCurrentLeague", "Stay in the league"));
        for (const std::string_view tag : {"league_complete", "next_league", "clan_exp_icon", "exp_value"})
            element.child(tag).hide();
        background.set_image_name(texture(white_line));
    } else {
        const bool moves_on = kind == next_league;
        const std::string caption = moves_on ? tr("*CityClansCompetitionsNextLeague", "Go to the next league")
                                             : tr("*CityClansCompetitionsCurrentLeague", "Stay in the league");
        background.set_image_name(texture(moves_on ? blue_line : white_line));
        widget caption_element = element.child("next_league");
        // This call may switch caption_element to the centred label, so the caption can be set
        // only afterwards.
        set_next_league_condition(element, row, caption_element);
        caption_element.set_caption(caption);
    }
    if (row.condition.extra_reward)
        show_condition_rewards(element, *row.condition.extra_reward);
    const move own = m_page.table_data().own_next_league;
    // Moving on to the next league includes staying: a clan bound for the next league completes
    // both lines, while one that stays completes just the current league line.
    const bool reached =
        kind == next_league ? own == move::next_league : own == move::current_league || own == move::next_league;
    if (reached) {
        element.child("league_complete").show();
        element.child("right_devider_icon").hide();
    }
}

// Shows what a clan must reach to pass the line. A place bound comes first, then max_points, then
// min_points; with none of them the line has just a caption. The widget in caption_element is
// replaced in that last case, and the caller writes the caption to whichever widget it finds
// there.
void league_table_cells::set_next_league_condition(
    const widget& element, const league_row& row, widget& caption_element) const
{
    const league_condition& condition = row.condition;
    const widget points = element.child("exp_value");
    const widget points_icon = element.child("clan_exp_icon");
    const std::optional<double> place =
        condition.min_group_place ? condition.min_group_place : condition.max_group_place;
    if (place) {
        // The bound is the first place that no longer qualifies, so a bound of 11 is shown as "1 -
        // 10".
        const std::string value = fmt::format("1 - {}", to_whole(*place) - 1);
        element.child("next_league_place")
            .show()
            .set_caption(
                replace_fields(tr("*CityClansCompetitionsConditionPlace", "{value} places move to the next league"),
                    {{"value", value}}));
        element.child("next_league").hide();
        // A place condition without a points bound has no points to show.
        if (condition.max_points) {
            points.set_caption(grouped(*condition.max_points + 1));
        } else {
            points.hide();
            points_icon.hide();
        }
        return;
    }
    // max_points is the highest score still below the line, so the score to reach is one more: 500
    // is shown as 501. min_points already is the score to reach and is shown unchanged.
    if (condition.max_points)
        return void(points.set_caption(grouped(*condition.max_points + 1)));
    if (condition.min_points)
        return void(points.set_caption(grouped(*condition.min_points)));
    // Without a condition the caption stands alone, in the middle.
    caption_element = element.child("next_league_center").show();
    points_icon.hide();
    points.hide();
}

void league_table_cells::show_condition_rewards(const widget& element, const extra_reward_list& rewards) const
{
    for (const name_map<amount>& items : rewards)
        for (const auto& [name, quantity] : items)
            if (const object_info* info = info_of(name)) {
                element.child("reward_texture").show().set_texture_name(info->image_path);
                element.child("reward_quantity").set_caption(fmt::format("x{}", quantity));
            }
}

void league_table_cells::init_threshold_line(
    const league_row& row, int idx, const widget& element, const widget& cell) const
{
    element.child("line_bg").set_image_name(texture(row.gray ? gray_line : white_line));
    element.child("get_reward").set_caption(tr("*CityClansCompetitionsGetReward", "Get reward")).set_color(dark_text);
    element.child("exp_value").set_caption(grouped(row.points)).set_color(dark_text);
    const league_row* above = row_at(idx - 1);
    const league_row* below = row_at(idx + 1);
    // The frame is drawn only if a clan is directly above and a clan or a range gap directly
    // below, that is, when the line interrupts a run of clans. The cell already has the height of
    // this element, set in init_cell.
    if (above && above->type_line == user_info && below &&
        (below->type_line == user_info || below->type_line == separate_state_position_line))
        set_frame(cell.child("position_border"), no_reward_frame, cell.rect().height);
}

void league_table_cells::init_extra_reward_line(const league_row& row, const widget& element, const widget& cell) const
{
    element.child("line_bg").set_image_name(texture(white_line));
    element.child("extra_reward").set_caption(tr("*CityClansCompetitionsExtraReward", "Extra reward"));
    element.child("exp_value").set_caption(grouped(to_number(row.reward_exp_value).value_or(0)));
    show_condition_rewards(element, row.extra_reward);
    // The extra reward line gets a frame only in the block without reward, with clans on both
    // sides of it under the no_reward header.
    if (check_exists_position_border(extra_rewards, no_reward, [](const league_clan&) { return true; }))
        set_frame(cell.child("position_border"), no_reward_frame, element.rect().height);
    if (m_page.table_data().own_next_league == move::next_league) {
        element.child("league_complete").show();
        element.child("right_devider_icon").hide();
    }
}

// The counterpart of init_position for clans in no group: the colours are fixed, and the frame
// begins here only if the next row is a clan without a group.
void league_table_cells::init_no_reward(const league_row& row, int idx, const widget& element, const widget& cell) const
{
    element.set_color_type(no_reward_block.substrate);
    substrate_widget(element).set_color_multiplier(no_reward_block.border_color);
    if (row.tail)
        element.child("tail").show().set_image_name(texture(no_reward_block.tail));
    element.child("without_reward_caption").set_caption(tr("*CityClansCompetitionsWithoutReward", "Without reward"));
    if (const league_row* next = row_at(idx + 1))
        if (const league_clan* clan = m_page.table_data().clan_of(*next); clan && !clan->position)
            set_frame(cell.child("position_border"), no_reward_frame, cell.rect().height + border_top_width)
                .set_source_type(image_source_type::top_half);
}

// Stands for the places left out between two clan rows. The frame of the groups above 3 is used
// when the rows on both sides are clans with a group; a missing neighbour or one without a group
// gives the frame of the block without reward.
void league_table_cells::init_range_separator(int idx, const widget& element, const widget& cell) const
{
    const league_table& table = m_page.table_data();
    const auto in_group = [&](const league_row* row) {
        const league_clan* clan = row ? table.clan_of(*row) : nullptr;
        return clan && clan->position;
    };
    const bool framed_by_groups = in_group(row_at(idx - 1)) && in_group(row_at(idx + 1));
    set_frame(
        cell.child("position_border"), framed_by_groups ? seven_league_frame : no_reward_frame, element.rect().height);
}

// Fills a clan's row from its table entry and, where one is at hand, from its neighborhood record.
// The frame, the background and the tail depend on the clan's group, its next league and the rows
// around it. A row that leads to no clan is left unfilled.
void league_table_cells::init_user_info(const league_row& row, int idx, const widget& element, const widget& cell)
{
    const league_clan* clan = m_page.table_data().clan_of(row);
    if (!clan)
        return;
    const std::string& id = clan->entry.neighborhood_id;
    double rating = clan->rating_score;
    if (m_page.manager().is_multiply_scores_action_enabled()) {
        element.child("gold_week_gain").show();
        // Doubles a local copy for display, so the table data keeps the plain score: 1500 is shown
        // as 3000 while the action runs.
        rating *= 2;
    }
    element.child("number_label").set_caption(std::to_string(clan->counter));
    element.child("nbh_rating_score_value_label").set_caption("+" + grouped(rating));

    const widget name = element.child("neighborhood_name_label");
    const widget emblem = element.child(emblem_tag);
    auto* model = neighborhood::emblem_model();
    // The record's name and emblem are preferred. Without a record the table entry supplies them,
    // and outside the last league the page is also asked to request the record, with the element
    // that shows this clan.
    if (const auto record = m_page.neighborhoods().get_neighborhood_info(id, true)) {
        if (model)
            model->build_widget(emblem, record->emblem, emblem_tag);
        name.set_caption(record->name);
    } else {
        if (model && clan->entry.emblem)
            model->build_widget(emblem, *clan->entry.emblem, emblem_tag);
        name.set_caption(clan->entry.name);
        if (m_page.league() != last_league)
            m_page.add_request_neighborhoods_data(id, element);
    }
    element.child("user_exp_value_label").set_caption(grouped(clan->entry.rating_exp));

    // The own clan's background takes precedence over the colour for its next league. For other
    // clans league_none leaves the background of the layout, and the blue row also needs dark
    // text.
    if (id == m_page.own_neighborhood_id()) {
        element.child("user_info_bg").hide();
        element.child("own_user_info_bg").show();
    } else if (clan->next_league != move::league_none) {
        const std::string_view background = clan->next_league == move::next_league
            ? "ui_clans_competitions_greed_item_blue"
            : clan->next_league == move::current_league ? "ui_clans_competitions_greed_item_white"
                                                        : "ui_clans_competitions_greed_item_gray";
        element.child("user_info_bg").set_image_name(texture(background));
        if (clan->next_league == move::next_league) {
            element.child("user_exp_caption_label").set_color(dark_text);
            element.child("user_exp_value_label").set_color(dark_text);
        }
    }

    const widget border = cell.child("position_border");
    set_frame(border, style_of(clan->position).frame, element.rect().height);
    // The last row of a block closes the frame with the bottom half of the image. The piece starts
    // border_top_width above the row and is taller by the same amount, so its lower edge stays on
    // the row's edge: with a row of 40 and a width of 4 it runs from -4 to 40.
    if (const league_row* next = row_at(idx + 1); next && next->type_line == separate_line) {
        rectangle rect = border.rect();
        rect.height = element.rect().height + border_top_width;
        rect.y = -border_top_width;
        border.set_rect(rect).set_source_type(image_source_type::bottom_half);
    }

    const widget button = element.child("goto_button");
    // The lambda captures id by value, so it holds its own copy of the string and does not depend
    // on the table entry it came from.
    button.set_action(m_page.guard([this, idx, id, cell, button] { on_clan_tap(idx, id, cell, button); }));

    // A positive row_diff points down and a negative one up; zero or no value leaves the arrow of
    // the layout.
    if (clan->entry.row_diff && *clan->entry.row_diff > 0)
        element.child("arrow").set_texture_name(texture("top_windows_arrow_down"));
    else if (clan->entry.row_diff && *clan->entry.row_diff < 0)
        element.child("arrow").set_texture_name(texture("top_windows_arrow_up"));
    show_tail(element, idx);
}

// Draws the tail of a block's header on the first clan below it. The row directly above has to be
// the header, so later clans of the block get none.
void league_table_cells::show_tail(const widget& element, int idx) const
{
    const league_row* above = row_at(idx - 1);
    if (!above)
        return;
    if (above->type_line == position)
        element.child("tail").show().set_image_name(texture(style_of(above->value).tail));
    else if (above->type_line == no_reward)
        element.child("tail").show().set_image_name(texture(no_reward_block.tail));
}

// Opens a clan in two steps: show_neighborhood is asked for the clan, and on success the row is
// refilled and the dialog shown with the fetched record. A tap during a pending request is
// ignored, and the button stays off in the meantime so that a second tap cannot start another.
void league_table_cells::on_clan_tap(int idx, const std::string& id, const widget& cell, const widget& button)
{
    neighborhood::neighborhood_manager& neighborhoods = m_page.neighborhoods();
    if (neighborhoods.is_request_neighborhood_info_pending())
        return;
    button.set_active(false);
    neighborhood::dialog_callbacks shown{
        .success_show_callback = m_page.guard([button] { button.set_active(true); }),
        .error_callback = m_page.guard([button] { button.set_active(true); }),
        .get_info_error_callback = m_page.guard([button] {
            neighborhood_utils::show_neighborhood_not_found_msgbox({});
            button.set_active(true);
        }),
    };
    // The copy adds the handler for a fetched record. The set without it, shown, goes to
    // show_neighborhood_info, so showing the dialog cannot run that handler again.
    neighborhood::dialog_callbacks callbacks = shown;
    callbacks.get_info_success_callback = m_page.guard([this, idx, id, cell, button, shown] {
        const league_row* row = row_at(idx);
        const league_clan* clan = row ? m_page.table_data().clan_of(*row) : nullptr;
        // The table may have changed during the request, so the row at this index must still hold
        // the same clan before the cell is refilled.
        if (!clan || clan->entry.neighborhood_id != id)
            return;
        // Refilling lets the row take its name and emblem from the record, if the manager now has
        // it.
        init_cell(idx, cell);
        const auto record = m_page.neighborhoods().get_neighborhood_info(id, false);
        m_page.neighborhoods().show_neighborhood_info(record.get(), &shown, clan_view_params());
        button.set_active(true);
    });
    neighborhoods.show_neighborhood(id, &callbacks, clan_view_params());
}

} // namespace city::clans_competitions
