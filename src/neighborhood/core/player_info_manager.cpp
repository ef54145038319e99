/*
 * Looks players up in the player's own profile, the friends list and a cache, and queues for the
 * server the ids these cannot settle. get_player_info_ex files the callback in m_requests and the
 * id in m_users_to_request; process later turns that queue into commands, and
 * parse_server_response merges the answer into m_players_descriptions. call_callbacks then
 * releases the waiting callbacks, unless the avatar is unset and the social network can be asked:
 * need_query_update marks such a record until notify_callback finds the network's profile.
 * on_init_script has to run first, since it registers process and fills the blank record handed
 * out for unknown players.
 */
#include "neighborhood/core/player_info_manager.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/game_controller.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/platform/friends.h"
#include "engine/platform/http.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

/// Calls of `process` that the batch throttle waits.
constexpr int batch_pause = 100;

// Turns an empty text into an unset value. call_callbacks asks the social network only while
// avatar_url is unset, so an empty url stored as it stands would keep that query from being sent.
std::optional<std::string> non_empty(std::string_view text)
{
    return text.empty() ? std::nullopt : std::optional(std::string(text));
}

/// A text replaces the cached one only when it is not empty; numbers and truth values always replace.
void merge_into(player_info& cached, const player_info& read)
{
    // Takes a text only if it is present and not empty: a cached "Ann" survives an answer with ""
    // and gives way to one with "Eve".
    const auto take_text = [](std::optional<std::string>& into, const std::optional<std::string>& from) {
        if (from && !from->empty())
            into = from;
    };
    take_text(cached.first_name, read.first_name);
    take_text(cached.last_name, read.last_name);
    take_text(cached.city_name, read.city_name);
    if (!read.aliase.empty())
        cached.aliase = read.aliase;
    // An unset level means that the source had none, so the cached one stays; a level of 0 is a
    // value and replaces it.
    if (read.level)
        cached.level = read.level;
    // The flags need_query_update, social_request_processed and is_subscribed are not merged: they
    // describe this manager's own dealings with the record, and a fresh answer must not reset
    // them.
    cached.gender = read.gender;
    take_text(cached.avatar_url, read.avatar_url);
    cached.is_neighbor = read.is_neighbor;
    cached.is_friend = read.is_friend;
    cached.server_time = read.server_time;
}

/// What shows the players follows their profiles once an answer has brought them: the clan window's member list.
void announce_change()
{
    // The manager is looked up when the announcement runs, not captured now, so a missing
    // component simply means that nothing is redrawn.
    game().journal().announce("players' profiles", [] {
        if (auto* manager = framework().find_component<neighborhood_manager>())
            manager->show_clans_changed();
    });
}

} // namespace

void player_info_manager::on_init_script(engine& host)
{
    host.plug_in<player_info_service>(this);
    host.controller().add_listener(life(), [this] { process(); });
    // This name also serves as the mark of a nameless player: try_update_friend_profile compares
    // friends' names with it. The level of 0 below keeps the blank record from passing
    // is_user_info_valid.
    m_blanc_user_info.name = tr("*CityUnknownProfile", "Player");
    m_blanc_user_info.avatar_url = "";
    m_blanc_user_info.level = 0;
    m_blanc_user_info.gender = vorn_male;
}

// The reader.

void player_info_manager::finish_record(player_info& record, std::string_view user_id) const
{
    // Both readers call this last, because the bot avatar has to overwrite whatever avatar they
    // read. The id set here is the key under which parse_user_info stores the record.
    record.user_id = user_id;
    const friends_service& friends = framework().friends();
    if (!friends.is_real_friend_id(user_id))
        record.avatar_url = friends.get_bot_avatar(user_id);
    record.is_friend = friends.find_friend(user_id) != nullptr;
    record.server_time = game().get_server_time_sec();
}

player_info player_info_manager::read_answer_element(json_view element) const
{
    player_info record;
    record.first_name = element["first_name"].as_text();
    record.last_name = element["last_name"].as_text();
    record.city_name = element["city_name"].as_text();
    record.aliase = element["aliase"].text();
    // A level that is present but no number counts as 1, while a missing one stays unset, so that
    // merge_into keeps the cached level.
    if (const json_view level = element["level"])
        record.level = level.as_number() ? level.small() : 1;
    const std::optional<std::int64_t> sex = element["sex"].as_integer();
    record.gender = sex ? static_cast<vorn_gender>(*sex) : vorn_male;
    record.avatar_url = non_empty(element["avatar_url"].text());
    // A player counts as a neighbour unless the answer says otherwise.
    record.is_neighbor = element["is_neighbor"].as_bool().value_or(true);
    finish_record(record, element["user_id"].text());
    return record;
}

