/*
 * Turns sections of the engine's configuration and facets of object infos into typed, read-only
 * structures, and gives the rest of the engine access to them. Each constructor reads its JSON
 * once, converting keys and values on the way. The free functions ask the object factory for a
 * section by its type. Most of them return null when the city lacks it, while the room test, the
 * barn total and the version switches answer with a default of their own.
 */
#include "engine/neighborhood/clans_config.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

name_map<bool> read_role_map(json_view source)
{
    name_map<bool> roles;
    for (const auto& [role, allowed] : source.members())
        roles.emplace(role, allowed.flag());
    return roles;
}

/// The map of areas to resource buildings: the member "neighborhood_map_area_resources" of "config".
struct area_resources_config {
    // The factory's lookup is by type, so the struct carries the name of its own section.
    static constexpr std::string_view section = "neighborhood_map_area_resources";
    explicit area_resources_config(json_view source)
    {
        // Keys are text in JSON and become numbers here: "7" is stored as 7, and a key that is no
        // integer is skipped. If two keys read as the same number, the first stays.
        for (const auto& [area, buildings] : source.members())
            if (const auto number = to_integer(area))
                areas.emplace(static_cast<int>(*number), buildings.texts());
    }

    std::map<int, std::vector<std::string>> areas;
};

} // namespace

// The two role maps are kept apart from the plain flags: `can_kick` is one flag for the holder,
// while `kick_role` answers for each target role.
role_ability::role_ability(json_view source)
    : can_change_params(source["can_change_params"].flag()), can_invite(source["can_invite"].flag()),
      can_accept(source["can_accept"].flag()), can_reject(source["can_reject"].flag()),
      unlock_buildsites(source["unlock_buildsites"].flag()), can_kick(source["can_kick"].flag()),
      is_owner(source["is_owner"].flag()), m_can_change_role(read_role_map(source["can_change_role"])),
      m_kick_role(read_role_map(source["kick_role"]))
{
}

clans_config::clans_config(json_view source)
    : create_neighborhood_cost(source["create_neighborhood_cost"].integer()),
      name_min_length(source["name_min_length"].small()), name_max_length(source["name_max_length"].small()),
      description_max_length(source["description_max_length"].small()),
      message_max_length(source["message_max_length"].small()), min_level(source["min_level"].small()),
      search_max_of_min_level(source["search_max_of_min_level"].small()), max_users(source["max_users"].small()),
      default_min_users(source["default_min_users"].small()), default_max_users(source["default_max_users"].small()),
      default_min_level(source["default_min_level"].small()),
      room_field_update_delay(source["room_field_update_delay"].integer()),
      cache_neighborhoods_time(source["cache_neighborhoods_time"].integer()),
      cache_search_time(source["cache_search_time"].integer()),
      cache_search_count(source["cache_search_count"].small()),
      material_per_request(source["material_per_request"].small()),
      material_request_force_cost(source["material_request_force_cost"].integer()),
      material_request_lifetime(source["material_request_lifetime"].integer()),
      return_friend_cooldown(source["return_friend_cooldown"].integer()),
      view_last_messages(source["view_last_messages"].small()), view_last_letters(source["view_last_letters"].small()),
      balancer_url(source["balancer_url"].text()), unique_emblems(source["unique_emblems"]),
      m_countries(source["countries"].texts())
{
    // Roles stay under their text keys, which is why the lookup takes text and not a number.
    for (const auto& [role, ability] : source["roles"].members())
        m_roles.emplace(role, ability);
    // Anything but an object leaves the emblem settings unset, so `get_emblem_config` gives null.
    // An empty object does set them, with each count 0; callers can tell the two cases apart.
    if (const json_view emblem = source["emblem"]; emblem.is_object())
        m_emblem.emplace(emblem);
}

clans_emblem_config::clans_emblem_config(json_view source)
    : bg_index(source["bg_index"].small()), border_index(source["border_index"].small()),
      symbol_index(source["symbol_index"].small()), bg_color(source["bg_color"].small()),
      border_color(source["border_color"].small()), symbol_color(source["symbol_color"].small())
{
}

const role_ability* clans_config::get_role_ability_by_type(std::string_view role) const
{
    // The pointer leads into this configuration's own map and is valid only as long as the
    // configuration is.
    return find_in(m_roles, role);
}

