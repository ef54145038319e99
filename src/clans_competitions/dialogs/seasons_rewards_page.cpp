/*
 * Shows the season's rewards as a horizontal ladder of cells, with a progress bar running through
 * them and a button to claim what is earned. update_data flattens the reward steps into m_entries,
 * one entry per item, and the list's delegate builds cells from it. m_rating decides how far the
 * bar reaches, while the two sets of step indices decide what is received or can be taken. A claim
 * goes through the manager, and either answer runs update_page, which reloads the data before it
 * redraws. Positions count from 1, list indices from 0.
 */
#include "clans_competitions/dialogs/seasons_rewards_page.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "core/ui_utils.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "engine/ui/dialog.h"
#include "engine/ui/hud.h"
#include "engine/ui/list.h"
#include "neighborhood/chest_bank/chest_bank_cell.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/json.h"
#include "ui_common/boxes/object_info_box.h"
#include "ui_common/reward_info.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view page_layout = "ui_clans_competitions_page_seasons_rewards";
constexpr std::string_view cell_layout = "ui_clans_competitions_page_seasons_rewards_cell";

constexpr prefixed_error log_error{"[clans_competitions] [ui_clans_competitions_page_seasons_rewards] "};

std::string device_texture(std::string_view name)
{
    return ui_utils::get_device_texture_name(std::string(name));
}

// The tag is set even when no texture name was found, because show_barn_update_animation looks the
// image up by it to learn where the flight starts.
void set_texture(const widget& image, const object_info& info, int idx)
{
    const std::string name =
        generate_texture_name_by_info(info, [](const std::string& message) { log_error(message); });
    if (is_image_name(name))
        image.set_texture_name(name);
    image.set_tag(award_widget_tag(idx));
}

void show_object_info_dialog(const object_info* info)
{
    if (info)
        show_dialog(clans_competitions_object_info_msgbox, object_info_msgbox_params{.m_object_info = info});
}

std::string count_caption(amount count)
{
    return "x " + framework().formats().format_digit_grouping(count);
}

} // namespace

// m_host is set first because window_child, which update_page reaches through the abandoned
// rewards label, searches through it. Without a manager the window is closed and an empty widget
// returned, so later methods may use m_manager unchecked.
widget seasons_rewards_page::init(dialog& host, std::string_view tag, const page_init_args& args)
{
    m_host = &host;
    m_manager = clans_competitions_utils::get_clans_competitions_manager();
    if (!m_manager) {
        log_error("[init] error: invalid clans_competitions_manager ");
        host.close();
        return {};
    }
    m_end_date = m_manager->get_seasons_end_date();
    const widget root = create_root(host, page_layout, tag);
    m_date_time = root.find_child("date_time");
    m_spinboard = root.find_child("seasons_rewards_spinboard");
    if (m_spinboard) {
        // The delegate reads m_entries at call time, so refilling the entries and calling
        // update_content is enough to change the list.
        list_widget(m_spinboard)
            .set_delegate({
                .get_cell_count = [this] { return static_cast<int>(m_entries.size()); },
                .create_cell = [this](const widget& list, int idx,
                                   const rectangle& rect) { return create_cell(list, idx, rect); },
            });
    }
    // Must be stored before update_page, which calls it.
    m_update_tab_callback = args.update_tab_callback;
    update_page(false);
    root.find_child("season_info_label").set_caption(m_manager->get_season_name());
    root.find_child("season_avatar").set_image_name(m_manager->get_season_icon().value_or(""));
    return root;
}

void seasons_rewards_page::on_page_showed(dialog& host)
{
    host.find_child(chest_bank::chest_bank_cell_placeholder).hide();
}

// Drops the lists that the cells and the claim checks read; update_data fills them again.
void seasons_rewards_page::on_end_page()
{
    m_entries.clear();
    m_season_rewards_completed.clear();
    m_season_rating_rewards.clear();
}

