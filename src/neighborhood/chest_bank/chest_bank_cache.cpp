#include "neighborhood/chest_bank/chest_bank_cache.h"

#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::chest_bank {
namespace {

std::string_view shown(const std::optional<std::string>& value)
{
    return value ? std::string_view(*value) : std::string_view("nil");
}

template <class Map, class Record>
void set_or_erase(std::optional<Map>& held, std::string_view number, std::optional<Record> record)
{
    if (!held)
        held.emplace();
    if (record)
        held->insert_or_assign(std::string(number), std::move(*record));
    else if (const auto found = held->find(number); found != held->end())
        held->erase(found);
}

} // namespace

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
        m_data = std::move(*record);
        return;
    }
    m_data.total_points = std::move(record->total_points);
    m_data.nd_chest_number = std::move(record->nd_chest_number);
    m_data.neighborhood_id = std::move(record->neighborhood_id);
}

void chest_bank_cache::set_chest(std::string_view number, std::optional<chest_info> record)
{
    set_or_erase(m_data.chests, number, std::move(record));
}

void chest_bank_cache::set_data_record(std::string_view number, std::optional<chest_data> record)
{
    set_or_erase(m_data.data, number, std::move(record));
}

chest_data& chest_bank_cache::data_record(std::string_view number)
{
    if (!m_data.data)
        m_data.data.emplace();
    return m_data.data->try_emplace(std::string(number)).first->second;
}

const user_list_data* chest_bank_cache::find_user_list_data(
    const std::optional<std::string>& neighborhood_id, std::string_view chest_number) const
{
    if (!neighborhood_id)
        return nullptr;
    const auto* lists = find_in(m_user_lists, *neighborhood_id);
    return lists ? find_in(*lists, chest_number) : nullptr;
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
    if (list)
        m_user_lists[std::string(neighborhood_id)][std::string(chest_number)] = std::move(*list);
}

bool chest_bank_cache::check_is_user_list_data_fresh(const user_list_data& list)
{
    return list.expire_date && *list.expire_date > static_cast<double>(game().get_server_time_sec());
}

void chest_bank_cache::set_user_list_cache_expired(std::string_view neighborhood_id, std::string_view chest_number)
{
    auto lists = m_user_lists.find(neighborhood_id);
    if (lists == m_user_lists.end())
        return;
    auto list = lists->second.find(chest_number);
    if (list != lists->second.end() && list->second.expire_date)
        list->second.expire_date = -1;
}

void chest_bank_cache::put_back_user_list(
    std::string_view neighborhood_id, std::string_view chest_number, std::optional<user_list_data> list)
{
    if (list) {
        m_user_lists[std::string(neighborhood_id)][std::string(chest_number)] = std::move(*list);
        return;
    }
    erase_nested(m_user_lists, neighborhood_id, chest_number);
}

void chest_bank_cache::reset_data()
{
    m_data = {};
    m_user_lists.clear();
}

void chest_bank_cache::hold_user_lists(state_node& held) const
{
    if (m_user_lists.empty())
        return;
    json_value clans = json_value::object();
    for (const auto& [clan, chests] : m_user_lists) {
        json_value lists = json_value::object();
        for (const auto& [number, list] : chests) {
            json_value written = json_value::object();
            if (list.total_points)
                written.set("total_points", *list.total_points);
            if (list.expire_date)
                written.set("expire_date", *list.expire_date);
            if (list.error)
                written.set("error", *list.error);
            json_value users = json_value::object();
            for (const auto& [id, user] : list.users.value_or(name_map<chest_user>{}))
                users.set(id, json_value::object().set("active", user.active).set("points", user.points));
            written.set("users", std::move(users));
            lists.set(number, std::move(written));
        }
        clans.set(clan, std::move(lists));
    }
    held.child("chest_bank_member_lists").set_text(clans.dump());
}

} // namespace city::chest_bank
