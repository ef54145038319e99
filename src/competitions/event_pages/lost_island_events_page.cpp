/*
 * Builds the quests tab from a snapshot of the event, `m_event_struct`, which the header, the
 * reward plate and the list's cells read. `init_page` makes the snapshot first and fills the
 * widgets from it; quest news makes a new one, then redraws and scrolls the list. The list asks
 * for its cells through a delegate: the quest cells come first, then a reward cell, then one that
 * takes the overflow of the reward's plate. The timer pass runs a delayed second refresh and
 * closes the reward window once the event has no time left.
 */
#include "competitions/event_pages/lost_island_events_page.h"

#include "competitions/event_pages/event_quest_cells.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "competitions/event_pages/lost_island_events_final_reward_dlg.h"
#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions {
namespace {

using ui_utils::get_device_texture_name;

// In milliseconds, counted from the last timer pass seen before the news came.
constexpr millis extra_refresh_delay = 1000;
constexpr event_name competition_event_changed{"country_provider_id", "update_competition_event_id"};

} // namespace

widget lost_island_events_page::init_page(const event_page_args& args)
{
    if (!dialog().attached()) {
        log_error("init_page", "Warning! Invalid lost island competition dialog");
        return {};
    }
    const widget page = create_page_widget(m_look.layout, args.tag);
    // The snapshot has to exist before the header, the list and the plate are filled, since they
    // read it. When it can't be made, the page widget created just above is destroyed and the
    // caller gets an empty widget.
    if (!create_quest_list()) {
        log_error("init_page", "can't fill event struct");
        page.destroy();
        return {};
    }

    fill_header(page);
    m_spinboard = list_widget(page.child("quest_spinboard"));
    // Both delegate functions hold `this`, so the list may ask for cells only while this page
    // object lives. The delegate is set before `fill_list`, which is what makes the list ask.
    m_spinboard.set_delegate({.get_cell_count = [this] { return cell_count(); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_quest_cell(list, index, rect); }});
    fill_list();

    page.child("person_image").set_ready_progress_as_indicator().set_texture_name(m_event_struct.person_image);
    if (!m_event_struct.event->description.empty())
        page.child("description_label").set_caption(m_event_struct.event->description);
    fill_final_reward_plate(page, "init_page");
    if (!m_event_struct.background.empty())
        page.child("quest_spinboard_bg").set_texture_name(get_device_texture_name(m_event_struct.background));
    scroll_list();
    check_event_timer();
    return page;
}

// The list.

bool lost_island_events_page::create_quest_list()
{
    // The old snapshot goes first, so a failure below leaves an empty one with no items, no event
    // and no reward, not a stale mix. It also drops `reward_rect`, which the next reward cell has
    // to measure again.
    m_event_struct = {};
    const vorn_quest_id event_id = context().event_id;
    const vorn_quest* main_quest = quests_processor().get_quest_by(event_id);
    if (!main_quest) {
        log_error("create_quest_list", "can't get event with id = {}", event_id);
        return false;
    }
    // The id must lead to a quest and that quest's event name to a known event. The log line tells
    // an empty name from an unknown one.
    if (!quests_processor().get_event_by_name(main_quest->event)) {
        const std::string cause = main_quest->event.empty() ? std::string(", cause its name is empty")
                                                            : fmt::format(" by name = \"{}\"", main_quest->event);
        log_error("create_quest_list", "can't get event with id = {}{}", event_id, cause);
        return false;
    }

    const std::vector<const vorn_quest*> sorted = event_api::get_sort_quests_by_event_id(event_id);
    std::vector<list_item> items = build_quest_chain(
        sorted, {.excluded_departments = event_page_excluded_departments, .second_to_last_alone = true});
    std::string person = main_quest->person;
    item_amounts final_rewards;
    const int last = count_of(sorted);
    for (int position = 1; position <= last; ++position) {
        const vorn_quest& quest = *sorted[position - 1];
        // The main event quest gives neither a person nor rewards in this loop; its person was
        // already taken above as the first choice.
        if (quests_processor().is_main_event_quest(quest))
            continue;
        if (person.empty())
            person = quest.person;
        // The final rewards are read from the second to last quest in the sorted order: the fifth
        // of 6. With a single quest no position matches, and the rewards stay empty.
        if (position == last - 1)
            final_rewards = event_api::append_rewards(quest.id);
    }

    if (const event_link_updates* updates = get_event_link_updates(event_id)) {
        m_event_struct.background = updates->background;
        m_event_struct.target_room_id = updates->room_id;
    }
    // Must be set before `choose_final_reward`, which dereferences it.
    m_event_struct.event = main_quest;
    choose_final_reward(final_rewards);
    // An empty person stays empty and is not turned into a texture name made of the bare prefix.
    if (!person.empty())
        person = get_device_texture_name("progress_" + person);
    m_event_struct.name = main_quest->event;
    m_event_struct.item_list = std::move(items);
    m_event_struct.person_image = std::move(person);
    return true;
}