// Data comes first, then the label and the active cell that are derived from it, and the list
// last, since its cells read all of these. With restore_scroll_pos false the list is also scrolled
// to the active cell; a claim passes true so that the player stays where the button was pressed.
void seasons_rewards_page::update_page(bool restore_scroll_pos)
{
    call_if_set(m_update_tab_callback);
    update_data();
    update_abandoned_rewards_label();
    if (!m_spinboard)
        return;
    update_active_cell_index();
    list_widget(m_spinboard).update_content();
    if (!restore_scroll_pos)
        scroll_to_active_cell();
}

void seasons_rewards_page::update_data()
{
    const neighborhood::neighborhood_manager* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (!neighborhoods)
        return log_error("[update_data] error: invalid neighborhood_manager ");
    const std::optional<int> season_number = m_manager->get_current_season_num();
    const std::optional<std::string> season =
        season_number ? std::optional(std::to_string(*season_number)) : std::nullopt;
    const std::optional<std::string> own_id = neighborhoods->get_own_neighborhood_id();
    if (own_id && season)
        m_rating = m_manager->get_season_rating(own_id, season);

    // The set holds step indices counted from 0, like reward_index; values that are not numbers
    // are passed over.
    m_season_rewards_completed.clear();
    if (season)
        for (const json_value& value : m_manager->get_season_rewards_completed(*season))
            if (value.view().is_number())
                m_season_rewards_completed.insert(value.view().integer());
    m_season_rating_rewards = m_manager->get_all_season_rating_rewards(season);

    m_entries.clear();
    // With no current season, or no steps for it, the ladder stays empty.
    const std::vector<season_reward_step>* steps = season ? m_manager->get_season_rewards(season) : nullptr;
    if (!steps)
        return;
    // Items of one step become neighbouring entries with the same exp and reward_index, the clan's
    // before the user's. A first step with one clan item and two user items gives positions 1, 2
    // and 3, all with reward_index 0.
    for (std::size_t step = 0; step < steps->size(); ++step) {
        const season_reward_step& each = (*steps)[step];
        const auto add = [&](const clan_reward_items& items, reward_type type) {
            for (const auto& [name, item] : items)
                m_entries.push_back({.exp = each.min_rating_score,
                    .count = item.quantity,
                    .name = name,
                    .type = type,
                    .reward_index = static_cast<std::int64_t>(step)});
        };
        add(each.get_clan_rewards(), REWARD_TYPE_NEIGHBORHOOD);
        add(each.get_user_rewards(), REWARD_TYPE_USER);
    }
}

// position counts from 1 and must lie within m_entries. A clan entry is complete as soon as its
// step is among the season's rating rewards, with no claim needed; a user entry needs its step in
// the completed set.
bool seasons_rewards_page::user_has_completed_reward(int position) const
{
    const ladder_entry& entry = m_entries[static_cast<std::size_t>(position - 1)];
    return m_season_rewards_completed.contains(entry.reward_index) ||
        (entry.type == REWARD_TYPE_NEIGHBORHOOD && m_season_rating_rewards.contains(entry.reward_index));
}

// A step can be claimed only when the manager lists it among the season's rating rewards; the
// points in m_rating are not consulted here.
bool seasons_rewards_page::user_has_unavailable_reward(int position) const
{
    return !m_season_rating_rewards.contains(m_entries[static_cast<std::size_t>(position - 1)].reward_index);
}

// Counts items, not steps: a claimable step with two user items adds 2. Clan entries never add to
// it, because the same set that makes them available also makes them completed.
int seasons_rewards_page::get_abandoned_rewards_count() const
{
    int count = 0;
    for (int position = 1; position <= static_cast<int>(m_entries.size()); ++position)
        if (!user_has_completed_reward(position) && !user_has_unavailable_reward(position))
            ++count;
    return count;
}

// A null info, for a name that find_reward_info does not resolve, gives no button; neither do
// coins, gold and materials.
bool seasons_rewards_page::need_show_info_button(const object_info* info)
{
    return info && info->type_name != "coins" && info->type_name != "gold" && !info->is_material;
}

// The counter is sought in the whole window through window_child, not just under this page's root.
void seasons_rewards_page::update_abandoned_rewards_label() const
{
    const int count = get_abandoned_rewards_count();
    const widget counter = window_child("abandoned_rewards");
    if (count > 0) {
        window_child("abandoned_rewards_label").set_caption(std::to_string(count));
        counter.show();
    } else {
        counter.hide();
    }
}