neighborhood_room_options::neighborhood_room_options(json_view source)
    : m_levels(source["levels"].records<neighborhood_level>()),
      m_max_materials(source["max_materials_quantity"].integer()), m_materials(source["materials"].texts()),
      m_materials_tag(source["materials_tag"].text()), m_center_object(source["center_navigate_object"].text())
{
    // Packs and building maps keep the room id as text, but areas are turned into numbers and an
    // area key that is no integer is dropped. Lookups must use the matching form.
    for (const auto& [room, packs] : source["materials_packs"].members())
        m_packs.emplace(room, packs.texts());
    for (const auto& [area, entry] : source["areas"].members())
        if (const auto number = to_integer(area))
            m_areas.emplace(static_cast<int>(*number), entry);
    for (const auto& [room, entries] : source["building_map"].members())
        m_building_map.emplace(room, entries.records<room_building_entry>());
}

room_build_require::room_build_require(json_view source)
    : type(source["type"].text()), pos(source["pos"].point()), min_exp(source["min_exp"].integer()),
      min_level(source["min_level"].small()), m_tags(source["tags"].texts())
{
}

room_building_entry::room_building_entry(json_view source)
    : pos(source["pos"].point()), klass(source["class"].text()), area_limit(source["area_limit"].flag()),
      area(source["area"].small()), m_requires(source["requires"].records<room_build_require>())
{
    // Each group stays a list of its own. Merging them would lose the difference between needing
    // one condition of every group and needing one of them all.
    for (const json_view group : source["requires_group"].elements())
        m_groups.push_back(group.records<room_build_require>());
}

// A missing switch reads as true, so a section that names only one of the two leaves the other on.
neighborhood_versions::neighborhood_versions(json_view source)
    : is_neighborhood_avaialable_by_version(source["is_neighborhood_avaialable_by_version"].flag(true)),
      is_neighborhood_avaialable_by_version_2(source["is_neighborhood_avaialable_by_version_2"].flag(true))
{
}

const clans_config* get_clans_config()
{
    return framework().object_factory().config<clans_config>();
}

chat_config::chat_config(json_view source)
    : host(source["host"].text()),
      port(source["port"].is_number() ? std::to_string(source["port"].integer()) : source["port"].text()),
      zone(source["zone"].text()), balancer_url(source["balancer_url"].text())
{
}

const chat_config* get_chat_config()
{
    return framework().object_factory().config<chat_config>();
}

const neighborhood_room_options* get_neighborhood_room_options()
{
    return framework().object_factory().config<neighborhood_room_options>();
}

bool is_built_by_plan(int room_id)
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    // The room's key alone decides: a room listed with no building sites still counts as planned.
    // Room 3 is looked up as "3", and without options no room is planned.
    return options && options->get_neighborhood_building_map().contains(to_text(room_id));
}

amount get_clan_materials_in_barn()
{
    // Adds up the barn's count of each listed material, so 4 of one and 6 of another give 10. A
    // city without room options has no such list and gets 0.
    amount total = 0;
    if (const neighborhood_room_options* options = get_neighborhood_room_options())
        for (const std::string& material : options->get_neighborhood_materials())
            total += game().get_barn_items_count_by_type_name(material);
    return total;
}

const neighborhood_versions& get_neighborhood_versions()
{
    // Built from an empty view, so the constructor's defaults turn both switches on. It is static
    // because a reference is returned, which also spares callers a null test.
    static const neighborhood_versions all_on{json_view()};
    const auto* versions = framework().object_factory().config<neighborhood_versions>();
    return versions ? *versions : all_on;
}

const std::map<int, std::vector<std::string>>* get_neighborhood_map_area_resources_building()
{
    const auto* config = framework().object_factory().config<area_resources_config>();
    return config ? &config->areas : nullptr;
}

neighborhood_order_house_info::neighborhood_order_house_info(json_view source)
    : generated_quest_type(source["generated_quest_type"].text())
{
    // The area is set only when the info names one, so a house without an area isn't taken for one
    // of area 0.
    if (const json_view number = source["area"])
        area = number.small();
    const json_view configs = source["orders_configs"];
    if (!configs.is_object())
        return;
    // Created before the rows are read, so an empty "orders_configs" object still makes
    // `has_orders_configs` true. A member that is missing or no object leaves it false.
    m_orders_configs.emplace();
    for (const auto& [index, rows] : configs.members()) {
        // The list is created even for an index without rows. Such a slot later yields an empty
        // list, while an index that isn't in the configuration yields null.
        std::vector<order_requirement>& list = (*m_orders_configs)[std::string(index)];
        for (const json_view row : rows.elements())
            list.push_back({row["stage"].text(), row["quantity"].small()});
    }
}

const std::vector<order_requirement>* neighborhood_order_house_info::get_orders_configs_list_by_idx(
    std::int64_t index) const
{
    // The index is matched as plain decimal text: 2 finds the key "2" but not "02". Null stands
    // both for a house without configurations and for an unlisted index; `has_orders_configs`
    // tells them apart.
    return m_orders_configs ? find_in(*m_orders_configs, std::to_string(index)) : nullptr;
}

} // namespace city
