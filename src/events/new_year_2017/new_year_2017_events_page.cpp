/*
 * Shows the sub-events of an event or competition as one list and the quest chain of the selected
 * sub-event as another. init_page gathers the sub-event ids, build_item_list_list turns them into
 * records, and update_selected_event picks one; the cell builders then read those records by index
 * whenever a list is filled. The records also keep the timer widgets of their cells, which
 * update_timers writes to on each pass. Because of that, a rebuild of the records has to be
 * followed by update_event_page, as refresh does. Quest news triggers one refresh at once and a
 * second one a little later.
 */
#include "events/new_year_2017/new_year_2017_events_page.h"

#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/model/rooms_api.h"
#include "engine/new_year_2017/community_competition.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::new_year_2017 {
namespace {

using competitions::quest_chain_item_type;
using ui_utils::get_device_texture_name;

// In milliseconds, added to the tick of the last timer pass.
constexpr millis extra_refresh_delay = 1000;
constexpr event_name competition_event_changed{"country_provider_id", "update_competition_event_id"};
constexpr int new_year_room_id = 100;
constexpr std::string_view new_year_room_target = "new_year2017_tree_stage1";

competition_registry* competitions_record()
{
    return framework().find_component<competition_registry>();
}

// Takes the expiry as an argument because it depends on the page's options, which only is_expired
// knows.
bool is_running(const vorn_quest& quest, bool expired)
{
    return quest.started && !quest.completed && !expired;
}

} // namespace

widget sub_events_page::init_page(const competitions::event_page_args& args)
{
    if (!dialog().attached()) {
        errlog("[{}] [init_page] ERROR! no dialog", m_options.page_name);
        return {};
    }
    const vorn_quest_id main_id = context().event_id;
    // There are two sources of sub-events: the quests of the main quest's own event, or the list
    // of the registered competition. Only the first sets m_event_name, so only there can
    // fill_location show a description for the event.
    if (m_options.sub_events_of_main_event) {
        if (const vorn_quest* main_quest = quests_processor().get_quest_by(main_id)) {
            m_event_name = main_quest->event;
            if (const vorn_quest_event* event = quests_processor().get_event_by_name(main_quest->event))
                m_event_id_list = competitions::facts_of_event(*event).quest_ids;
            read_event_updates();
        }
    } else if (const competition_registry* record = competitions_record()) {
        if (const competition_info* competition = record->get_competition(main_id)) {
            // A competition without its quest ends in an empty widget, while an unknown main quest
            // or competition still gives a page, just without sub-events.
            if (!quests_processor().get_quest_by(main_id)) {
                errlog("[{}] [init_page] ERROR! no competition quest with id = {}", m_options.page_name, main_id);
                return {};
            }
            m_event_id_list = get_events_ids(*competition);
            read_event_updates();
        }
    }

    const widget page = create_page_widget(m_options.layout, args.tag);
    // The records come first, then the selection that searches them. Both must be ready before the
    // lists below are filled, because the cells read them.
    build_item_list_list();
    update_selected_event();

    if (const widget events = page.find_child("event_spinboard")) {
        m_event_list = list_widget(events);
        // The delegate looks into m_item_list_list at the time of the call, so the records may be
        // replaced without setting it again, as long as update_content follows.
        m_event_list.set_delegate({.get_cell_count = [this] { return static_cast<int>(m_item_list_list.size()); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_event_cell(list, index, rect); }});
        m_event_list.update_content();
    }
    fill_location(page);

    m_quests_background = page.find_child("quests_spinboard_bg");
    if (const widget quests = page.find_child("quest_spinboard")) {
        m_quest_list = list_widget(quests);
        m_quest_list.set_delegate({.get_cell_count = [this] { return quest_cell_count(); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_quest_cell(list, index, rect); }});
        m_quest_list.update_content();
    }
    set_quests_background();
    // Comes after the list is filled, as the page to scroll to depends on its visible cell count.
    scroll_quest_list();
    update_timers();
    return page;
}

void sub_events_page::read_event_updates()
{
    if (const competitions::event_link_updates* updates = competitions::get_event_link_updates(context().event_id)) {
        m_default_background = updates->background;
        // Without a room of its own the event gets the "none" value, and fill_location then offers
        // no travel button.
        m_target_room_id = updates->room_id.value_or(vorn_city_tarvelund_room_none);
    }
}

bool sub_events_page::has_competition() const
{
    const competition_registry* record = competitions_record();
    return record && record->get_competition(context().event_id);
}

bool sub_events_page::is_expired(const vorn_quest& quest) const
{
    // Expiry checks of the page come through here, so that the cells, the timers and the selection
    // agree on one rule.
    return competitions::is_event_quest_expired(quest, m_options.expiry);
}

