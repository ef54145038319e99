/*
 * Keeps the player's standings in five competition slots: fills them from JSON lists, asks the
 * server for the tops of the current competitions, and answers look-ups from both. A full parse
 * puts new records into the slots, while an update renews entries in the records at hand; either
 * one then requests the tops that are due. A reply is parsed into the record it was requested for,
 * and an event then tells the listeners. Questions about one competition combine its slot entry
 * with its quest, and an unknown id gets a neutral answer such as null, 0, -1 or false.
 */
#include "competitions/competition_scripting_manager.h"

#include "competitions/manager/competition_button_look.h"
#include "competitions/manager/competition_slot_parser.h"
#include "competitions/manager/competition_top_parser.h"
#include "competitions/manager/local_points.h"
#include "competitions/manager/lost_rewards.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city::competitions {
namespace {

constexpr event_name external_bundles_downloaded{
    "backend_connection_provider_id", "remote_static_objects_external_bundles_downloaded_event"};
constexpr event_name quests_order_changed{"quests_provider_id", "quests_order_changed"};

const vorn_quest* find_quest(vorn_quest_id id)
{
    return quests_processor().get_quest_by(id);
}

// Empty unless the text is JSON with a list at its root, so callers can walk the elements without
// testing the kind again.
std::optional<json_value> parse_standings(std::string_view json_text)
{
    std::string problem;
    auto standings = json_value::parse(json_text, &problem);
    if (!standings) {
        conlog("[competition_scripting_manager] the competitions are not JSON: {}", problem);
    } else if (!standings->view().is_array()) {
        conlog("[competition_scripting_manager] the competitions are not a list: {}", json_text);
        standings.reset();
    }
    return standings;
}

// A moment that has passed gives 0: with the server at 1000, an end at 1060 gives 60 and one at
// 940 gives 0.
std::int64_t seconds_until(std::int64_t moment)
{
    return std::max<std::int64_t>(moment - game().get_server_time_sec(), 0);
}

// The type must match as a whole: for "railway_competition" these are
// "railway_competition_progress" and "railway_competition_badge_top_base".
bool is_reward_quest_of(const vorn_quest& quest, const std::string& competition)
{
    return quest.quest_type == competition + "_progress" || quest.quest_type == competition + "_badge_top_base";
}

} // namespace

competition_scripting_manager& competition_scripting()
{
    return framework().component<competition_scripting_manager>();
}

// The game state.

void competition_scripting_manager::parse_competitions(std::string_view json_text, std::string_view attribute_name)
{
    const auto standings = parse_standings(json_text);
    // A clan attribute fills its own slot and ends the parse here; otherwise its list would also
    // be read as the military, railway and contest competitions.
    if (!standings || parse_clan_attribute(standings->view(), attribute_name))
        return;

    // The slot must hold the new record before the question about the button:
    // need_show_competition_button finds the competition through the slots, and would otherwise
    // judge the old record.
    m_military = parse_military_competitions(standings->view());
    if (need_show_competition_button(m_military->owner.id))
        get_competition_top_place(m_military);
    m_railway = parse_railway_competitions(standings->view());
    if (need_show_competition_button(m_railway->owner.id))
        get_competition_top_place(m_railway);
    parse_factories_slot(standings->view());
}

// Serves a full parse, and also an update whose list brings the linked competition for the first
// time.
void competition_scripting_manager::parse_factories_slot(json_view standings)
{
    m_factories = parse_factories_competitions(standings);
    const vorn_quest_id id = m_factories->owner.id;
    const quest_field_updates* updates = quests_processor().get_quest_field_updates(id);
    // The link counts as loaded once the slot's current competition is the linked one and its
    // quest updates name the running main event as the parent. Until then, each update looks for
    // the linked competition in its list again.
    if (updates && id == m_link.active_competition_event_id &&
        updates->competition_parent_link_quest_id == m_link.active_main_event_id)
        m_link.loaded = true;
    if (need_send_top_request(id))
        get_competition_top_place(m_factories);
}