// Brings a friend's profile into the same form as a server answer, so that both go through
// parse_user_info and its merge rules. An unknown gender becomes vorn_male, as it does for the
// other sources.
player_info player_info_manager::read_friend_profile(const friend_profile& profile) const
{
    player_info record;
    record.first_name = profile.first_name;
    record.last_name = profile.last_name;
    record.level = profile.level;
    record.gender = profile.gender == vorn_unknown ? vorn_male : profile.gender;
    record.avatar_url = non_empty(profile.avatar_url);
    record.city_name = profile.city_name;
    record.aliase = profile.aliase;
    record.is_neighbor = profile.is_neighbor;
    finish_record(record, profile.user_id);
    return record;
}

// Stores a new record whole or merges it into the cached one, and returns the cached record
// itself, so changes made through the reference stay. The record's user_id must be set by then, as
// it is the key.
player_info& player_info_manager::parse_user_info(const player_info& read)
{
    auto [cached, is_new] = m_players_descriptions.try_emplace(read.user_id, read);
    if (!is_new)
        merge_into(cached->second, read);
    return cached->second;
}

// The rules.

bool player_info_manager::is_user_info_valid(const player_info& info) const
{
    // A missing level counts as 0, so a record without a positive level fails whatever else it
    // holds.
    if (info.level.value_or(0) <= 0)
        return false;
    const auto has_name = [](const std::optional<std::string>& name) { return !name || !name->empty(); };
    const bool has_avatar_and_name = info.avatar_url && !info.avatar_url->empty() &&
        (has_name(info.first_name) || has_name(info.last_name) || has_name(info.city_name));
    // A missing avatar is held against a record only where the social network could supply it.
    // With level 5 and no avatar, an id holding "-" passes, while a plain id on a social network
    // fails and is requested.
    return has_avatar_and_name || !can_send_avatar_request(info.user_id);
}

// Tells whether the social network can be asked about this player: not when the current network is
// the game's own account, and not for ids that contain "-".
bool player_info_manager::can_send_avatar_request(std::string_view user_id) const
{
    const network_type network = framework().networks().get_current_network();
    const bool is_own_account =
        network == network_type::game_account || network == network_type::game_account_authorized;
    return !is_own_account && !contains_text(user_id, "-");
}

// Decides whether the cache is enough. A deleted mark rules a reload out first, even with nothing
// cached; then a missing record forces one; then a finished social query rules it out again, extra
// fields or not.
bool player_info_manager::need_reload(
    std::string_view user_id, const player_info* cached, const extra_fields& fields) const
{
    if (find_in(m_deleted_users, user_id) && m_deleted_users.at(std::string(user_id)))
        return false;
    if (!cached)
        return true;
    if (cached->social_request_processed)
        return false;
    // Records carry no extra fields: asking for any reloads.
    return !fields.empty();
}

// Drops the description alone: callbacks waiting in m_requests and the mark in m_deleted_users
// stay, so an answer still on its way can reach its askers.
void player_info_manager::remove_cache_for_user(std::string_view user_id)
{
    if (const auto found = m_players_descriptions.find(user_id); found != m_players_descriptions.end())
        m_players_descriptions.erase(found);
}

// Asking.

const player_info* player_info_manager::own_profile()
{
    const user_profile* own = framework().networks().get_user_profile();
    if (!own)
        return nullptr;
    // One member serves all calls and is refilled in place, so a pointer from an earlier call
    // shows the new values. Clearing it first keeps fields not set below from carrying over.
    m_own_profile = {};
    m_own_profile.is_bot = false;
    m_own_profile.level = game().level;
    m_own_profile.user_id = own->uid;
    m_own_profile.first_name = own->first_name;
    m_own_profile.last_name = own->last_name;
    m_own_profile.aliase = own->aliase;
    m_own_profile.gender = own->gender == vorn_unknown ? vorn_male : own->gender;
    m_own_profile.avatar_url = non_empty(own->avatar_url);
    m_own_profile.city_name = game().city_name;
    m_own_profile.server_time = game().get_server_time_sec();
    m_own_profile.is_friend = false;
    return &m_own_profile;
}