// The sub-events.

void sub_events_page::build_item_list_list()
{
    // Drops the widgets stored in the old records as well. The new records have no timer labels
    // until create_event_cell sets them, and the timer updates skip empty labels.
    m_item_list_list.clear();
    for (const vorn_quest_id id : m_event_id_list) {
        const vorn_quest* quest = quests_processor().get_quest_by(id);
        // An unknown quest ends the build, keeping what came before it: of ids 1, 2 and 3 with 2
        // unknown, only 1 gets a record.
        if (!quest) {
            errlog("[{}] [create_item_lists] ERROR! no event with id = {}", m_options.page_name, id);
            return;
        }
        // A quest whose event is unknown gets an empty chain, but still a record and thus a cell.
        const std::vector<const vorn_quest*> sorted = quests_processor().get_event_by_name(quest->event)
            ? event_api::get_sort_quests_by_event_id(id)
            : std::vector<const vorn_quest*>();
        sub_event_record record{.id = id, .event = quest};
        // The cell's name and picture come from the main quest of the sub-event; if several match,
        // the last one wins. An image "tree" becomes "tree_gui".
        for (const vorn_quest* each : sorted)
            if (quests_processor().is_main_event_quest(*each)) {
                record.item_event.name = each->name;
                record.item_event.image = each->image + "_gui";
            }
        record.item_list = competitions::build_quest_chain(sorted,
            {.excluded_departments = competitions::event_page_excluded_departments, .second_to_last_alone = true});
        // One less than the sorted quests, among which the main quest is looked for above: 6
        // quests give 5. The lower bound keeps an empty list at 0 instead of -1.
        record.quests_count = std::max(0, static_cast<int>(sorted.size()) - 1);
        if (const competitions::event_link_updates* updates = competitions::get_event_link_updates(id)) {
            record.reward_name = competitions::final_reward_name(*quest, *updates, m_options.expiry);
            record.background = updates->background;
        }
        // The last quest of the chain identifies the sub-event in last_shown_event_id.
        // open_sub_event stores it and update_selected_event searches for it, so both depend on
        // this choice.
        if (!record.item_list.empty())
            record.quest = record.item_list.back().quest->id;
        m_item_list_list.push_back(std::move(record));
    }
}

// Tries three sources in turn: the level requested by the opener, the sub-event shown last, and
// the state of the quests. m_select_event counts from 1, so the record belonging to it is at
// m_select_event - 1.
void sub_events_page::update_selected_event()
{
    const int count = static_cast<int>(m_item_list_list.size());
    const auto& hint = context().custom_select_level;
    // The hint is compared with the sub-event's own id, unlike the remembered value below, which
    // is matched against the last quest of the chain. A hint of 0 or one that matches nothing
    // falls through.
    for (int number = 1; number <= count; ++number)
        if (hint != 0 && m_item_list_list[number - 1].id == hint) {
            m_select_event = number;
            return;
        }

    const competition_registry* record = competitions_record();
    // -1 covers both a missing registry and a registry with nothing remembered.
    const vorn_quest_id remembered = record ? record->last_shown_event_id : -1;
    if (remembered == -1) {
        // The first running sub-event; else the last started one that is not done; else the last done; else the first.
        m_select_event = 1;
        // Keeps a later completed sub-event from replacing an unfinished one. With completed,
        // expired but unfinished, completed, the choice goes 1, then 2, and stays 2. With
        // completed, completed, not started it ends at 2. A running one ends the search at once.
        bool met_unfinished = false;
        for (int number = 1; number <= count; ++number) {
            const vorn_quest& quest = *m_item_list_list[number - 1].event;
            if (is_running(quest, is_expired(quest))) {
                m_select_event = number;
                return;
            }
            if (quest.started && !quest.completed) {
                m_select_event = number;
                met_unfinished = true;
            } else if (quest.completed && !met_unfinished) {
                m_select_event = number;
            }
        }
        return;
    }
    // When no record matches the remembered quest, the selection stays as it was.
    for (int number = 1; number <= count; ++number)
        if (m_item_list_list[number - 1].quest == remembered) {
            m_select_event = number;
            return;
        }
}

// Null when the number fits no record, as with an empty list, so callers have to check. The
// pointer leads into m_item_list_list and must not be kept across a rebuild.
const sub_events_page::sub_event_record* sub_events_page::selected_record() const
{
    if (m_select_event < 1 || m_select_event > static_cast<int>(m_item_list_list.size()))
        return nullptr;
    return &m_item_list_list[m_select_event - 1];
}