// The reward's name comes from the event's link updates, and its quantity only from an entry of
// the same name in `final_rewards`. Without updates the name stays empty; without such an entry
// the quantity stays absent and the plate shows the description instead of a count.
void lost_island_events_page::choose_final_reward(const item_amounts& final_rewards)
{
    const vorn_quest& main_quest = *m_event_struct.event;
    const event_link_updates* updates = get_event_link_updates(main_quest.id);
    if (!updates)
        return;
    m_event_struct.reward_name = final_reward_name(main_quest, *updates);
    if (const amount* quantity = find_in(final_rewards, m_event_struct.reward_name))
        m_event_struct.reward_quantity = *quantity;
}

int lost_island_events_page::cell_count() const
{
    return quest_chain_cell_count(count_of(m_event_struct.item_list), !m_event_struct.reward_name.empty(),
        final_reward_cells::reward_and_overflow, m_spinboard.visible_count());
}

void lost_island_events_page::fill_list()
{
    m_spinboard.update_content();
}

void lost_island_events_page::scroll_list()
{
    // The page is passed as a fraction, hence the cast before the division: 7 completed items with
    // 4 visible cells give 1.75, where whole numbers would give 1. The check on `visible` keeps
    // out a division by zero.
    if (const int visible = m_spinboard.visible_count(); visible > 0)
        m_spinboard.set_active_page(static_cast<double>(completed_chain_items(m_event_struct.item_list)) / visible);
}

// The header.

void lost_island_events_page::fill_header(const widget& page)
{
    const auto& room = m_event_struct.target_room_id;
    // The button appears only for a known room other than the one the player is in. Its presence
    // also picks the description widget below: the shorter one leaves the button its place, the
    // full one is used without it.
    const bool has_location_button = room && *room != vorn_city_tarvelund_room_none && *room != game().room_id;
    if (has_location_button) {
        page.child("goto_location_button").show().set_action([this] { go_to_room(); });
        if (const std::string label = tr("*CityGoToLocationButton_" + m_event_struct.name, ""); !label.empty())
            page.child("goto_location_label").set_caption(label);
    }
    const widget description =
        page.child(has_location_button ? "location_common_description" : "location_common_description_full").show();
    if (const std::string text = tr("*CityEventInfoDescription_" + m_event_struct.name, ""); !text.empty())
        description.set_caption(text);
}

// Serves both the page's header and the reward cell of the list, so the two holders need child
// widgets with the same tags. `log_context` tells in the log which of them failed.
void lost_island_events_page::fill_final_reward_plate(const widget& holder, std::string_view log_context)
{
    const object_info* info = find_info(m_event_struct.reward_name);
    if (!info) {
        log_error(log_context, "can't get reward info by type name \"{}\"", m_event_struct.reward_name);
        return;
    }
    holder.child("final_reward_image").set_ready_progress_as_indicator().set_texture_name(info->shop_image_path);
    if (const amount quantity = m_event_struct.reward_quantity.value_or(0); quantity > 1) {
        holder.child("final_reward_count_bg").show();
        holder.child("final_reward_count_lbl").set_caption(fmt::format("x{}", quantity));
    } else {
        holder.child("final_reward_descr_bg").show();
        holder.child("final_reward_descr_lbl").set_caption(info->description);
    }
    holder.child("final_reward_plate").set_action([this] { show_final_reward_window(); });
}

// Cells.

