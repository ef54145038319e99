/*
 * Turns the clan quest JSON into a map from quest type to its settings and answers lookups on that
 * map. The drop lookup goes through the item lookup, so a type that is not configured gives null
 * from the one and empty rolls from the other. The free function at the end fetches the whole
 * configuration from the engine's object factory.
 */
#include "engine/neighborhood/generated_quests_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {

generated_quests_item::generated_quests_item(json_view source)
    : cooldown_time(source["cooldown_time"].integer()), force_price(source["force_price"].number()),
      drops(source["drops"])
{
    for (const std::int64_t room : source["accessible_rooms"].integers())
        accessible_rooms.push_back(static_cast<int>(room));
}

bool generated_quests_item::is_accessible_room(int room_id) const
{
    return accessible_rooms.empty() || contains(accessible_rooms, room_id);
}

generated_quests_config::generated_quests_config(json_view source)
{
    for (const auto& [type, item] : source.members())
        m_items.try_emplace(std::string(type), item);
}

const generated_quests_item* generated_quests_config::get_generated_quests_item(std::string_view quest_type) const
{
    return find_in(m_items, quest_type);
}

const drop_rolls& generated_quests_config::get_drop_rolls(std::string_view quest_type, std::string_view drop_name) const
{
    // The function returns a reference, so the fallback has to outlive the call; a plain local
    // would dangle.
    static const drop_rolls none;
    const generated_quests_item* item = get_generated_quests_item(quest_type);
    return item ? item->drops.get_drop_action_rolls(drop_name) : none;
}

const generated_quests_config* get_generated_quests_config()
{
    return framework().object_factory().config<generated_quests_config>();
}

} // namespace city