// A plain lookup that sends no request and queues nothing. For an unknown player it returns null,
// where get_player_info_ex returns the blank record.
const player_info* player_info_manager::find_player_info(std::string_view user_id)
{
    if (user_id.empty())
        return nullptr;
    const city_game& city = game();
    // Level and city name of the own profile come from the current game, so it is used only while
    // the own field is open; on another field the player's id is looked up in the cache like any
    // other.
    if (user_id == city.user_id && city.is_own_field())
        return own_profile();
    return find_in(m_players_descriptions, user_id);
}

const player_info* player_info_manager::get_player_info(std::string_view user_id, ready_callback ready,
    bool ignore_cache, bool ignore_framework_users, bool need_try_update_friend_profile)
{
    // The friend's profile is updated before the caller's callback runs, so the callback already
    // sees the filled-in friend. The wrapper owns the caller's callback, as it may run long after
    // this call has returned.
    if (need_try_update_friend_profile && ready)
        ready = [this, ready = std::move(ready)](const player_info* record) {
            try_update_friend_profile(record);
            ready(record);
        };
    else if (need_try_update_friend_profile)
        ready = [this](const player_info* record) { try_update_friend_profile(record); };
    return get_player_info_ex({}, user_id, std::move(ready), ignore_cache, ignore_framework_users);
}

// May call ready before it returns, and may keep it for a later answer too, so a caller has to
// cope with both. The returned pointer is null for an empty id or a missing own profile, the blank
// record for a player not yet cached, else the cached record.
const player_info* player_info_manager::get_player_info_ex(const extra_fields& fields, std::string_view user_id,
    ready_callback ready, bool ignore_cache, bool ignore_framework_users)
{
    if (user_id.empty()) {
        if (ready)
            ready(nullptr);
        return nullptr;
    }
    const city_game& city = game();
    if (user_id == city.user_id && city.is_own_field()) {
        const player_info* own = own_profile();
        if (own && ready)
            ready(own);
        return own;
    }

    const std::string id(user_id);
    const player_info* cached = find_in(m_players_descriptions, id);
    // Worked out before the friends branch, which can add or remove the very record that cached
    // points to.
    const bool reload = need_reload(id, cached, fields);
    if (!reload)
        m_requests[id].push_back(ready);
    if (reload || ignore_cache) {
        const friends_service& friends = framework().friends();
        // The friends list is tried first, then the framework's other users. With
        // ignore_framework_users neither is asked, and the id goes straight to the server queue.
        const friend_profile* profile = ignore_framework_users
            ? nullptr
            : (friends.find_friend(id) ? friends.find_friend(id) : friends.get_user_by_id(id));
        if (profile) {
            player_info& record = parse_user_info(read_friend_profile(*profile));
            if (is_user_info_valid(record)) {
                record.is_friend = true;
                if (ready)
                    ready(&record);
                return &record;
            }
            // The merged profile falls short, so it must not be served from the cache below. The
            // mark makes need_reload answer no from now on; this call still goes on to queue its
            // request, and the mark is lifted when a social profile arrives.
            remove_cache_for_user(id);
            m_deleted_users[id] = true;
        }
        m_requests[id].push_back(ready);
        // The counter grows only for an id not yet queued, which keeps it equal to the size of
        // m_users_to_request: asking twice for one player before a batch gives a count of 1.
        // process resets both together.
        if (!m_users_to_request.contains(id))
            ++m_users_to_request_counter;
        // The latest asker's fields replace those queued earlier for the same id.
        m_users_to_request[id] = fields;
    } else if (const player_info* known = find_in(m_players_descriptions, id); known && !known->level) {
        m_requests[id].push_back(ready);
    }

    // Looked up again, because the friends branch may have erased the record since the first
    // lookup.
    player_info* record = find_in(m_players_descriptions, id);
    if (!record)
        return &m_blanc_user_info;
    if (const friend_profile* friend_record = framework().friends().find_friend(id)) {
        record->is_friend = true;
        record->is_subscribed = friend_record->is_neighbor;
    }
    // A record whose social query is still open is not handed over yet: answer_waiting delivers it
    // once the network has replied. Any other cached record goes out at once, even if a fresh one
    // has been queued.
    if (!record->need_query_update && ready)
        ready(record);
    return record;
}