/// False when the attribute is not a clan one. A record that has kept its top counts as requested.
bool competition_scripting_manager::parse_clan_attribute(json_view standings, std::string_view attribute_name)
{
    if (attribute_name == group_competitions_attribute) {
        // The old record goes into the parse along with the new standings. The result can be an
        // empty slot, hence the test before its owner is read.
        m_group = parse_group_competitions(standings, m_group);
        if (m_group && need_send_top_request(m_group->owner.id))
            get_competition_top_place(m_group);
        return true;
    }
    if (attribute_name == neighborhood_competitions_attribute) {
        m_neighborhood = parse_neighborhood_competitions(standings, m_neighborhood);
        // need_send_top_request would refuse a competition that only this slot holds, because the
        // look-up behind it leaves the neighborhood slot out. So the top is requested unless one
        // of the other slots lists the same competition.
        if (m_neighborhood && !find_competition(m_neighborhood->owner.id))
            get_competition_top_place(m_neighborhood);
        return true;
    }
    return false;
}

void competition_scripting_manager::update_competitions(std::string_view json_text, std::string_view attribute_name)
{
    const auto standings = parse_standings(json_text);
    if (!standings || parse_clan_attribute(standings->view(), attribute_name))
        return;
    {
        // The neighborhood slot takes no part in this. The inner block destroys the renewal before
        // update_competition_link_quest_data runs, which may put a new record into the contest
        // slot.
        slot_renewal renewal({m_military, m_railway, m_factories, m_group});
        for (const json_view standing : standings->view().elements())
            update_standing(standing, renewal);
    }
    update_competition_link_quest_data(standings->view());
}

void competition_scripting_manager::update_standing(json_view standing, slot_renewal& renewal)
{
    const competition_entry renewed = read_competition_entry(standing);
    const competition_slot record = renewal.slot_of(renewed.id);
    if (!record)
        return;
    // Must be read before the renewal, which can change the owner in this same record. Only the
    // step from not calculated to calculated leads to a new request; an update that repeats final
    // results does not.
    const bool was_calculated = record->owner.calculated;
    renewal.renew(renewed);

    // The final results are worth a second request.
    const vorn_quest* quest = find_quest(record->owner.id);
    if (was_calculated || !record->owner.calculated || !quest)
        return;
    // Outside events the button decides, and a hidden quest has none. For a competition of an
    // event need_send_top_request decides, which lets hidden ones through.
    if (quest->event_id == 0 ? need_show_competition_button(quest->id) : need_send_top_request(quest->id)) {
        // get_competition_top_place returns at once while this mark is set, so it has to be
        // cleared first.
        record.write().post_request_sent = false;
        get_competition_top_place(record);
    }
}

/// An update adds no competitions, but for the one of a location event that has started meanwhile.
void competition_scripting_manager::update_competition_link_quest_data(json_view standings)
{
    const auto is_linked = [&](json_view each) { return each["id"].integer() == m_link.active_competition_event_id; };
    // Parsing the list afresh is what brings the linked competition into the slot, and
    // parse_factories_slot requests its top itself. The other branch may run on every update:
    // post_request_sent keeps it from asking twice.
    if (!m_link.loaded && std::ranges::any_of(standings.elements(), is_linked))
        parse_factories_slot(standings);
    else if (m_factories && need_send_top_request(m_factories->owner.id))
        get_competition_top_place(m_factories);
}

// Stores the two ids and nothing else; the contest slot takes the competition from a later parse
// or update that lists it.
void competition_scripting_manager::set_competition_link_quest_data(
    vorn_quest_id main_event_id, vorn_quest_id competition_event_id)
{
    m_link.active_main_event_id = main_event_id;
    m_link.active_competition_event_id = competition_event_id;
}