void sub_events_page::open_sub_event(int number)
{
    // The selected cell carries the same click action, and this makes such a click do nothing.
    if (number == m_select_event)
        return;
    m_select_event = number;
    const sub_event_record* record = selected_record();
    competition_registry* competitions = competitions_record();
    // The registry is shared beyond this page, so the choice is stored only for the sub-events of
    // a main event or for a registered competition. A chain without quests has no id to store.
    const bool remembers = m_options.sub_events_of_main_event || has_competition();
    if (record && record->quest != 0 && competitions && remembers)
        competitions->last_shown_event_id = record->quest;
    set_quests_background();
    // Only the cells are built again. The records stay, since a new selection changes none of
    // their data.
    update_event_page();
}

void sub_events_page::set_quests_background() const
{
    const sub_event_record* record = selected_record();
    // A missing and an empty background of the sub-event both fall back to the one of the whole
    // event.
    const std::string& background =
        record && record->background && !record->background->empty() ? *record->background : m_default_background;
    m_quests_background.set_texture_name(get_device_texture_name(background));
}

void sub_events_page::update_event_page()
{
    // The cells are about to be created anew. Clearing the labels first keeps the timer from
    // writing to old ones; create_event_cell fills in those of running sub-events.
    for (sub_event_record& record : m_item_list_list)
        record.timer_label = {};
    if (m_quest_list)
        m_quest_list.update_content();
    if (m_event_list)
        m_event_list.update_content();
    scroll_quest_list();
}

void sub_events_page::scroll_quest_list() const
{
    const sub_event_record* record = selected_record();
    if (!record || !m_quest_list)
        return;
    // The position is in pages and may be a fraction: 5 completed items with 4 visible cells give
    // 1.25. Whole-number division would give 1 and stop one cell short. The check for visible > 0
    // also prevents a division by zero.
    if (const int visible = m_quest_list.visible_count(); visible > 0)
        m_quest_list.set_active_page(
            static_cast<double>(competitions::completed_chain_items(record->item_list)) / visible);
}

// The sub-event cells.

widget sub_events_page::create_event_cell(const widget& list, int index, const rectangle& rect)
{
    const widget cell = list.create_child(m_options.event_cell_layout, rect);
    // A changeable reference, because the cell stores its timer widgets in the record for the
    // later countdown updates.
    sub_event_record& record = m_item_list_list.at(static_cast<std::size_t>(index));
    const int number = index + 1;
    cell.child("description_event_label").set_caption(record.item_event.name);
    const widget plate_widget = cell.find_child("cell_plate");
    if (!plate_widget)
        return cell;
    cell.child("event_image").set_ready_progress_as_indicator().set_texture_name(record.item_event.image);
    const vorn_quest* quest = quests_processor().get_quest_by(record.id);
    if (!quest)
        return cell;
    fill_counter(cell, record, *quest);

    const substrate_widget plate(plate_widget);
    const bool selected = number == m_select_event;
    // Captures by reference, which is fine only because it is called within this method. The open
    // action is kept by the widgets after the return, so it holds the number by value.
    const auto mark_selected = [&cell, &plate] {
        plate.set_hover_color(lumo_substrate_hover_color_type::green).set_hover_view(lumo_substrate_hover_view::bottom);
        cell.child("event_arrow").show().set_image_name(get_device_texture_name("new_year_green_tail"));
    };
    const auto open = [this, number] { open_sub_event(number); };

    // An expired sub-event that was not completed also comes here: it can still be opened, but it
    // loses the yellow colour and its countdown is not updated.
    if (quest->started && !quest->completed) {
        if (selected) {
            cell.child("selected_label").show();
            mark_selected();
        } else {
            cell.child("show_event").show().set_action(open);
            plate.set_hover_view(lumo_substrate_hover_view::none);
        }
        if (!is_expired(*quest))
            plate_widget.set_color_type(lumo_substrate_color_type::yellow);
        // Both widgets must be stored before update_running_timer is called, as it works on the
        // record and not on the cell.
        record.event_timer = cell.child("event_timer");
        record.timer_label = record.event_timer.child("event_timer_label");
        update_running_timer(record);
        cell.child("active_event_frame").show();
        plate.set_action(open);
    } else if (quest->completed) {
        cell.child("completed_label").show();
        cell.child("complete_event_frame").show();
        if (selected)
            mark_selected();
        else
            plate.set_hover_view(lumo_substrate_hover_view::none);
        // A completed sub-event can still be opened to look at its chain.
        plate.set_action(open);
    } else {
        record.to_start_timer_label = cell.child("next_event_timer").show().child("next_event_timer_label");
        update_to_start_timer(record);
        cell.child("inactive_event_frame").show();
        if (m_options.labels_soon)
            cell.child("soon_label").show().set_caption(tr("*CityChristmasEventSoon", "Soon") + "...");
        plate.set_hover_view(lumo_substrate_hover_view::none);
        // A click on a sub-event that has not started shows a message instead of selecting it. It
        // can still be the selected one through the opener's hint or as the first in the list.
        plate.set_action([] {
            framework().dialogs().show_message_box({.type = message_box_plain,
                .dlg_title = tr("*CityWarning", "Warning"),
                .dlg_text = tr("*CityNewYearEventWillStartLater", "Will be available soon"),
                .button_text = tr("*CityOKButton", "OK")});
        });
    }
    return cell;
}

