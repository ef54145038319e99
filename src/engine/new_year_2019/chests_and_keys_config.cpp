/*
 * Maps a chest grade to its chest and key types and keeps two separate display orders for the
 * grades. The configuration is read once in the constructor; the getters just look up.
 */
#include "engine/new_year_2019/chests_and_keys_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"

namespace city {

// The order lists are not checked against the grades, so a listed grade may have no entry and its
// lookups then find nothing.
chests_and_keys_config::chests_and_keys_config(json_view source)
    : m_order(source["types_order"].texts()), m_tutorial_order(source["types_order_tutorial"].texts())
{
    for (const auto& [type, entry] : source["types"].members())
        m_grades.emplace(std::string(type), grade{entry["chest"].text(), entry["key"].text()});
}

std::string chests_and_keys_config::get_chest_by_type(std::string_view type) const
{
    const auto found = m_grades.find(type);
    return found == m_grades.end() ? "" : found->second.chest;
}

std::string chests_and_keys_config::get_key_by_type(std::string_view type) const
{
    const auto found = m_grades.find(type);
    return found == m_grades.end() ? "" : found->second.key;
}

const chests_and_keys_config* get_chests_and_keys_config()
{
    return framework().object_factory().config<chests_and_keys_config>();
}

} // namespace city