// Empties the slots only: the link, the actions, the local points and the network state stay. A
// record that a window or a pending request still holds lives on until they let go of it.
void competition_scripting_manager::clear_competition_data()
{
    m_military = m_railway = m_factories = m_group = m_neighborhood = nullptr;
}

// An empty string means that there is no group slot, while a slot without entries gives an empty
// JSON list.
std::string competition_scripting_manager::get_group_competitions_json() const
{
    if (!m_group)
        return "";
    json_value standings = json_value::array();
    for (const competition_entry& entry : m_group->owner_array)
        standings.push(to_group_json(entry));
    return standings.dump();
}

void competition_scripting_manager::on_notify(const notification& event)
{
    if (event.is(events::initial_state_processed) || event.is(events::country_room_changed)) {
        take_lost_rewards(*this);
    } else if (event.is(events::on_leave_neighborhood)) {
        // Comes before the slots are emptied, so the rewards are taken while the clan competitions
        // are still in place.
        take_all_clan_rewards();
        m_group = m_neighborhood = nullptr;
    } else if (event.is(external_bundles_downloaded)) {
        framework().notify_center().fire_event(quests_order_changed, call_async);
    }
}

// The tops.

void competition_scripting_manager::update_competition_top_place(vorn_quest_id competition_id)
{
    // A competition that its slot lists but that is not the current one is ignored, and so is one
    // whose top is already there. A request still under way is caught by
    // get_competition_top_place.
    if (const competition_slot record = find_current(competition_id); record && !record->top)
        get_competition_top_place(record);
}

// The path of a top: the request goes out, the record is marked as asked for, and
// on_competition_top_place_success later fills that record. The mark is set only if something was
// sent, so without a game server address a later call can try again.
void competition_scripting_manager::get_competition_top_place(const competition_slot& record)
{
    if (record->post_request_sent)
        return;
    // Both ids travel in the query, encoded so that a character such as & cannot split a
    // parameter; the body of the POST stays empty.
    const std::string url = fmt::format("{}/get_competition_top_place?user_id={}&competition_id={}",
        framework().backend_connection().game_server, percent_encode(game().owner_id),
        percent_encode(to_text(record->owner.id)));
    // The answer is for this record, even when its slot has another one by then.
    const bool is_sent = create_post_request(
        url, "", [this, record](const auto& param) { on_competition_top_place_success(param.data, record); },
        [this](const auto&) { m_network_error = e_internet_connection_problem; });
    // A window may ask while commands are unanswered: the mark is no part of theirs.
    if (is_sent)
        framework().cmd_processor().land_outside(
            "a competition's top asked for", [record] { record.write().post_request_sent = true; });
}

void competition_scripting_manager::on_competition_top_place_success(
    std::string_view reply_text, const competition_slot& record)
{
    // The top lands beneath the commands in flight: one that runs again after a refusal meets the record as it did
    // when it first ran, before the top came.
    const auto is_read = std::make_shared<bool>(false);
    // The closure owns a copy of the text, as reply_text is only a view, and reports through a
    // shared flag. The test below relies on land_outside having run it by the time it returns.
    framework().cmd_processor().land_outside("a competition's top",
        [record, is_read, reply = std::string(reply_text)] { *is_read = parse_top_reply(reply, record.write()); });
    // No event is fired for an unreadable reply; it shows only in the network error.
    if (!*is_read) {
        conlog("[competition_scripting_manager] the reply for competition {} holds no top", record->owner.id);
        m_network_error = e_data_format_problem;
        return;
    }
    // Set before the event is fired, so that a listener does not read the error of an earlier
    // request.
    m_network_error = e_success;
    framework().notify_center().fire_event(competition_top_received_event, call_async, record->owner.id);
}

void competition_scripting_manager::add_competition_points(vorn_quest_id competition_id, amount competition_points)
{
    const vorn_quest* quest = find_quest(competition_id);
    const competition_slot record = find_current(competition_id);
    // Points are dropped silently here. Calculated results are final, and without a top there are
    // no rows for the points to move. A competition that only the neighborhood slot holds ends
    // here too, since find_current does not search that slot.
    if (!quest || !quest->started || !record || record->owner.calculated || !record->top)
        return;
    m_local_points.add(record, *quest, competition_points);
}

