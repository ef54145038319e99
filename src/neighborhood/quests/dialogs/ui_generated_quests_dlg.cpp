/*
 * Runs the clan quests window, with one row for the experience quest and one for the material
 * quest. `update_dialog` is the single entry for a redraw: it reads the waiting quests, asks which
 * commands each would accept, then refills the existing cells or has the table build new ones.
 * Quest events, changes of the country's state and a finished force completion lead back to it,
 * while `on_timer` touches only the countdown labels. Row numbers run from 1, whereas
 * `m_generated_quests`, `m_offers` and `m_timers` are indexed from 0, so row 2 reads element 1.
 */
#include "neighborhood/quests/dialogs/ui_generated_quests_dlg.h"

#include <array>

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/generated_quests_targets.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/quests/quests_events.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/services/emblem_service.h"
#include "support/text.h"

#include <algorithm>

namespace city::neighborhood {
namespace {

constexpr millis countdown_period = 1000;
constexpr std::string_view default_empty_text = "You haven't choosen task to get state expirience";

// Takes the row number counted from 1, not the table's cell index from 0.
bool is_material_row(int index)
{
    return index == 2;
}

/// What a reward entry of that type id shows; none for a type that the game does not know.
const object_info* reward_info(std::string_view type_id)
{
    // Two steps can fail, and both give null: the text is not a number, or no object has that id.
    const std::optional<std::int64_t> id = to_integer(type_id);
    return id ? find_info(*id) : nullptr;
}

} // namespace

const ui_generated_quests_dlg::row_kind& ui_generated_quests_dlg::row(int index)
{
    // The order must match the one in which `update_dialog` pushes its lists: experience first,
    // material second. Any index other than 2 gets the experience row.
    static constexpr row_kind rows[] = {
        {generated_quest_order, "*CityNeighborhoodEmptyExpTaskLabel", "miami_administration_final"},
        {generated_quest_buildsite, "*CityNeighborhoodEmptyMaterialTaskLabel",
            "neighborhood_room_port_orders_buildsite"},
    };
    return rows[is_material_row(index) ? 1 : 0];
}

void ui_generated_quests_dlg::on_init_dialog()
{
    // Bound before the content is loaded. A cell built before the first `update_dialog` finds no
    // quest lists, so `first_quest` gives null and the cell comes out as an empty row without
    // needing `m_quests`.
    bind_delegate("quests_table_delegate",
        {.get_cell_count = [] { return row_count; },
            .create_cell =
                [this](const widget& table, int index, const rectangle& rect) {
                    widget cell = table.create_child(rect);
                    framework().json_ui_manager().build_from_resource("ui_generated_quest_cell", cell);
                    // The table counts cells from 0 and the rest of the dialog counts rows from 1,
                    // hence the shift.
                    update_cell(cell, first_quest(index + 1), index + 1);
                    return cell;
                }});
    load_content("ui_generated_quests_dlg");
    if (const widget art = find_child("art_bg"))
        art.set_ready_progress_as_indicator();
    m_neighborhoods = framework().find_component<neighborhood_manager>();
    if (!m_neighborhoods) {
        errlog("[on_init_dialog] neighborhood_manager is nil");
        return close();
    }
    m_slots = framework().find_component<order_slots_manager>();
    if (!m_slots) {
        errlog("can't get order_slots_manager");
        return close();
    }
    // A copy taken once when the window opens; the title, the emblem and both ways into the
    // capital use it for as long as the window lives.
    active_neighborhood = m_neighborhoods->get_own_neighborhood();
    if (!active_neighborhood.name.empty())
        find_child("neighborhood_title").set_caption(active_neighborhood.name);
    if (emblem_model_service* emblems = emblem_model(); emblems && !active_neighborhood.id.empty())
        if (const widget emblem = find_child("neighborhood_emblem_widget"))
            emblems->build_widget(emblem, active_neighborhood.emblem, "neighborhood_emblem_widget");
    find_child("capital_button").set_action(guard([this] {
        m_neighborhoods->enter_neighborhood_room(active_neighborhood.id);
    }));
    update_dialog();
}

void ui_generated_quests_dlg::on_post_init_dialog()
{
    find_child("info_button").show().set_action([] { neighborhood_utils::show_neighborhood_info_dlg(); });
}

// Everything kept per row is cleared first, so that a missing manager leaves no stale quest, timer
// or offer behind. The offers must be worked out before the table is touched, because
// `update_buttons` reads them from `m_offers` while cells are filled.
void ui_generated_quests_dlg::update_dialog()
{
    m_generated_quests.clear();
    m_timers.fill(std::nullopt);
    m_offers.fill({});
    if (!m_quests)
        m_quests = framework().find_component<generated_quests_manager>();
    if (!m_quests)
        return;
    // The position in this list is the row: the experience quests land in element 0 for row 1, the
    // material quests in element 1 for row 2.
    m_generated_quests.push_back(m_quests->get_waiting_generated_quests_with_type_natural(generated_quest_order));
    m_generated_quests.push_back(m_quests->get_waiting_generated_quests_with_type_natural(generated_quest_buildsite));
    for (int index = 1; index <= row_count; ++index)
        m_offers[static_cast<std::size_t>(index - 1)] = ask_offer(first_quest(index).get());
    if (const list_widget table{find_child("quests_table")}) {
        if (!refill_rows(table))
            table.update_content();
        table.scroll_to_top();
    }
}

// Writes new values into the cells already on screen, and returns false when the table has to
// build them anew. It is all or nothing: the first pass checks each row and the second writes, so
// a refusal leaves no row half updated.
bool ui_generated_quests_dlg::refill_rows(const list_widget& table)
{
    if (table.cell_count() != row_count)
        return false;
    std::array<row_look, row_count> looks;
    for (int index = 1; index <= row_count; ++index) {
        const widget cell = table.cell(index - 1);
        const auto filled = m_filled_rows.find(index);
        looks[index - 1] = look_of(first_quest(index).get());
        // The fill functions show and grey out parts but do not undo it, so a cell can be reused
        // only for the same look. A row going from empty to a quest, or from active to expired,
        // fails here and gets a fresh cell. The cell itself must also be the one recorded, since
        // the table may have replaced it.
        if (!cell || filled == m_filled_rows.end() || filled->second.cell != cell ||
            filled->second.look != looks[index - 1])
            return false;
    }
    for (int index = 1; index <= row_count; ++index)
        update_cell(table.cell(index - 1), first_quest(index), index, looks[index - 1]);
    return true;
}

// Gives null for an empty list and also for a list not read yet. An index of 0 wraps to a huge
// unsigned number, fails the size check and gives null as well.
shared_quest ui_generated_quests_dlg::first_quest(int index) const
{
    const auto list = static_cast<std::size_t>(index - 1);
    return list < m_generated_quests.size() && !m_generated_quests[list].empty() ? m_generated_quests[list].front()
                                                                                 : nullptr;
}

// Gathers what decides which parts of a cell are shown or greyed, leaving out values such as
// counts and texts that a refill can overwrite. An empty row has the default look. `m_quests` may
// be used without a check because a quest can come only from lists that `update_dialog` filled
// after finding it.
ui_generated_quests_dlg::row_look ui_generated_quests_dlg::look_of(const generated_quest* quest) const
{
    if (!quest)
        return {};
    const bool has_rewards = quest->rewards && !quest->rewards->empty();
    // A reward counts as shown only if at least one of its types is known, the same test by which
    // `update_reward` skips entries.
    return {.has_quest = true,
        .is_active = m_quests->get_time_to_tick(quest) > 0,
        .shows_reward = has_rewards &&
            std::ranges::any_of(quest->rewards->front(), [](const auto& entry) { return reward_info(entry.first); }),
        .shows_goal_images = generated_quests_manager::has_goal_images(quest)};
}

// Used when the table builds a cell; `refill_rows` calls the other overload with the look it has
// already computed.
void ui_generated_quests_dlg::update_cell(const widget& cell, const shared_quest& quest, int index)
{
    update_cell(cell, quest, index, look_of(quest.get()));
}

void ui_generated_quests_dlg::update_cell(const widget& cell, const shared_quest& quest, int index, row_look look)
{
    filled_row& filled = m_filled_rows[index];
    // The drawn icon is carried over only if this is the same cell; a new cell has nothing drawn
    // in it. It is moved out before the record is reset, and the record gets an icon again only at
    // the end, so an empty row keeps none.
    std::optional<drawn_icon> drawn = filled.cell == cell ? std::move(filled.icon) : std::nullopt;
    filled = {cell, look, std::nullopt};
    if (!quest) {
        cell.find_child("empty_cell").show();
        cell.find_child("empty_cell_label").set_caption(tr(row(index).empty_key, default_empty_text));
        cell.find_child("take_task_button").set_action(guard([this, index] {
            go_to_neiborhood(row(index).focus_object);
        }));
        return;
    }
    cell.find_child("cell_bg").show();
    const bool active = look.is_active;
    update_buttons(cell, quest, index, active);
    update_progress(cell, *quest, active);
    update_reward(cell, *quest, index, active);
    update_cell_label(cell, *quest, active);
    filled.icon = update_cell_icon(cell, *quest, active, std::move(drawn));
    // Only an active row registers its timer. `update_dialog` has cleared `m_timers`, so the label
    // of an expired or empty row is not touched by `on_timer`.
    if (active) {
        const widget timer = cell.find_child("cell_timer_label");
        timer.set_time(static_cast<double>(m_quests->get_time_to_tick(quest.get())));
        m_timers[static_cast<std::size_t>(index - 1)] = timer;
    }
}

ui_generated_quests_dlg::row_offer ui_generated_quests_dlg::ask_offer(const generated_quest* quest) const
{
    if (!quest || !m_quests)
        return {};
    // A refusal for lack of money still counts as an offer, so the button stays visible to a
    // player who cannot pay yet; any other refusal hides it.
    const rule_verdict force =
        m_quests->ask_force_complete_quest(*quest, m_quests->get_first_open_goal_index(quest));
    return {.clean = m_quests->ask_clean_quest(quest->id).passes,
        .cancel = m_quests->ask_cancel_quest(quest->id).passes,
        .force_complete = force.passes || force.is_refused_as(refusal_kind::money_short)};
}

void ui_generated_quests_dlg::update_buttons(const widget& cell, const shared_quest& quest, int index, bool active)
{
    // What the quest's commands would take decides its buttons: a task whose completion is under way is no longer
    // cancelled, nor cleaned once its time is up.
    const row_offer offer = m_offers[static_cast<std::size_t>(index - 1)];
    cell.find_child("clear_task_button").set_visible(offer.clean).set_action(guard([this, id = quest->id] {
        m_quests->send_clean_quest_cmd(id);
    }));
    // The action holds the shared quest, which keeps the goal alive while its address is passed
    // on. It does not use the dialog, unlike the other buttons' actions.
    cell.find_child("search_button").set_visible(active).set_action([quest] {
        if (quest->goals && !quest->goals->empty())
            generated_quests_targets::show_goal_target(&quest->goals->front());
    });
    cell.find_child("cancel_button").set_visible(offer.cancel).set_action(guard([this, quest, index] {
        cancel_quest(quest, index);
    }));
    // The two kinds of row draw the cancel button with different pictures, so only the one
    // belonging to this row is switched.
    if (is_material_row(index))
        cell.find_child("delete_button_image").set_visible(offer.cancel);
    else
        cell.find_child("cancel_button_image").set_visible(offer.cancel);
    const widget complete = cell.find_child("complete_button");
    // Filled alike whether shown or not: a row refilled reads as one drawn afresh. A task whose time is up offers
    // no force, though its completion is under way and the force's rules would still take it.
    complete.set_visible(active && offer.force_complete);
    // One value feeds both the label and the click, so the purchase starts from the price that the
    // player saw, even if the cost has changed since.
    const amount cost = m_quests->get_force_complete_cost(quest.get());
    complete.find_child("complete_button_label")
        .set_caption(replace_fields(
            tr("*CityGeneratedQuestsForceComplete", "Complete for {tb_icon} {value}"), {{"value", cost}}));
    complete.set_action(guard([this, quest, index, cost] { complete_for_tarvbucks(quest, index, cost); }));
}

// `shown_cost` is the price on the button, while `cost_now` reads the current one whenever it is
// called; the purchase helper receives both. The last callback redraws the rows, which puts the
// current cost on the button.
void ui_generated_quests_dlg::complete_for_tarvbucks(const shared_quest& quest, int index, amount shown_cost)
{
    const auto cost_now = guard_or(amount{0}, [this, quest] { return m_quests->get_force_complete_cost(quest.get()); });
    const std::string product = is_material_row(index)
        ? tr("*CityNeighborhoodBuyForTbMaterialsLabel", "neighborhood materials")
        : tr("*CityNeighborhoodBuyForTbExpLabel", "neighborhood expirience");
    ui_utils::show_buy_at_shown_price(shown_cost, cost_now, guard([this, quest] {
        // The interface is locked before the command goes, and both outcomes unlock it; a path
        // that forgot to would leave the window locked. On success the rows are redrawn first, so
        // the player regains control over the new state.
        lock();
        m_quests->send_force_complete_quest_cmd(quest, m_quests->get_first_open_goal_index(quest.get()), guard([this] {
            update_dialog();
            unlock();
        }),
            guard([this] { unlock(); }));
    }),
        guard([this] { update_dialog(); }), product);
}

void ui_generated_quests_dlg::cancel_quest(const shared_quest& quest, int index) const
{
    std::string text;
    if (is_material_row(index)) {
        // Milliseconds to minutes: 1800000 gives 30. The division is done in doubles, so 90000
        // gives 1.5 rather than 1.
        const double minutes = static_cast<double>(m_quests->get_config_cooldown_time(quest.get())) / 60 / 1000;
        text = replace_fields(tr("*CityNeighborhoodCancelMaterialTaskCaption",
                                  "The next task will be available only\n after {cooldown_time} minutes. Cancel task?"),
            {{"cooldown_time", minutes}});
    } else {
        text = tr("*CityNeighborhoodCancelExperienceTaskCaption", "Cancel task?");
    }
    // The command goes only from the dialog's callback. The id is copied into it, since the
    // callback runs after this method has returned.
    framework().dialogs().show_message_cancel_ok_msgbox(
        guard([this, id = quest->id] { m_quests->send_cancel_quest_cmd(id); }), "", text);
}

void ui_generated_quests_dlg::update_progress(const widget& cell, const generated_quest& quest, bool active) const
{
    double target = 0;
    double current = 0;
    // An expired quest keeps both numbers at 0, which empties the bar. For an active one with a
    // count of 8, a counter of 3 shows "3 / 8" and a counter of -1 shows "8 / 8"; without counters
    // it shows "0 / 8".
    if (active && quest.goals && !quest.goals->empty()) {
        target = quest.goals->front().count;
        if (quest.counters && !quest.counters->empty())
            current = static_cast<double>(quest.counters->front());
    }
    // A goal made ready holds -1; it shows as done.
    if (current == -1)
        current = target;
    cell.find_child("cell_progress_label")
        .set_caption(active ? format_checked("%i / %i", {to_whole(current), to_whole(target)})
                            : tr("*CityNeighborhoodExpiredQuestLabel", "Time is up"));
    cell.find_child("task_progress").set_range(0, target).set_pos(current);
}

void ui_generated_quests_dlg::update_reward(
    const widget& cell, const generated_quest& quest, int index, bool active) const
{
    // Nothing here restores the active colours, so an active quest must not be drawn into a cell
    // greyed earlier; the look check in `refill_rows` sees to that.
    if (!active) {
        cell.find_child("reward_icon_grey").set_disabled(true).set_alpha(0.9);
        cell.find_child("reward_badge_bg").set_image_name(ui_utils::get_texture_name("reward_bage_lock"));
        cell.find_child("reward_label").set_color(rgba::from_shares(0.36, 0.36, 0.36));
    }
    if (!quest.rewards || quest.rewards->empty())
        return;
    const widget container = cell.find_child("reward_container");
    // Only the quest's first reward is read. Its entries share one icon and one label, so when
    // several types are known the last one stands; unknown types are skipped.
    for (const auto& [type_id, quantity] : quest.rewards->front()) {
        const object_info* info = reward_info(type_id);
        if (!info)
            continue;
        container.find_child("reward_icon")
            .set_texture_name(is_material_row(index) ? ui_utils::get_device_texture_name(info->my_quests_image_name)
                                                     : info->shop_image_path);
        container.find_child("reward_label").set_caption("+" + to_text(quantity));
    }
}

void ui_generated_quests_dlg::update_cell_label(const widget& cell, const generated_quest& quest, bool active) const
{
    cell.find_child("cell_label")
        .set_caption(m_slots->get_goal_description(&quest))
        .set_color(rgba::from_shares(0, 0, 0, active ? 1.0 : 0.5));
}

// Returns the record of what the cell now shows, for the next refill to compare with. `drawn` is
// none for a new cell, which forces a drawing.
std::optional<ui_generated_quests_dlg::drawn_icon> ui_generated_quests_dlg::update_cell_icon(
    const widget& cell, const generated_quest& quest, bool active, std::optional<drawn_icon> drawn) const
{
    if (!active) {
        cell.find_child("cell_image_grey").set_disabled(true);
        cell.find_child("icon_frame").set_image_name(ui_utils::get_texture_name("icon_frame_lock"));
        cell.find_child("arrow").set_image_name(ui_utils::get_texture_name("icon_bg_arrow_lock"));
    }
    if (!generated_quests_manager::has_goal_images(&quest))
        return std::nullopt;
    // Only the quest's goal images and whether it is active decide what is drawn.
    const std::vector<goal_image>& images = quest.goals->front().images;
    // The pictures are filled again only when the images or the activity differ from those drawn.
    // A change of the counter alone therefore leaves the icon as it is.
    const bool is_active = m_quests->quest_is_active(&quest);
    if (drawn && drawn->images == images && drawn->is_active == is_active)
        return drawn;
    widget image = cell.find_child("cell_image");
    m_quests->fill_generated_quest_icons(image, &quest);
    // Without the image widget nothing is recorded, so the next refill tries to draw again.
    return image ? std::optional<drawn_icon>({images, is_active}) : std::nullopt;
}

// Outside the capital it asks first and leaves this window open; inside, it closes the window and
// then moves the focus to the object.
void ui_generated_quests_dlg::go_to_neiborhood(std::string_view object_name_to_focus)
{
    if (!m_neighborhoods->is_in_neighborhood_room()) {
        const window confirm = create_dialog(ui_neighborhood_confirm_dlg,
            ui_neighborhood_confirm_params{neighborhood_confirm_params{
                .caption = tr("*CityNeighborhoodStateCapital", "State capital"),
                .text = tr("*CityNeighborhoodGoToCapitalText", "You have to go to capital in order to recieve tasks"),
                .ok_button_text = tr("*CityGotoButton", "Go to"),
                .cancel_button_text = tr("*CityNeighborhoodGotoCapitalCancel", "Stay"),
                .ok_callback =
                    [manager = m_neighborhoods, id = active_neighborhood.id,
                        focus = std::string(object_name_to_focus)] { manager->enter_neighborhood_room(id, focus); },
            }});
        if (!confirm)
            return errlog("failed to create ui_neighborhood_confirm_dlg dialog");
        confirm.do_modal();
        return;
    }
    close();
    m_neighborhoods->focus_on_object_with_name(std::string(object_name_to_focus));
}

void ui_generated_quests_dlg::lock()
{
    // Repeated calls lock the interface only once: the flag is set and its old value tested in one
    // step.
    if (std::exchange(m_is_dialog_locked, true))
        return;
    host().lock_interface();
}

void ui_generated_quests_dlg::on_timer(millis tick)
{
    // `num_tick` is the time before which nothing is refreshed. After a refresh at 2000 it is
    // 3000, and the first tick above that refreshes again.
    if (tick <= num_tick)
        return;
    num_tick = tick + countdown_period;
    if (m_generated_quests.empty() || !m_quests)
        return;
    for (int index = 1; index <= static_cast<int>(m_generated_quests.size()); ++index) {
        const std::vector<shared_quest>& list = m_generated_quests[static_cast<std::size_t>(index - 1)];
        // An empty list gives -1, which the check below treats like a quest out of time: the label
        // is left alone. Showing a row as expired is the work of `update_dialog`, not of this
        // loop.
        const std::int64_t left = list.empty() ? -1 : m_quests->get_time_to_expire(list.front().get());
        const std::optional<widget>& timer = m_timers[static_cast<std::size_t>(index - 1)];
        if (left > 0 && timer)
            timer->set_time(static_cast<double>(left));
    }
}

void ui_generated_quests_dlg::notify_callback(const notification& event)
{
    // The order of the checks matters. Quest changes are handled first because the next check
    // drops whatever else comes from the quests provider; moved below it, a quest change from that
    // provider would no longer redraw the rows.
    if (quests_events::is_quest_change(event))
        return update_dialog();
    if (event.provider_id == quests_events::provider)
        return;
    if (event.is(events::on_neighborhood_changed)) {
        // Without a clan of their own the player has no quests to see here, so the window closes;
        // other changes of the clan do not redraw it.
        if (!m_neighborhoods->has_own_neighborhood())
            close();
        return;
    }
    if (event.is(city::events::country_game_state_changed))
        update_dialog();
}

} // namespace city::neighborhood