void sub_events_page::fill_counter(const widget& cell, const sub_event_record& record, const vorn_quest& quest) const
{
    cell.child("event_counter")
        .set_image_name(get_device_texture_name(quest.completed ? "new_year_counter_green" : "new_year_counter_red"));
    int quests = 0;
    int done = 0;
    for (const list_item& item : record.item_list)
        if (item.type_item != quest_chain_item_type::half_right) {
            ++quests;
            done += item.quest->completed ? 1 : 0;
        }
    // The first number is the quest in progress, not the number done: 2 of 5 done show 3, and the
    // bound keeps all 5 done at 5 instead of 6. An empty chain shows 0. The second number comes
    // from the sorted quests, not from the items counted here.
    cell.child("event_counter_label")
        .set_caption(fmt::format("{}/{}", std::min(done + 1, quests), record.quests_count));
}

// The quest chain.

int sub_events_page::quest_cell_count() const
{
    const sub_event_record* record = selected_record();
    if (!record)
        return 0;
    // The number of visible cells matters for the spacers that may follow the reward; without a
    // list it counts as 0.
    return competitions::quest_chain_cell_count(static_cast<int>(record->item_list.size()),
        !record->reward_name.empty(), competitions::final_reward_cells::reward_and_lone_spacer,
        m_quest_list ? m_quest_list.visible_count() : 0);
}

widget sub_events_page::create_quest_cell(const widget& list, int index, const rectangle& rect) const
{
    const sub_event_record* record = selected_record();
    const int items = record ? static_cast<int>(record->item_list.size()) : 0;
    // Indexes below the item count are quests, the one equal to it is the reward, and those above
    // it are blank spacers. With 5 items, 0 to 4 are quests, 5 is the reward and 6 is blank.
    if (!record || index > items)
        return list.create_child(rect);
    if (index == items) {
        const widget cell = list.create_child(m_options.reward_cell_layout, rect);
        const object_info* reward = find_info(record->reward_name);
        // Without the reward's info or the sub-event's quest the cell keeps its bare layout and
        // has no click action.
        if (!reward || !quests_processor().get_quest_by(record->id))
            return cell;
        cell.child("event_reward_image").set_ready_progress_as_indicator().set_texture_name(reward->shop_image_path);
        cell.child("rewar_item_label").set_caption(reward->description);
        // Holds a copy of the type name, so the click does not depend on a record that a refresh
        // may have replaced.
        cell.child("cell_button_bg").set_action([type = reward->type_name] {
            framework().dialogs().show_object_info_msgbox(type);
        });
        return cell;
    }
    const widget cell = list.create_child(m_options.quest_cell_layout, rect);
    // The third argument tells whether this is the last cell of the list, not the last quest: when
    // a reward or spacer cell is counted after it, the final quest is not passed as the last.
    competitions::fill_quest_chain_cell(
        cell, record->item_list[static_cast<std::size_t>(index)], index + 1 == quest_cell_count(), m_options.halves);
    return cell;
}

// Countdowns.

void sub_events_page::update_running_timer(const sub_event_record& record) const
{
    const vorn_quest* quest = quests_processor().get_quest_by(record.id);
    // A record without a label has no running cell at present, for instance between a rebuild and
    // the filling of the list.
    if (!record.timer_label || !quest || !is_running(*quest, is_expired(*quest)))
        return;
    const std::int64_t remaining = competitions::get_quest_remaining_time(quest);
    // The whole timer is hidden at 0, so the last second does not stay on display.
    if (remaining > 0) {
        record.timer_label.set_time(static_cast<double>(remaining));
        record.event_timer.show();
    } else {
        record.event_timer.hide();
    }
}