// Unlike add_competition_points, this checks neither the quest nor whether the results are final:
// a military top is all it needs.
void competition_scripting_manager::inc_military_competition_data_rating(amount military_points)
{
    if (m_military && m_military->top)
        add_local_military_points(m_military.write(), military_points);
}

// Look-ups.

competition_slot competition_scripting_manager::get_clans_expedition_data(vorn_quest_id competition_id) const
{
    // Any id other than the group's current one yields the neighborhood slot, even if that is
    // empty or holds a different competition. Test for null and compare owner.id where the
    // difference matters.
    return m_group && m_group->owner.id == competition_id ? m_group : m_neighborhood;
}

std::vector<vorn_quest_id> competition_scripting_manager::get_clans_expedition_ids() const
{
    std::vector<vorn_quest_id> ids;
    for (const competition_slot& record : {m_group, m_neighborhood})
        if (record)
            ids.push_back(record->owner.id);
    return ids;
}

// Finds a competition anywhere in a slot's list, so the current one of the returned record may be
// another; use find_current where that matters. If two slots list the same id, the earlier one in
// the loop wins.
competition_slot competition_scripting_manager::get_competition_data(vorn_quest_id competition_id) const
{
    for (const competition_slot& record : {m_military, m_railway, m_factories, m_group})
        if (record && record->find_entry(competition_id))
            return record;
    return nullptr;
}

competition_slot competition_scripting_manager::get_competition_data_by_quest(const vorn_quest& quest) const
{
    const auto& marks = quest.facet<competition_quest_info>();
    if (marks.military_competition || is_reward_quest_of(quest, "military_competition"))
        return m_military;
    if (marks.railway_competition || is_reward_quest_of(quest, "railway_competition"))
        return m_railway;
    // The test by event type needs a filled slot, as the type is read from its record. A reward
    // quest of "contest_competition" is matched by name alone, so the slot returned for it may be
    // empty.
    if (is_reward_quest_of(quest, "contest_competition") ||
        (m_factories && has_event_type(quest, m_factories->competition_type)))
        return m_factories;
    conlog("[competition_scripting_manager] quest {} belongs to no competition slot", quest.id);
    return nullptr;
}

// Stricter than get_competition_data: if a slot lists 11 and 12 and 12 is current, 12 gives the
// record and 11 gives null.
competition_slot competition_scripting_manager::find_current(vorn_quest_id competition_id) const
{
    const competition_slot record = get_competition_data(competition_id);
    return record && record->owner.id == competition_id ? record : nullptr;
}

// The pointer leads into the record's owner_array. Use it at once and do not store it, as a later
// parse or update may replace the record or change its entries.
const competition_entry* competition_scripting_manager::find_entry(vorn_quest_id competition_id) const
{
    const competition_slot record = get_competition_data(competition_id);
    return record ? record->find_entry(competition_id) : nullptr;
}

amount competition_scripting_manager::get_group_rating(vorn_quest_id competition_id) const
{
    const competition_entry* entry = find_entry(competition_id);
    return entry ? entry->group_rating : 0;
}

// -1 means that none of the searched slots lists the competition; get_competition_place answers in
// the same way.
int competition_scripting_manager::get_league(vorn_quest_id competition_id) const
{
    const competition_entry* entry = find_entry(competition_id);
    return entry ? entry->league : -1;
}

int competition_scripting_manager::get_competition_place(vorn_quest_id competition_id) const
{
    const competition_entry* entry = find_entry(competition_id);
    return entry ? entry->global : -1;
}

// Also false for an unknown competition, so false alone does not prove that it is still running.
bool competition_scripting_manager::is_calculated(vorn_quest_id competition_id) const
{
    const competition_entry* entry = find_entry(competition_id);
    return entry && entry->calculated;
}

