/*
 * Draws a ladder of ranks as a strip of cells with a progress bar running through them, and lets
 * the player take the ranks' rewards. An owner builds the ladder, for instance with
 * append_rank_rewards(), passes it to set_ladder() or set_stretch(), and then calls fill(), which
 * binds the list that redraw() and take() work on. The list calls back create_cell() for its
 * cells, which read the ladder, the points and the reached position. Positions count from 1, and 0
 * means that no rank is reached. The ladder is shared with the owner, so a rank marked as taken
 * here is taken there too.
 */
#include "competitions/event_parts/rank_ladder_strip.h"

#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/notifications.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"

namespace city::competitions {
namespace {

constexpr event_name quests_ready_completed{"quests_provider_id", "quests_ready_completed"};
// How many cell widths the scroll stops short of the reached cell, so that passed cells remain in
// view before it.
constexpr double scroll_back_cells = 1.5;

std::string device_texture(std::string_view name)
{
    return ui_utils::get_device_texture_name(name);
}

// Materials and the types listed as plain have no information box to open.
bool has_info_button(const object_info& info, const std::vector<std::string>& plain)
{
    return !info.is_material && std::ranges::find(plain, info.type_name) == plain.end();
}

void log_refusal(const rank_take_log& log, std::string_view page, std::string_view why)
{
    if (log.refusals_are_errors)
        errlog("[{}] on_take_reward() {}", page, why);
    else
        conlog("[{}] on_take_reward() {}", page, why);
}

// Callers check the position first: 0 would wrap round to a huge index.
std::size_t index_of(int position)
{
    return static_cast<std::size_t>(position - 1);
}

} // namespace

// A position outside the ladder has the threshold 0, so the stretch before the first rank starts
// at zero points.
double rank_threshold(const rank_ladder& ladder, int position)
{
    if (position < 1 || position > static_cast<int>(ladder.size()))
        return 0;
    return ladder[index_of(position)].achieve_points_value;
}

// The upper end of a rank is the threshold of the next one. The last rank has no next one and gets
// the general limit, as does a position outside the ladder.
double rank_threshold_max(const rank_ladder& ladder, int position)
{
    if (position >= 1 && position < static_cast<int>(ladder.size()))
        return rank_threshold(ladder, position + 1);
    return max_limit_points_for_rank;
}

// Expects thresholds in ascending order. With 100, 200 and 300, 250 points give position 2, 300 or
// more give 3, and 50 give 0. Of ranks with equal thresholds the later one is answered, because
// the earlier one has an empty range.
int rank_position(const rank_ladder& ladder, double points)
{
    const int count = static_cast<int>(ladder.size());
    for (int position = 1; position <= count; ++position)
        if (points >= rank_threshold(ladder, position) &&
            (position == count || points < rank_threshold(ladder, position + 1)))
            return position;
    return 0;
}

// Counts from `first` to `position`, both included, and stops at the ladder's end. `first` must be
// at least 1.
int count_not_taken(const rank_ladder& ladder, int position, int first)
{
    int count = 0;
    for (int index = first; index <= position && index <= static_cast<int>(ladder.size()); ++index)
        count += ladder[index_of(index)].taken ? 0 : 1;
    return count;
}

// The rank stores the addresses of the type info and the quest, so both must outlive the ladder.
ladder_rank reward_rank(
    double points, bool taken, const vorn_reward_item& item, const object_info& info, const vorn_quest* quest)
{
    return {.achieve_points_value = points,
        .taken = taken,
        .type_name = item.type_name,
        .min_quantity = item.min_quantity,
        .description = info.description,
        .image_name = info.shop_image_path,
        .info = &info,
        .quest = quest};
}

// Adds ranks behind those that the ladder already holds. The first reward that cannot be resolved
// is logged and ends the filling; ranks added before it stay, later rewards are left out.
void append_rank_rewards(
    rank_ladder& ladder, const competition_info& record, const std::function<void(std::string_view)>& log)
{
    std::vector<competition_in_reward> rewards = record.get_in_rewards();
    // rank_position() relies on ascending points. The stable sort keeps rewards with equal points
    // in the order of the record.
    std::ranges::stable_sort(rewards, {}, &competition_in_reward::points);
    for (const competition_in_reward& reward : rewards) {
        const vorn_quest* quest = quests_processor().get_quest_by(reward.quest_id);
        if (!quest)
            return log("fill_rank_vector() quest is nil");
        const drop_rolls& rolls = quest->rewards.get_drop_action_rolls("complete");
        if (rolls.empty())
            return log("fill_rank_vector() rolls is empty");
        // A rank shows a single reward: the first item of the first roll, whatever else the quest
        // pays.
        const std::vector<vorn_reward_item>& items = rolls.front().items;
        if (items.empty())
            return log("fill_rank_vector() items is empty");
        const vorn_reward_item& item = items.front();
        if (item.type_name.empty())
            return log("fill_rank_vector() obj_type_name is empty");
        // Money and experience pay as well as items do.
        const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(item.type_name);
        if (!info)
            return log("fill_rank_vector() object_info is empty");
        ladder.push_back(reward_rank(static_cast<double>(reward.points), reward.is_taken, item, *info, quest));
    }
}

rank_ladder_strip::rank_ladder_strip(rank_ladder_look look, callback on_taken)
    : m_look(std::move(look)), m_on_taken(std::move(on_taken))
{
}

void rank_ladder_strip::set_ladder(std::shared_ptr<rank_ladder> ladder, double points, std::optional<int> position)
{
    // A null ladder is replaced by an empty one, so the other methods can dereference it without
    // asking.
    m_ladder = ladder ? std::move(ladder) : std::make_shared<rank_ladder>();
    m_points = points;
    // A given position wins over the one derived from the points, even if the two disagree.
    m_position = position ? *position : rank_position(*m_ladder, points);
    if (m_look.logs_lookups && m_position == 0)
        conlog("[{}] get_rank_pos_by_points_val() returns nil", m_look.page_name);
}

// Shows progress within one stretch between two ranks instead of points from the ladder's start.
// With position 2, 30 done and a length of 100, the bar from cell 2 to cell 3 runs from 0 to 100
// and stands at 30.
void rank_ladder_strip::set_stretch(std::shared_ptr<rank_ladder> ladder, int position, double done, double length)
{
    m_ladder = ladder ? std::move(ladder) : std::make_shared<rank_ladder>();
    m_points = done;
    m_position = position;
    m_stretch = length;
}

double rank_ladder_strip::threshold(int position) const
{
    // In a stretch the reached rank lies at 0 and the next one at the stretch's length; the
    // ladder's own thresholds play no part.
    if (m_stretch)
        return position == m_position + 1 ? *m_stretch : 0;
    if (m_look.logs_lookups && (position < 1 || position > static_cast<int>(m_ladder->size())))
        conlog("[{}] get_achieve_points_value() returns 0", m_look.page_name);
    return rank_threshold(*m_ladder, position);
}

double rank_ladder_strip::threshold_max(int position) const
{
    if (m_stretch)
        return *m_stretch;
    if (m_look.logs_lookups && (position < 1 || position >= static_cast<int>(m_ladder->size())))
        conlog("[{}] get_achieve_points_value_max() returns max_limit_points_for_rank", m_look.page_name);
    return rank_threshold_max(*m_ladder, position);
}

void rank_ladder_strip::fill(const list_widget& list, const widget& page, bool scroll)
{
    m_list = list;
    m_page = page;
    // The callbacks hold this strip by its address, so it must stay in place for as long as the
    // list may ask for cells.
    m_list.set_delegate({
        .get_cell_count = [this] { return static_cast<int>(m_ladder->size()); },
        .create_cell = [this](const widget& owner, int index,
                           const rectangle& rect) { return create_cell(owner, index, rect); },
    });
    m_list.update_content();
    if (scroll && (m_position > 0 || m_look.scrolls_unreached)) {
        const double cell_width = m_list.cell_width();
        // Position 4 with cells 100 wide gives 300 - 150 = 150. Near the start the offset is
        // negative, as position 1 gives -150; the animated scroll is then left out, while the
        // direct one receives the value as it is.
        const double offset = (m_position - 1) * cell_width - scroll_back_cells * cell_width;
        if (!m_look.animates_forward_scroll)
            m_list.set_scroll_pos({offset, 0});
        else if (offset > 0)
            m_list.animated_scroll({offset, 0});
    }
}

void rank_ladder_strip::redraw() const
{
    m_list.update_content();
}

widget rank_ladder_strip::create_cell(const widget& list, int index, const rectangle& rect)
{
    // The list counts cells from 0, the ladder's positions from 1.
    const int position = index + 1;
    const ladder_rank& rank = (*m_ladder)[static_cast<std::size_t>(index)];
    const widget cell = list.create_child(m_look.cell_layout, rect);
    // The position in the tag tells the cells of one layout apart.
    cell.set_tag(fmt::format("{}_{}", cell.tag(), position));
    // Nothing comes before the first cell, so its left part of the bar is either drawn as an open
    // end or hidden. In a ladder of one rank the cell is both first and last.
    if (position == 1) {
        if (m_look.first_cell_opens_bar)
            open_bar(cell);
        else
            cell.child("progress_bg_left").hide();
    }
    if (position == static_cast<int>(m_ladder->size()))
        cell.child("progress_bg_right").hide();

    if (!m_look.names_in_points_label)
        cell.child("reward_name").set_caption(rank.description);
    cell.child("reward_image").set_texture_name(rank.image_name);
    cell.child("button_reward").set_active(true);
    fill_progress(cell, position);
    const bool pays = !m_look.first_rank_pays_nothing || position > 1;

    // A cell with reward details: the quantity, and the information box of a reward that has one.
    if (const widget info = m_look.shows_reward_details && pays ? cell.find_child("info_button") : widget()) {
        cell.child("widget_label_count").set_caption(fmt::format("x{}", rank.min_quantity));
        // The action keeps its own copy of the type name, so it does not depend on the ladder that
        // was shown when the cell was made.
        if (rank.info && has_info_button(*rank.info, m_look.plain_rewards))
            info.show().set_action([this, type = rank.type_name] {
                framework().dialogs().show_object_info_msgbox(type);
                if (m_look.info_updates_counter)
                    call_if_set(m_on_taken);
            });
    }
    cell.child(m_look.points_label)
        .set_caption(
            m_look.names_in_points_label ? rank.description : to_text(static_cast<amount>(rank.achieve_points_value)));

    // Either the rank's quest must be ready, whatever the position, or the rank must be reached:
    // with position 3, cells 1 to 3 offer their reward.
    const bool offered = m_look.offers_takes && pays &&
        (m_look.offers_ready_quests ? rank.quest && rank.quest->quest_ready : position <= m_position);
    // Checked before the offer, since a reached rank that is already taken meets both conditions.
    if (rank.taken && pays) {
        show_received(cell);
    } else if (offered) {
        cell.child("progress_reward_counter_img").show();
        cell.child(m_look.take_button + "_label").set_caption(tr("*CityChristmasItemTakeReward", "Get"));
        // The action carries the position, not the rank: take() reads the ladder again at the
        // click and repeats the checks.
        cell.child(m_look.take_button).show().set_action([this, position] { take(position); });
    }
    // Runs last, so that the decoration can change anything set above.
    if (m_look.decorate_cell)
        m_look.decorate_cell(cell, position);
    return cell;
}

void rank_ladder_strip::open_bar(const widget& cell) const
{
    const widget background = cell.child("progress_bg_left");
    const widget fill = cell.child("progress_bg_fill_left").show();
    const double top_x = cell.child("cell_top").rect().x;
    background.set_source_type(image_source_type::left_half).set_position({top_x, background.rect().y});
    fill.set_source_type(image_source_type::left_half);
    // Before the first rank the open end shows the way there, measured over the first half of the
    // range from 0 to the second threshold. With thresholds 100 and 200, 50 points fill half of
    // its width.
    if (m_points < rank_threshold(*m_ladder, 1)) {
        const widget label = cell.child("progress_label");
        label.set_position({top_x, label.rect().y}).set_width(cell.child(m_look.progress_icon).rect().x);
        fill_part(fill, 0, rank_threshold(*m_ladder, 2), false, true);
    } else {
        // Once the first rank is reached, the open end is full and has its own picture with the
        // rounded start.
        fill.set_image_name(device_texture("info_progress_fortune_wheel_2_left"))
            .set_source_type(image_source_type::fully);
    }
}

// Draws one of three states: passed, reached or ahead. The bar between two ranks is split over two
// cells, the right half of the reached one and the left half of the next. With thresholds 100 and
// 200, 130 points fill 30/50 of the right half of the reached cell; 180 points fill that half
// wholly and 30/50 of the next cell's left half.
void rank_ladder_strip::fill_progress(const widget& cell, int position) const
{
    const double own = threshold(position);
    const double max = threshold_max(position);
    const widget top = cell.child("cell_top");
    const widget icon = cell.child(m_look.progress_icon);
    const widget fill_left = cell.child("progress_bg_fill_left");
    const widget fill_right = cell.child("progress_bg_fill_right");
    const widget label = cell.child(m_look.points_label);

    // With this look the last rank counts as passed as soon as it is reached, because no further
    // rank follows to progress towards.
    const bool last_passed =
        m_look.last_reached_is_passed && position == m_position && position == static_cast<int>(m_ladder->size());
    if (position < m_position || last_passed) {
        top.set_image_name(device_texture(m_look.chevron_prefix + "shewron_grey"));
        icon.set_image_name(device_texture("rank_progress_icon_1"));
        fill_left.show();
        fill_right.show();
        return;
    }
    if (position == m_position) {
        top.set_image_name(device_texture(m_look.chevron_prefix + "shewron_green"));
        icon.set_image_name(device_texture("rank_progress_icon_2"));
        fill_left.show();
        // At exactly half way this is still false: fill_part() then gives the right half its full
        // width, and the next cell shows no fill yet.
        if (m_points - own > (max - own) / 2)
            fill_right.show();
        else if (position != static_cast<int>(m_ladder->size()))
            fill_part(fill_right.set_source_type(image_source_type::fully), own, max, false);
        take_look(label, m_look.points_label + "_selected");
        return;
    }
    top.set_image_name(device_texture(m_look.chevron_prefix + "shewron_blue"));
    const ladder_rank& rank = (*m_ladder)[index_of(position)];
    const bool completed = m_look.ahead_shows_completed && rank.quest && rank.quest->completed;
    icon.set_image_name(device_texture(completed ? "rank_progress_icon_1" : "progress_check_grey"));
    if (m_look.next_takes_look) {
        take_look(label, m_look.points_label + "_next");
    } else {
        // Just the colour is taken here, from a sample in the cell if it has one, otherwise from
        // the page.
        const widget next_sample = cell.find_child(m_look.points_label + "_next");
        label.set_color((next_sample ? next_sample : m_page.find_child(m_look.points_label + "_next")).color());
    }
    // Further ranks ahead show neither points nor fill; those belong to the next rank alone.
    if (position != m_position + 1)
        return;
    if (m_look.shows_progress_label && !m_look.groups_points_label)
        cell.child("progress_label").show().set_caption(to_text(static_cast<amount>(m_points)));
    else if (m_look.shows_progress_label && (m_points > 0 || m_look.shows_zero_points))
        cell.child("progress_label")
            .show()
            .set_caption(framework().formats().format_digit_grouping_decimal(m_points));
    const double previous = threshold(position - 1);
    // open_bar() has already sized the first cell's left fill. fill_part() multiplies the current
    // width, so a second pass would shrink it again.
    const bool has_left_fill = !m_look.first_cell_opens_bar || position > 1;
    if (has_left_fill && m_points - previous > (own - previous) / 2)
        fill_part(fill_left, previous, own, true);
}

// Fills one half of the range from `begin` to `end`. For 100 to 200 the earlier half starts at 100
// and the later one at 150, each 50 long, so 180 points give the later half a share of 0.6. The
// widget must still have its full width, as the share is applied to the width it has.
void rank_ladder_strip::fill_part(
    const widget& fill, double begin, double end, bool is_later_half, bool left_image) const
{
    fill.show();
    const double half = (end - begin) / 2;
    const double start = is_later_half ? begin + half : begin;
    // A half of no length has nothing to fill.
    const double share = half > 0 ? (m_points - start) / half : 0;
    fill.set_width(fill.rect().width * share);
    fill.set_image_name(
        device_texture(left_image ? "info_progress_fortune_wheel_2_left" : "info_progress_fortune_wheel_2_right"));
}

void rank_ladder_strip::take_look(const widget& label, std::string_view sample_tag) const
{
    // A sample beside the label goes before one on the page, so a cell's layout can bring its own
    // look.
    widget sample = label.get_parent().find_child(sample_tag);
    if (!sample)
        sample = m_page.find_child(sample_tag);
    // The label keeps its own text style apart from the shadow.
    text_layout style = label.text_style();
    style.shadow = sample.text_style().shadow;
    label.set_color(sample.color()).set_text_style(style);
    // In this case the label's other shadow settings and its alpha stay as they are.
    if (m_look.takes_colour_and_shadow_only) {
        text_shadow shadow = label.shadow();
        shadow.color = sample.shadow().color;
        shadow.size = sample.shadow().size;
        label.set_shadow(shadow);
    } else {
        label.set_shadow(sample.shadow()).set_alpha(sample.alpha());
    }
}

// Used for a rank that is drawn as taken and for one taken just now, so it also hides the button
// and counter that an offered cell shows.
void rank_ladder_strip::show_received(const widget& cell) const
{
    cell.child("progress_reward_counter_img").hide();
    cell.child(m_look.take_button).hide();
    cell.child("reward_receive_status_text").show().set_caption(tr("*CityGiftsCaspianHotelReceivedTitle", "Received"));
}

// Answers whether the reward was taken. The checks and the dry run come first and change nothing
// in the ladder; after them the command is scheduled, the rank is marked and the cell is updated.
// Needs the list from fill().
bool rank_ladder_strip::take(int position)
{
    const rank_take_log& log = m_look.take_log;
    vrblog(log.click_channel, "[{}] button_reward click", m_look.page_name);
    const auto refuse = [this, &log](std::string_view why) {
        log_refusal(log, m_look.page_name, why);
        return false;
    };
    if (position < 1 || position > static_cast<int>(m_ladder->size()))
        return refuse("invalid index");
    ladder_rank& rank = (*m_ladder)[index_of(position)];
    if (!rank.quest)
        return refuse(log.no_quest);
    if (m_look.offers_ready_quests && !rank.quest->quest_ready)
        return refuse("quest not ready");

    quest_service& quests = framework().quests_processor();
    vorn_command command = quests.create_quest_complete_command(*rank.quest);
    // What the rules refuse (not ready, or on a friend's field) is never sent: the rank stays as it was, to be taken
    // once it can be.
    if (!framework().cmd_processor().dry_run(command))
        return refuse(log.no_command);
    // The callbacks are attached before the command is moved away. They hold copies and not the
    // strip, so they can run after it is gone.
    command.append_complete_callback(
        [] { framework().notify_center().fire_event(quests_ready_completed, call_async); });
    command.append_error_callback([page = m_look.page_name, log] { log_refusal(log, page, log.not_completed); });
    schedule(std::move(command));
    quests.end_non_auto_complete_quest(rank.quest->id);
    quests.update();

    // Marked without waiting for the command's answer, so a redraw in the meantime shows the
    // reward as received and offers no second take.
    rank.taken = true;
    const widget cell = m_list.cell(position - 1);
    // The flight starts from the picture's place in the cell, so it is read from the cell that is
    // on show.
    fly(rank, cell.find_child("reward_image"));
    show_received(cell);
    // Called last, when the ladder and the cell already show the taken rank, so the owner can
    // count or redraw from them.
    call_if_set(m_on_taken);
    return true;
}

void rank_ladder_strip::fly(const ladder_rank& rank, const widget& image)
{
    // One flight at a time: a reward taken during another's flight is still taken, just without
    // its picture flying. The same goes for a rank without type info.
    if (m_animator.animation_started() || !rank.info)
        return;
    // Stays empty when the cell has no picture widget, and the animator then gets no start place.
    std::vector<rectangle> rects;
    if (image)
        rects.push_back(image.screen_rect());
    m_animator.set_rewards_data({rank.type_name}, std::move(rects));
    barn_animator_params params{.close_window = false, .disable_dialog = m_look.disables_dialog_in_flight};
    if (m_look.fly_target)
        params.target_tag = m_look.fly_target(rank);
    m_animator.show_barn_update_animation(params, m_list);
}

} // namespace city::competitions