// The last entry whose threshold is reached wins, as the loop runs on after a match. With
// thresholds 100, 100, 200 and a rating of 150 the active position is 2. It stays unset when there
// is no rating or the first threshold is not reached.
void seasons_rewards_page::update_active_cell_index()
{
    m_active_cell.reset();
    if (!m_rating)
        return;
    for (int position = 1; position <= static_cast<int>(m_entries.size()); ++position)
        if (m_entries[static_cast<std::size_t>(position - 1)].exp <= *m_rating)
            m_active_cell = position;
}

void seasons_rewards_page::scroll_to_active_cell() const
{
    if (!m_spinboard || !m_active_cell)
        return;
    const list_widget spinboard(m_spinboard);
    const double cell_width = spinboard.cell_width();
    if (cell_width <= 0)
        return;
    const double visible = spinboard.rect().width / cell_width;
    // Puts the middle of the active cell at the middle of the list. With cells 100 wide, a list
    // 400 wide and position 6, visible is 4 and the offset (6 - 2) * 100 - 50 = 350: the view
    // spans 350 to 750, and the cell, from 500 to 600, is centred at 550.
    const double offset = (*m_active_cell - visible / 2) * cell_width - cell_width / 2;
    spinboard.set_scroll_pos({offset, 0});
}

widget seasons_rewards_page::create_cell(const widget& spinboard, int idx, const rectangle& rect)
{
    const widget cell = spinboard.create_child(cell_layout, rect);
    cell.set_rect(rect);
    const int position = idx + 1;
    if (idx < 0 || idx >= static_cast<int>(m_entries.size()))
        return cell;
    const ladder_entry& entry = m_entries[static_cast<std::size_t>(idx)];
    const object_info* info = find_reward_info(entry.name);

    // The entry's own name stands in when the object is unknown or has no description.
    cell.child("reward_name").set_caption(info && !info->description.empty() ? info->description : entry.name);
    if (entry.type == REWARD_TYPE_USER)
        cell.child("reward_count").set_caption(count_caption(entry.count));
    const std::string points = to_text(entry.exp);
    cell.child("expirience").set_caption(points);
    cell.child("expirience_inactive").set_caption(points);
    if (const widget image = cell.find_child("reward_image"); image && info)
        set_texture(image, *info, idx);
    cell.child("info_button").set_visible(need_show_info_button(info)).set_action([info] {
        show_object_info_dialog(info);
    });
    // Everything below depends on the rating, and show_bar_ends and show_progress dereference it
    // unchecked, so a cell without one keeps just its reward and points.
    if (!m_rating)
        return cell;

    // The order matters for the chevron: show_state may paint it grey, then show_progress repaints
    // it green on the active cell and blue past it, so grey lasts only before the active cell.
    show_state(cell, idx, entry);
    show_bar_ends(cell, position, entry);
    show_progress(cell, position, entry);
    return cell;
}

// Picks one of three states: received, ready to take, or reached by points but not claimable. An
// entry that is not reached and not completed is left as the layout has it.
void seasons_rewards_page::show_state(const widget& cell, int idx, const ladder_entry& entry)
{
    const int position = idx + 1;
    const bool reached = m_active_cell && position <= *m_active_cell;
    const widget chevron = cell.child("cell_top");
    const widget take = cell.child("take_reward_button");
    if (user_has_completed_reward(position)) {
        cell.child("received_reward_label").show();
        chevron.set_image_name(device_texture("state_shewron_grey"));
    } else if (reached && !user_has_unavailable_reward(position)) {
        // Only user entries get this far, as a clan entry with an available step already counts as
        // completed above.
        cell.child("rank_progress_sign").show();
        take.show().set_action(guard([this, idx, take] {
            // Switched off before the request goes out, so that a second press does not send the
            // same claim; the error callback switches it on again.
            take.set_active(false);
            take_reward(idx, {}, guard([take] { take.set_active(true); }));
        }));
        chevron.set_image_name(device_texture("state_shewron_grey"));
    } else if (reached) {
        chevron.set_image_name(device_texture("state_shewron_grey"));
        cell.child("expirience").hide();
        cell.child("expirience_inactive").show();
        if (const widget grayscaled = cell.find_child("grayscaled")) {
            grayscaled.show();
            // The button is still shown, but pressing it explains the refusal instead of sending a
            // claim.
            take.show().set_action(take_reward_not_allowed_action);
            take.set_parent(grayscaled);
            if (entry.type == REWARD_TYPE_USER)
                cell.child("reward_count").set_parent(grayscaled);
        }
    }
}

