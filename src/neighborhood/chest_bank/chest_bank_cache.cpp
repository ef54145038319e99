#include "neighborhood/chest_bank/chest_bank_cache.h"

#include "engine/log.h"
#include "engine/model/game.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::chest_bank {
namespace {

std::string_view shown(const std::optional<std::string>& value)
{
    return value ? std::string_view(*value) : std::string_view("nil");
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

std::optional<user_list_data> chest_bank_cache::get_user_list_data(
    const std::optional<std::string>& neighborhood_id, std::string_view chest_number) const
{
    if (!neighborhood_id)
        return std::nullopt;
    const auto* lists = find_in(m_user_lists, *neighborhood_id);
    const user_list_data* list = lists ? find_in(*lists, chest_number) : nullptr;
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

void chest_bank_cache::reset_data()
{
    m_data = {};
    m_user_lists.clear();
}

} // namespace city::chest_bank