// Asks for the players one by one and hands over one map when enough answers are in. An empty list
// returns without calling ready.
void player_info_manager::get_players_array_info(const std::vector<std::string>& ids, array_ready_callback ready,
    bool ignore_cache, bool ignore_framework_users, bool need_try_update_friend_profile)
{
    if (ids.empty())
        return;
    struct gathering {
        std::size_t target = 0;
        std::size_t check_counter = 0;
        name_map<const player_info*> result_container;
        array_ready_callback ready_callback;
    };
    // The target is fixed before the loop, because get_player_info may answer within it: with
    // three ids, a first answer given at once counts 1 of 3 and does not deliver early. Sharing
    // the state keeps it alive for answers that come after this function has returned.
    auto gathered = std::make_shared<gathering>(gathering{ids.size(), 0, {}, std::move(ready)});
    for (const std::string& id : ids)
        get_player_info(
            id,
            [gathered](const player_info* record) {
                // Counts answers, not records: an empty id answers with null, adds nothing to the
                // map, yet does not hold back the others.
                ++gathered->check_counter;
                if (record)
                    gathered->result_container[record->user_id] = record;
                if (gathered->check_counter >= gathered->target && gathered->ready_callback)
                    gathered->ready_callback(gathered->result_container);
            },
            ignore_cache, ignore_framework_users, need_try_update_friend_profile);
}

// Batches and answers.

void player_info_manager::process()
{
    // Nothing is sent while a batch is pending; ids asked for meanwhile gather and leave together
    // in the next one.
    if (!m_pending && m_users_to_request_counter > 0) {
        m_pending = true;
        std::map<std::string, std::vector<std::string>> groups;
        // Ids with equal extra fields share a command. The joined fields serve only as the
        // grouping key: the command itself gets the ids alone.
        for (const auto& [id, fields] : m_users_to_request)
            groups[join(std::vector<std::string>(fields.begin(), fields.end()), ",")].push_back(id);
        // The groups hold copies of the ids, so the queue can be emptied before sending; what is
        // asked for during the sending then belongs to the next batch.
        m_users_to_request.clear();
        m_users_to_request_counter = 0;
        for (const auto& [key, ids] : groups)
            send_get_users_info_command(ids);
    }
    if (m_pending) {
        // Counts calls, not time. A batch sent on call 1 takes the counter from 100 to 99, call
        // 100 brings it to 0, call 101 ends the pause, and call 102 is the first that can send
        // again.
        if (m_pending_timeout <= 0) {
            m_pending = false;
            m_pending_timeout = batch_pause;
        }
        --m_pending_timeout;
    }
}

void player_info_manager::send_get_users_info_command(const std::vector<std::string>& ids)
{
    if (ids.empty())
        return;
    neighborhood_commands::send_get_users_info_command(join(ids, ","),
        guard([this](const vorn_net_param_scripting* answer) {
            if (answer)
                parse_server_response(answer->data);
        }),
        [](const vorn_net_param_scripting*) {
            vrblog("neighborhood", "[player_info_manager:send_get_users_info_command] the request failed");
        });
}

void player_info_manager::parse_server_response(std::string_view answer)
{
    const std::optional<json_value> parsed = json_value::parse(answer);
    if (!parsed || !(*parsed)["data"])
        return;
    // The ids are noted apart from the elements, since callbacks are released by id after the
    // merge. Elements without a user_id are skipped here and in the merge alike.
    std::vector<std::string> answered;
    for (const json_view element : (*parsed)["data"].elements())
        if (element["user_id"])
            answered.push_back(element["user_id"].text());
    // An answer that brings no profile changes nothing: redrawn on it, the members would only be asked for again.
    if (answered.empty())
        return;
    // The closure holds its own json value, as the parsed answer is local to this function. The
    // change is announced after the whole batch is merged, so the list is not redrawn per player.
    framework().cmd_processor().land_outside("the players' profiles", [this, data = json_value((*parsed)["data"])] {
        for (const json_view element : data.view().elements())
            if (element["user_id"])
                parse_user_info(read_answer_element(element));
        announce_change();
    });
    for (const std::string& id : answered)
        if (player_info* record = find_in(m_players_descriptions, id))
            call_callbacks(*record);
}