// Trims the outer ends of the bar to the chevron's edges: the first cell's left part starts at the
// chevron's left edge, and the last cell's right part ends at its right edge. A lone entry is
// handled as the first.
void seasons_rewards_page::show_bar_ends(const widget& cell, int position, const ladder_entry& entry) const
{
    const rectangle top = cell.child("cell_top").rect();
    if (position == 1) {
        const widget left = cell.child("progress_bg_left");
        rectangle bar = left.rect();
        bar.x = top.x;
        left.set_rect(bar).set_source_type(image_source_type::fully);
        const widget fill = cell.child("progress_bg_fill_left");
        fill.set_image_name(device_texture("info_progress_fortune_wheel_2_left"))
            .set_source_type(image_source_type::fully);
        if (*m_rating >= 0) {
            // The first step fills from no points up to its own: full once it is reached, and full for a step of none.
            const double share = entry.exp > 0 ? std::clamp(*m_rating / entry.exp, 0.0, 1.0) : 1.0;
            rectangle area = fill.rect();
            area.width *= share;
            fill.show().set_rect(area);
        }
    } else if (position == static_cast<int>(m_entries.size())) {
        const widget right = cell.child("progress_bg_right");
        rectangle bar = right.rect();
        bar.width = top.x + top.width - bar.x;
        right.set_rect(bar).set_source_type(image_source_type::fully);
        // Strictly more: a rating equal to the last threshold leaves this end without a fill,
        // since there is no later step to progress towards.
        if (*m_rating > entry.exp) {
            const widget fill = cell.child("progress_bg_fill_right");
            rectangle area = fill.rect();
            area.width = bar.width;
            fill.show()
                .set_image_name(device_texture("info_progress_fortune_wheel_2_right"))
                .set_source_type(image_source_type::fully)
                .set_rect(area);
        }
    }
}

// The stretch between two thresholds is drawn by two cells: its first half is the right part of
// the active cell, its second half the left part of the next one. With thresholds 100 and 200 and
// a rating of 130, the right part is filled to 30 / 50 = 0.6 and the next cell shows no fill; at
// 170 the right part is full and the next cell's left part is filled to 20 / 50 = 0.4.
void seasons_rewards_page::show_progress(const widget& cell, int position, const ladder_entry& entry) const
{
    const widget fill_left = cell.child("progress_bg_fill_left");
    const widget fill_right = cell.child("progress_bg_fill_right");
    const widget rank = cell.child("rank_progress");
    const double rating = *m_rating;
    if (m_active_cell && position < *m_active_cell) {
        fill_left.show();
        fill_right.show();
        rank.set_image_name(device_texture("rank_progress_icon_1"));
    } else if (m_active_cell && position == *m_active_cell) {
        cell.child("cell_top").set_image_name(device_texture("state_shewron_green"));
        fill_left.show();
        rank.set_image_name(device_texture("rank_progress_icon_2"));
        if (position < static_cast<int>(m_entries.size())) {
            // position counts from 1, so as an index it already points at the following entry.
            const double next = m_entries[static_cast<std::size_t>(position)].exp;
            const double half = (next - entry.exp) / 2;
            if (rating - entry.exp > half) {
                fill_right.show();
            } else {
                fill_part_progress(fill_right, entry.exp, next, false, false);
                fill_right.set_source_type(image_source_type::fully);
            }
        }
    } else {
        cell.child("cell_bottom").set_color_type(lumo_substrate_color_type::grey);
        cell.child("expirience").hide();
        cell.child("expirience_inactive").show();
        rank.set_image_name(device_texture("progress_check_grey"));
        cell.child("cell_top").set_image_name(device_texture("state_shewron_blue"));
        if (m_active_cell && position == *m_active_cell + 1) {
            cell.child("progress_label").show().set_caption(to_text(rating));
            const double active_exp = m_entries[static_cast<std::size_t>(*m_active_cell - 1)].exp;
            const double half = (entry.exp - active_exp) / 2;
            if (rating - active_exp > half)
                fill_part_progress(fill_left, active_exp, entry.exp, true, true);
        } else if (position == 1 && !m_active_cell) {
            cell.child("progress_label_left_half").show().set_caption(to_text(rating));
        }
    }
}