void sub_events_page::update_to_start_timer(const sub_event_record& record) const
{
    const vorn_quest* quest = quests_processor().get_quest_by(record.id);
    // A countdown to the start makes sense only before the start and needs a known start date;
    // otherwise the label is left untouched.
    if (!record.to_start_timer_label || !quest || quest->started || quest->completed || is_expired(*quest) ||
        !competitions::facts_of(*quest).start_begin_date)
        return;
    // Once the start has come the label keeps its last value until the next rebuild.
    if (const std::int64_t seconds = competitions::get_start_timeout(*quest); seconds > 0)
        record.to_start_timer_label.set_time(static_cast<double>(seconds));
}

void sub_events_page::update_timers() const
{
    for (const sub_event_record& record : m_item_list_list) {
        update_running_timer(record);
        update_to_start_timer(record);
    }
}

// The event's room.

void sub_events_page::fill_location(const widget& page) const
{
    // No travel is offered when the event has no room or the player is already in it.
    const bool has_button = m_target_room_id != vorn_city_tarvelund_room_none && m_target_room_id != game().room_id;
    if (has_button) {
        page.child("goto_location_button").show().set_action([this] { go_to_room(); });
        // A name for the particular room is tried first: room 100 looks up
        // "*CityNewYearGoToLocation100". The empty default shows that there is no such text, and
        // then the general label is used.
        std::string label = tr("*CityNewYearGoToLocation" + to_text(m_target_room_id), "");
        if (label.empty())
            label = tr("*CityNewYearGoToLocation", "Goto location");
        page.child("goto_location_label").set_caption(label);
    }
    // The layout has two description widgets, one for use with the button and one for use without
    // it; the matching one is shown.
    const widget description =
        page.child(has_button ? "location_common_description" : "location_common_description_full").show();
    if (!m_options.describes_event || m_event_name.empty())
        return;
    // Without a text for this event the caption from the layout stays.
    if (const std::string text = tr("*CityEventInfoDescription_" + m_event_name, ""); !text.empty())
        description.set_caption(text);
}

void sub_events_page::go_to_room() const
{
    const int room = m_target_room_id;
    const bool to_focus_object = m_options.travels_to_focus_object;
    conlog("[{}] go to room with id = {}", m_options.page_name, room);
    // This ends the page's window, and the page with it: what follows holds values only.
    framework().windows().close_all_modals();
    const room_zone_provider zones = get_map_field().get_room_zone_provider();
    // One way passes callbacks, to focus the room's object and to show the connection message; the
    // other passes a named target, which only room 100 has.
    if (to_focus_object)
        zones.enter_room(
            room, 0, false, {}, [room] { city_utils::focus_room_object(room, true); },
            [] { framework().rooms_api().show_need_connect_message(false); });
    else
        zones.enter_room(room, 0, false, {}, {}, {}, room == new_year_room_id ? new_year_room_target : "");
}

// Refresh.

void sub_events_page::refresh()
{
    if (!dialog().attached()) {
        warnlog("[{}] [update_page] Warning! no dialog", m_options.page_name);
        return;
    }
    // The records have to be new before a selection is made, as it compares their ids and states.
    // Without reselects_on_refresh the number is kept, so the same position in the list stays
    // selected.
    build_item_list_list();
    if (m_options.reselects_on_refresh)
        update_selected_event();
    update_event_page();
}

void sub_events_page::page_notify(const notification& event)
{
    // This change refreshes once and returns, without scheduling the second refresh that quest
    // news gets.
    if (m_options.refreshes_on_competition_change && event.is(competition_event_changed))
        return refresh();
    // A refusal, a command run again or an outside change may move the level that a quest asks: its cells are
    // filled again where the list stands.
    if (event.is(events::country_level_changed) && m_quest_list)
        m_quest_list.update_content();
    if (!competitions::is_quest_chain_news(event))
        return;
    refresh();
    // Counted from the last timer tick, so that it can be compared with later ticks: news after
    // tick 50000 is refreshed again on the first pass at 51000 or later. More news before that
    // moves the time back further.
    m_extra_update_time = m_last_tick + extra_refresh_delay;
}

void sub_events_page::on_page_timer(millis tick)
{
    if (!dialog().attached()) {
        warnlog("[{}] [on_events_page_timer] Warning! no dialog", m_options.page_name);
        return;
    }
    m_last_tick = tick;
    update_timers();
    // 0 means that no second refresh is waiting. It is reset before the refresh, otherwise every
    // following pass would rebuild the page.
    if (m_extra_update_time > 0 && m_extra_update_time <= tick) {
        m_extra_update_time = 0;
        refresh();
    }
}

void register_new_year_2017_events_page(engine& host)
{
    host.modules().add<sub_events_page>(new_year_2017_events_page_name);
}

} // namespace city::new_year_2017