void player_info_manager::call_callbacks(player_info& record)
{
    if (!m_requests.contains(record.user_id))
        return;
    // The callbacks stay in m_requests while the avatar is asked for. social_request_processed
    // limits this to one round: a player without any avatar on the network is delivered without
    // one instead of being asked for again.
    if (!record.avatar_url && can_send_avatar_request(record.user_id) && !record.social_request_processed) {
        record.need_query_update = true;
        framework().networks().query_users({record.user_id});
        return;
    }
    answer_waiting(record);
}

void player_info_manager::answer_waiting(const player_info& record)
{
    // The list is taken out before the calls, so a callback that asks for the same player again
    // starts a new list and does not alter the one being walked.
    auto waiting = m_requests.extract(record.user_id);
    if (!waiting)
        return;
    // Entries can be empty, because requests are queued even when the caller gave no callback.
    for (const ready_callback& ready : waiting.mapped())
        if (ready)
            ready(&record);
}

void player_info_manager::notify_callback(const notification& event)
{
    if (!event.is(city::events::query_users_complete))
        return;
    // The event does not say here who was answered, so all records that await the network are
    // checked against the profiles it now has; those without one keep waiting.
    std::vector<std::string> answered;
    for (const auto& [id, record] : m_players_descriptions)
        if (record.need_query_update && framework().networks().get_user(id))
            answered.push_back(id);
    if (answered.empty())
        return;
    framework().cmd_processor().land_outside("the players' social profiles", [this, answered] {
        for (const std::string& id : answered) {
            player_info* record = find_in(m_players_descriptions, id);
            const user_profile* profile = framework().networks().get_user(id);
            if (!record || !profile)
                continue;
            // Unlike merge_into, this overwrites names and avatar even with empty values: the
            // social network has the last word on them. The level is left as the server gave it.
            record->avatar_url = non_empty(profile->avatar_url);
            record->gender = profile->gender == vorn_unknown ? vorn_male : profile->gender;
            record->first_name = profile->first_name;
            record->last_name = profile->last_name;
            record->city_name = profile->city_name;
            record->aliase = profile->aliase;
            record->is_neighbor = profile->is_neighbor;
            record->need_query_update = false;
            record->social_request_processed = true;
            // With the mark lifted, need_reload can ask for this player again if the cached record
            // is ever dropped.
            m_deleted_users[id] = false;
        }
        announce_change();
    });
    for (const std::string& id : answered)
        if (const player_info* record = find_in(m_players_descriptions, id))
            answer_waiting(*record);
}

// Fills gaps in the friends list from a fetched record and never overwrites known data: a friend's
// level of 0 becomes 12 from the record, while a level of 7 stays 7. Null records and the player's
// own are passed over.
void player_info_manager::try_update_friend_profile(const player_info* record) const
{
    if (!record || record->user_id == game().user_id)
        return;
    friends_service& friends = framework().friends();
    bool is_updated = false;
    if (friend_profile* profile = friends.find_friend_to_update(record->user_id)) {
        if (record->avatar_url && !record->avatar_url->empty() && profile->avatar_url.empty()) {
            profile->avatar_url = *record->avatar_url;
            is_updated = true;
        }
        if (record->level.value_or(0) > 0 && profile->level == 0) {
            profile->level = *record->level;
            is_updated = true;
        }
        const std::string default_name = m_blanc_user_info.name;
        const std::string friend_name = social_api::get_normalized_user_name_impl(
            profile->first_name, profile->last_name, profile->city_name, profile->aliase, social_api::user_name_person);
        // The three name parts are replaced together, and only if the friend shows no real name
        // while the record has one; replacing them singly could mix two names.
        if ((friend_name.empty() || friend_name == default_name) &&
            neighborhood_utils::get_player_info_name(record) != default_name) {
            profile->first_name = record->first_name.value_or("");
            profile->last_name = record->last_name.value_or("");
            profile->city_name = record->city_name.value_or("");
            is_updated = true;
        }
    }
    // Nothing is written to the game friend; a missing avatar that the record could supply is just
    // a reason to fire the event.
    if (!is_updated)
        if (const game_friend* known = friends.get_game_friend(record->user_id))
            is_updated = known->avatar_url.empty() && record->avatar_url && !record->avatar_url->empty();
    if (is_updated)
        framework().notify_center().fire_event(events::neighborhood_friends_info_changed, call_async, 0);
}

} // namespace city::neighborhood