// Counts past the end by the time for which results are shown: with an end at 1000, a
// complete_badges_time of 300 and the server at 1100, 200 seconds remain, while
// get_competition_active_time already gives 0.
std::int64_t competition_scripting_manager::get_competition_remaining_time(vorn_quest_id competition_id) const
{
    const vorn_quest* quest = find_quest(competition_id);
    return quest && (quest->started || quest->completed)
        ? seconds_until(quest->end_date_time + quest->complete_badges_time)
        : 0;
}

// A completed quest gives 0 even before its end date, although its remaining time may still be
// running.
std::int64_t competition_scripting_manager::get_competition_active_time(vorn_quest_id competition_id) const
{
    const vorn_quest* quest = find_quest(competition_id);
    return quest && quest->started && !quest->completed ? seconds_until(quest->end_date_time) : 0;
}

bool competition_scripting_manager::is_valid_room(vorn_quest_id competition_id) const
{
    const vorn_quest* quest = find_quest(competition_id);
    return quest && contains(quest->accessible_rooms, game().room_id);
}

bool competition_scripting_manager::need_send_top_request(vorn_quest_id competition_id) const
{
    const vorn_quest* quest = find_quest(competition_id);
    if (!quest || !is_open_here(*quest))
        return false;
    // Events and clans show a hidden competition's top in windows of their own.
    return !quest->hidden || quest->event_id != 0 || quest->facet<competition_quest_info>().group_competition;
}

// Differs from need_send_top_request only for hidden quests: they never get a button, not even in
// an event or a clan.
bool competition_scripting_manager::need_show_competition_button(vorn_quest_id competition_id) const
{
    const vorn_quest* quest = find_quest(competition_id);
    return quest && !quest->hidden && is_open_here(*quest);
}

/// It is its slot's current competition, belongs in this room, and still runs or shows its results.
bool competition_scripting_manager::is_open_here(const vorn_quest& quest) const
{
    const competition_slot record = find_current(quest.id);
    if (!record || !is_valid_room(quest.id))
        return false;
    // A started competition stays open past its end date until its results are calculated. After
    // that the remaining time decides: with 200 seconds left it is open, with 0 it is closed.
    return (quest.started && !record->owner.calculated) || get_competition_remaining_time(quest.id) > 0;
}

// Multipliers and the HUD.

double competition_scripting_manager::get_competition_actions_coefficient(vorn_quest_id competition_id) const
{
    // The neutral factor 1 lets callers multiply without first asking whether an action runs.
    const auto action = get_active_action(competition_id);
    return action ? action->multiply_points : 1;
}

// The time left for the action, not for the competition; 0 when no action runs.
std::int64_t competition_scripting_manager::get_competition_action_time(vorn_quest_id competition_id) const
{
    const auto action = get_active_action(competition_id);
    return action ? seconds_until(action->end_date) : 0;
}

std::string competition_scripting_manager::get_competition_icon(vorn_quest_id competition_id) const
{
    // The icon of a running action takes precedence over the quest's own image, which returns once
    // the action is over.
    if (const auto action = get_active_action(competition_id))
        return competition_button_look::icon_texture(action->icon_name);
    const vorn_quest* quest = find_quest(competition_id);
    return quest ? competition_button_look::icon_texture(quest->image) : "";
}

void competition_scripting_manager::change_competition_timer_bg_image(
    const widget& timer, vorn_quest_id competition_id) const
{
    // The pointer is null when no action runs. The temporary it comes from lasts until the call
    // has returned.
    competition_button_look::dress_timer(timer, get_active_action(competition_id).get());
}

void competition_scripting_manager::update_competition_booster_bg(
    const widget& booster_bg, vorn_quest_id competition_id) const
{
    competition_button_look::update_booster_bg(booster_bg, competition_id);
}

} // namespace city::competitions
