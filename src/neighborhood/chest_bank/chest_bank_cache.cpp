/*
 * Keeps the parsed chests, their records and the remaining head fields in separate stores, and
 * joins them again when the whole is asked for. A forced or full update replaces all three, while
 * a partial one touches just three fields of the head. Member lists stand apart, keyed by clan and
 * chest: they are stored, checked against the server clock, marked expired without being dropped,
 * and written out as one JSON text. An update of the chests leaves them alone; a reset clears them
 * too.
 */
#include "neighborhood/chest_bank/chest_bank_cache.h"

#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::chest_bank {
namespace {

std::string_view shown(const std::optional<std::string>& value)
{
    return value ? std::string_view(*value) : std::string_view("nil");
}

} // namespace

record_follows chest_bank_cache::follow_chests()
{
    return {.announce = chest_bank_utils::follow_records_in_window, .shown_in = std::string(record_name)};
}

chests_data chest_bank_cache::get_chests_data() const
{
    chests_data whole = m_head;
    // The head's own maps were emptied when it was stored, so an empty store leaves the optional
    // unset here rather than set to an empty map.
    if (!m_chests.empty())
        whole.chests = m_chests.all();
    if (!m_records.empty())
        whole.data = m_records.all();
    return whole;
}

void chest_bank_cache::update_chests_data(std::optional<chests_data> record, bool force)
{
    if (!record)
        return;
    vrblog("chest_bank",
        "[chest_bank_cache:update_chests_data] full={} nd_chest_number={} neighborhood_id={} "
        "total_points={} chests={} force={}",
        record->full, shown(record->nd_chest_number), shown(record->neighborhood_id), shown(record->total_points),
        record->chests ? record->chests->size() : 0, force);
    if (force || record->full) {
        // The exchange leaves the optional unset, where a plain move would leave it set to a
        // moved-from map. Both maps must be out before the rest becomes the head. A map the parse
        // did not bring clears the held one.
        m_chests.assign(std::exchange(record->chests, std::nullopt).value_or(chest_map{}));
        m_records.assign(std::exchange(record->data, std::nullopt).value_or(chest_data_map{}));
        m_head = std::move(*record);
        return;
    }
    // A partial answer overwrites these three even with nothing, so an unset total clears the held
    // one. Chests, records and configuration stay as they were.
    m_head.total_points = std::move(record->total_points);
    m_head.nd_chest_number = std::move(record->nd_chest_number);
    m_head.neighborhood_id = std::move(record->neighborhood_id);
}

void chest_bank_cache::set_chest(std::string_view number, std::optional<chest_info> record)
{
    if (record)
        m_chests.set(std::string(number), std::move(*record));
    else
        m_chests.erase(std::string(number));
}

void chest_bank_cache::set_data_record(std::string_view number, std::optional<chest_data> record)
{
    if (record)
        m_records.set(std::string(number), std::move(*record));
    else
        m_records.erase(std::string(number));
}

chest_data& chest_bank_cache::data_record(std::string_view number)
{
    return m_records.write(std::string(number));
}

const user_list_data* chest_bank_cache::find_user_list_data(
    const std::optional<std::string>& neighborhood_id, std::string_view chest_number) const
{
    return neighborhood_id ? m_user_lists.find(key_of(*neighborhood_id, chest_number)) : nullptr;
}

std::optional<user_list_data> chest_bank_cache::get_user_list_data(
    const std::optional<std::string>& neighborhood_id, std::string_view chest_number) const
{
    const user_list_data* list = find_user_list_data(neighborhood_id, chest_number);
    return list ? std::optional(*list) : std::nullopt;
}

void chest_bank_cache::update_user_list_data(
    std::string_view neighborhood_id, std::string_view chest_number, std::optional<user_list_data> list)
{
    // Nothing given leaves the held list in place; it does not erase it, unlike the setters of
    // chests and records above.
    if (list)
        m_user_lists.set(key_of(neighborhood_id, chest_number), std::move(*list));
}

bool chest_bank_cache::check_is_user_list_data_fresh(const user_list_data& list)
{
    // A list without an expiry counts as stale, and so does one whose expiry equals the current
    // second.
    return list.expire_date && *list.expire_date > static_cast<double>(game().get_server_time_sec());
}

void chest_bank_cache::set_user_list_cache_expired(std::string_view neighborhood_id, std::string_view chest_number)
{
    const list_key key = key_of(neighborhood_id, chest_number);
    // The lookup comes first so that a missing list is not created by the write. An expiry of -1
    // lies before any server time, so the list reads as stale but can still be shown.
    if (const user_list_data* list = m_user_lists.find(key); list && list->expire_date)
        m_user_lists.write(key).expire_date = -1;
}

void chest_bank_cache::reset_data()
{
    m_head = {};
    m_chests.clear();
    m_records.clear();
    m_user_lists.clear();
}

void chest_bank_cache::hold_user_lists(state_node& held) const
{
    if (m_user_lists.empty())
        return;
    json_value clans = json_value::object();
    // The lists come ordered by clan, then chest: each clan's are written together.
    std::optional<std::string> clan;
    json_value lists = json_value::object();
    for (const auto& [key, list] : m_user_lists) {
        // A change of clan closes the previous group: for the keys (A, 1), (A, 2), (B, 1),
        // reaching B writes A with its two lists and starts an empty object.
        if (clan && *clan != key.first)
            clans.set(*clan, std::exchange(lists, json_value::object()));
        clan = key.first;
        json_value written = json_value::object();
        written.set_present("total_points", list.total_points);
        written.set_present("expire_date", list.expire_date);
        written.set_present("error", list.error);
        json_value users = json_value::object();
        for (const auto& [id, user] : list.users.value_or(name_map<chest_user>{}))
            users.set(id, json_value::object().set("active", user.active).set("points", user.points));
        written.set("users", std::move(users));
        lists.set(key.second, std::move(written));
    }
    // The last clan has no successor to close it in the loop. It is set here because an empty
    // store returned at the top.
    clans.set(*clan, std::move(lists));
    held.child("chest_bank_member_lists").set_text(clans.dump());
}

} // namespace city::chest_bank