// Covers half of the stretch from begin to end, the second half when is_next_cell is set. The
// width is scaled from the target's present one, so a second call on the same widget would shrink
// it again.
void seasons_rewards_page::fill_part_progress(
    const widget& target, double begin, double end, bool is_next_cell, bool need_left_progress_image) const
{
    target.show();
    const double half = (end - begin) / 2;
    const double from = begin + (is_next_cell ? half : 0);
    const double to = from + half;
    // An empty stretch counts as full, which avoids dividing by zero.
    const double share = to > from ? std::clamp((*m_rating - from) / (to - from), 0.0, 1.0) : 1.0;
    rectangle area = target.rect();
    area.width *= share;
    target.set_rect(area).set_image_name(device_texture(
        need_left_progress_image ? "info_progress_fortune_wheel_2_left" : "info_progress_fortune_wheel_2_right"));
}

// What is sent is the entry's step index, not its list index, so the claim covers the step and not
// the single item. An index outside the entries sends nothing and reports an error at once.
void seasons_rewards_page::take_reward(int idx, callback succ_callback, callback err_callback)
{
    if (idx < 0 || idx >= static_cast<int>(m_entries.size())) {
        if (err_callback)
            err_callback();
        return;
    }
    m_manager->take_season_rewards({m_entries[static_cast<std::size_t>(idx)].reward_index},
        guard([this, idx, succ_callback] {
            // Runs before the refresh because the flight starts from the image in the present cell
            // and reads the present entries.
            show_barn_update_animation(idx);
            update_page(true);
            if (succ_callback)
                succ_callback();
        }),
        // A refusal's answer carries the true lists, which the cells show again.
        guard([this, err_callback] {
            update_page(true);
            if (err_callback)
                err_callback();
        }));
}

void seasons_rewards_page::take_reward_not_allowed_action()
{
    clans_competitions_utils::show_not_allpwed_to_take_reward();
}

// The animator is made on the first flight and reused by later ones, so its parameters carry over
// between them.
void seasons_rewards_page::show_barn_update_animation(int idx)
{
    if (!m_host)
        return;
    if (!m_flight)
        m_flight.emplace(*m_host, barn_animator_params{.close_window = false, .disable_dialog = false});
    const widget from = window_child(award_widget_tag(idx));
    if (!from || idx < 0 || idx >= static_cast<int>(m_entries.size()))
        return;
    const std::string& name = m_entries[static_cast<std::size_t>(idx)].name;
    if (name == "gold") {
        m_flight->params.animation_type = animation_e::roll_out;
        m_flight->params.target_tag = std::string(hud_tags::gold);
    } else {
        // Clears the gold counter that an earlier flight may have left as the target.
        m_flight->params.target_tag.clear();
    }
    m_flight->fly_alongside({flying_reward(name, from.screen_rect())});
}

// The countdown reports through the callback whether the timer is to be seen, and
// set_timer_visible then shows either the timer's background or its substitute, never both.
void seasons_rewards_page::on_timer(millis tick)
{
    if (!get_page() || is_ended())
        return;
    m_countdown.on_timer(tick, m_end_date, m_date_time, [this](bool show) { set_timer_visible(show); });
}

void seasons_rewards_page::set_timer_visible(bool show) const
{
    get_page().find_child("time_bg").set_visible(show);
    get_page().find_child("timer_dummy").set_visible(!show);
}

// Gives an empty widget while there is no host.
widget seasons_rewards_page::window_child(std::string_view tag) const
{
    return m_host ? m_host->find_child(tag) : widget();
}

} // namespace city::clans_competitions