widget lost_island_events_page::create_quest_cell(const widget& list, int index, const rectangle& rect)
{
    const int position = index + 1;
    const int items = count_of(m_event_struct.item_list);
    // Without the step after the page's name, the cell's own lines still say where they come from.
    const bool names_step = !m_look.logs_where;
    // Positions count from 1 while the list's index counts from 0. With 5 items, 1 to 5 are
    // quests, 6 is the reward cell and 7 the overflow cell; anything else is logged and gets a
    // blank cell.
    if (position < 1 || position > items + 2) {
        log_error("create_quest_cell", "{}idx {} is wrong, must be from 1 to {}",
            names_step ? "create_quest_cell] " : "", position, items + 2);
        return list.create_child(rect);
    }

    if (position == items + 1) {
        const widget cell = list.create_child(m_look.reward_cell_layout, rect);
        if (!find_info(m_event_struct.reward_name)) {
            log_error("create_quest_cell", "{}with idx {}, can't get reward info by type name \"{}\"",
                names_step ? "create_quest_cell " : "", position, m_event_struct.reward_name);
            return cell;
        }
        fill_final_reward_plate(cell, "create_quest_cell");
        rectangle overflow = cell.child("final_reward_plate").rect();
        // The plate is wider than its cell, and what sticks out belongs to the next one: a plate
        // of 300 in a cell of 200 leaves a width of 100. The rectangle is stored for the cell at
        // `items + 2`, so this cell has to be created first.
        overflow.width -= cell.rect().width;
        m_event_struct.reward_rect = overflow;
        return cell;
    }

    if (position == items + 2) {
        const widget cell = list.create_child(rect);
        if (!m_event_struct.reward_rect) {
            log_error("create_quest_cell", "reward rect is empty for idx {}: [ 1 .. {} ]", position, cell_count());
            return cell;
        }
        // The button repeats the plate's action, so a tap on the part that reaches into this cell
        // opens the same reward window.
        framework()
            .json_ui_manager()
            .create_widget(cell, "lumo_image_button", *m_event_struct.reward_rect)
            .set_tag("inv_btn")
            .set_action([this] { show_final_reward_window(); });
        return cell;
    }

    const widget cell = list.create_child(m_look.quest_cell_layout, rect);
    cell.set_tag(fmt::format("{}_{}", cell.tag(), index));
    // The last argument compares with the count of all cells, not of quests, so when reward cells
    // follow the chain no quest cell gets true.
    fill_quest_chain_cell(cell, m_event_struct.item_list[index], position == cell_count());
    return cell;
}

// Refresh.

void lost_island_events_page::page_notify(const notification& event)
{
    if (event.is(competition_event_changed))
        return update_events_page();
    // A refusal, a command run again or an outside change may move the level that a quest asks: its cells are
    // filled again where the list stands.
    if (event.is(events::country_level_changed))
        return fill_list();
    if (!is_quest_chain_news(event))
        return;
    update_events_page();
    // News refreshes the page at once and again about a second later. With a last pass at 5000 the
    // second refresh is due at 6000, and further news before then moves it on instead of adding
    // another.
    m_extra_refresh_tick = m_last_tick + extra_refresh_delay;
}

// Rebuilds the snapshot and the list only; the header, the person and the page's own reward plate
// keep what `init_page` gave them. The scroll comes last because it depends on the new items.
void lost_island_events_page::update_events_page()
{
    if (!dialog().attached()) {
        log_error("update_events_page", "Warning! Invalid lost island competition dialog");
        return;
    }
    create_quest_list();
    fill_list();
    scroll_list();
}

void lost_island_events_page::on_page_timer(millis tick)
{
    if (!dialog().attached()) {
        log_error("on_events_page_timer", "Warning! Invalid lost island competition dialog");
        return;
    }
    m_last_tick = tick;
    check_event_timer();
    // Zero means that no refresh is pending. It is put back before the refresh, so each deadline
    // fires once.
    if (m_extra_refresh_tick != 0 && m_extra_refresh_tick <= tick) {
        m_extra_refresh_tick = 0;
        update_events_page();
    }
}

// Runs when the page is made and on every timer pass. Emptying the handle after closing keeps a
// later pass from ending the same window twice.
void lost_island_events_page::check_event_timer()
{
    if (get_quest_remaining_time(m_event_struct.event) <= 0 && m_final_reward_window) {
        m_final_reward_window.end_dialog();
        m_final_reward_window = {};
    }
}

// Actions.

void lost_island_events_page::show_final_reward_window()
{
    const object_info* info = find_info(m_event_struct.reward_name);
    if (!info)
        return;
    // The handle is kept so that `check_event_timer` can close the window when the event ends
    // under it.
    m_final_reward_window = show_dialog(
        m_look.final_reward_dlg, lost_island_events_final_reward_dlg_params{info, m_event_struct.reward_quantity});
}

void lost_island_events_page::go_to_room()
{
    // The id is copied out and the log line written before the windows close, since both read
    // members of this page.
    const int room_id = m_event_struct.target_room_id.value_or(vorn_city_tarvelund_room_none);
    conlog(
        "[{}{}] go to room with id = {}", m_look.page_name, m_look.logs_where ? "::on_goto_room_action" : "", room_id);
    // This closes the page's own window too: what follows holds values only.
    framework().windows().close_all_modals();
    framework().rooms_api().enter_room(
        room_id, [room_id] { city_utils::focus_room_object(room_id, false); },
        [] { framework().rooms_api().show_need_connect_message(false); });
}

} // namespace city::competitions
