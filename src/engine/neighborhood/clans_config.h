#pragma once

#include "support/json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// What a member's role may do in the clan.
struct role_ability {
    explicit role_ability(json_view source);

    bool can_change_params = false;
    bool can_invite = false;
    bool can_accept = false;
    bool can_reject = false;
    bool unlock_buildsites = false;
    bool can_kick = false;
    bool is_owner = false;

    /// Target role, as text, to whether the holder may change that member's role.
    const name_map<bool>& can_change_role_map() const { return m_can_change_role; }
    /// Target role, as text, to whether the holder may kick that member.
    const name_map<bool>& kick_role_map() const { return m_kick_role; }

private:
    name_map<bool> m_can_change_role;
    name_map<bool> m_kick_role;
};

/// The emblem section of the clans configuration: how many ordinary items each layer has, and how many colours random
/// emblems draw from. A member that the section lacks reads 0.
struct clans_emblem_config {
    explicit clans_emblem_config(json_view source);

    int bg_index = 0;
    int border_index = 0;
    int symbol_index = 0;
    int bg_color = 0;
    int border_color = 0;
    int symbol_color = 0;
};

/// The engine's clans configuration: the member "clans" of "config".
struct clans_config {
    static constexpr std::string_view section = "clans";
    explicit clans_config(json_view source);

    const std::vector<std::string>& countries_list() const { return m_countries; }
    /// The abilities of a role written as decimal text; null for a role that it does not list.
    const role_ability* get_role_ability_by_type(std::string_view role) const;

    amount create_neighborhood_cost = 0;
    int name_min_length = 0;
    int name_max_length = 0;
    int description_max_length = 0;
    int message_max_length = 0;
    int min_level = 0;
    int search_max_of_min_level = 0;
    int max_users = 0;
    int default_min_users = 0;
    int default_max_users = 0;
    int default_min_level = 0;
    millis room_field_update_delay = 0;
    millis cache_neighborhoods_time = 0;
    millis cache_search_time = 0;
    int cache_search_count = 0;
    int material_per_request = 0;
    amount material_request_force_cost = 0;
    millis material_request_lifetime = 0;
    millis return_friend_cooldown = 0;
    /// How many of the chat's lines and of its notices the lists keep.
    int view_last_messages = 0;
    int view_last_letters = 0;
    /// Of the chat's server; empty when the ini settings name it.
    std::string balancer_url;
    /// The unique emblem elements that can be won, by kind ("bg", "border", "symbol"); absent without any.
    json_view unique_emblems;
    /// Null when the configuration has no emblem section.
    const clans_emblem_config* get_emblem_config() const { return m_emblem ? &*m_emblem : nullptr; }

private:
    std::vector<std::string> m_countries;
    name_map<role_ability> m_roles;
    std::optional<clans_emblem_config> m_emblem;
};

/// An area of the clan's room, by number.
struct neighborhood_area {
    explicit neighborhood_area(json_view source) : name_key(source["name_key"].text()) {}

    std::string name_key;
};

/// A clan level: the experience at which it begins, and how the clan screens show it.
struct neighborhood_level {
    explicit neighborhood_level(json_view source)
        : exp(source["exp"].integer()), description_key(source["description_key"].text()),
          level_icon(source["level_icon"].text()), level_info_icon(source["level_info_icon"].text()),
          level_up_icon(source["level_up_icon"].text())
    {
    }

    amount exp = 0;
    std::string description_key;
    std::string level_icon;
    std::string level_info_icon;
    std::string level_up_icon; ///< The level-up window's picture.
};

/// A condition on a building of the clan's room map.
struct room_build_require {
    explicit room_build_require(json_view source);

    /// "field", "neighborhood_exp" or "neighborhood_level"; any other always holds.
    std::string type;
    vector2 pos; ///< "field": the cell whose object is tested.
    amount min_exp = 0;
    int min_level = 0;

    /// "field": the quest tags, any one of which the object there must carry.
    const std::vector<std::string>& get_tag_list() const { return m_tags; }

private:
    std::vector<std::string> m_tags;
};

/// A building site of the clan's room map: where it stands, what it is, and when it may appear.
struct room_building_entry {
    explicit room_building_entry(json_view source);

    vector2 pos;
    std::string klass; ///< "class": the type to create there.
    bool area_limit = false;
    int area = 0;

    /// Every one must hold.
    const std::vector<room_build_require>& get_requires() const { return m_requires; }
    /// Of each group at least one must hold.
    const std::vector<std::vector<room_build_require>>& get_requires_group() const { return m_groups; }

private:
    std::vector<room_build_require> m_requires;
    std::vector<std::vector<room_build_require>> m_groups;
};

/// The engine's options of the clan's room: the member "neighborhood_room" of "config".
struct neighborhood_room_options {
    static constexpr std::string_view section = "neighborhood_room";
    explicit neighborhood_room_options(json_view source);

    /// Entry L - 1 begins level L.
    const std::vector<neighborhood_level>& get_neighborhood_levels_config_maps() const { return m_levels; }
    amount get_max_materials_quantity() const { return m_max_materials; }
    const std::vector<std::string>& get_neighborhood_materials() const { return m_materials; }
    /// A room id, as text, to the type names of the material packs sold there.
    const name_map<std::vector<std::string>>& get_neighborhood_materials_packs() const { return m_packs; }
    const std::string& get_materials_tag() const { return m_materials_tag; }
    const std::map<int, neighborhood_area>& get_neighborhood_areas_config_map() const { return m_areas; }
    /// The object that the camera goes to when the player arrives in the room.
    const std::string& get_center_nagivate_object() const { return m_center_object; }
    /// A room id, as text, to the building sites of its map, in the map's order.
    const name_map<std::vector<room_building_entry>>& get_neighborhood_building_map() const { return m_building_map; }

private:
    std::vector<neighborhood_level> m_levels;
    amount m_max_materials = 0;
    std::vector<std::string> m_materials;
    name_map<std::vector<std::string>> m_packs;
    std::string m_materials_tag;
    std::map<int, neighborhood_area> m_areas;
    std::string m_center_object;
    name_map<std::vector<room_building_entry>> m_building_map;
};

/// The engine's switches of the clan layer: the member "neighborhood_versions" of "config". Both are on when the
/// city says nothing.
struct neighborhood_versions {
    static constexpr std::string_view section = "neighborhood_versions";
    explicit neighborhood_versions(json_view source);

    bool is_neighborhood_avaialable_by_version = true;   ///< The whole clan feature.
    bool is_neighborhood_avaialable_by_version_2 = true; ///< The room and the levels.
};

/// A facet of the object info of a clan room's building stage (`vorn_city_neighborhood_buildsite_info`).
struct neighborhood_buildsite_info {
    explicit neighborhood_buildsite_info(json_view source)
        : last_neighborhood_buildsite(source["last_neighborhood_buildsite"].flag()),
          can_unlock_text(source["can_unlock_text"].text()), request_unlock_text(source["request_unlock_text"].text()),
          request_unlock_sent_text(source["request_unlock_sent_text"].text())
    {
        if (const json_view area = source["require_area_limit"])
            require_area_limit = area.small();
    }

    /// The last stage of its line, whose further building passes through skins.
    bool last_neighborhood_buildsite = false;
    /// Texts of the server's table for the stage unlock panel; empty keeps the layout's.
    std::string can_unlock_text;
    std::string request_unlock_text;
    std::string request_unlock_sent_text;

    /// The area whose limit the finished building counts against; absent for none.
    std::optional<int> require_area_limit;
};

/// A facet of the object info of a clan room's resource building (`vorn_city_neighborhood_resource_building_info`).
struct neighborhood_resource_building_info {
    explicit neighborhood_resource_building_info(json_view source)
        : area(source["area"].small()), area_limit_increase(source["area_limit_increase"].small())
    {
    }

    int area = 0;
    int area_limit_increase = 0; ///< What the building adds to its area's limit.
};

/// What an order of a house needs on the field: `quantity` objects with the quest tag `stage`.
struct order_requirement {
    std::string stage;
    int quantity = 0;
};

/// A facet of the object info of an order house of the clan's room.
struct neighborhood_order_house_info {
    explicit neighborhood_order_house_info(json_view source);

    /// The requirements of the slot with that data index ("orders_configs", by index as text); none without any.
    const std::vector<order_requirement>* get_orders_configs_list_by_idx(std::int64_t index) const;
    bool has_orders_configs() const { return m_orders_configs.has_value(); }

    /// "generated_quest_order" for the administration's house; the port's has another.
    std::string generated_quest_type;
    /// The room's area that the house belongs to, when it names one.
    std::optional<int> area;

private:
    std::optional<name_map<std::vector<order_requirement>>> m_orders_configs;
};

/// A facet of the object info of an order house: what its orders tab shows.
struct neighborhood_order_house_extra {
    explicit neighborhood_order_house_extra(json_view source)
        : show_orders_count(source["show_orders_count"].small()),
          locked_slot_translation_key(source["locked_slot_translation_key"].text())
    {
    }

    int show_orders_count = 0; ///< The orders shown; all when 0.
    std::string locked_slot_translation_key;
};

/// A facet of the object info of a clan material or pack: the pictures that the clan windows show of it.
struct clan_material_images {
    explicit clan_material_images(json_view source)
        : my_quests_image_name(source["my_quests_image_name"].text()),
          orders_quests_image_name(source["orders_quests_image_name"].text())
    {
    }

    std::string my_quests_image_name;
    std::string orders_quests_image_name;
};

/// Null when the city has none.
const clans_config* get_clans_config();

/// Where the engine's configuration puts the clans' chat server: the member "chat" of "config". Each member may be
/// empty.
struct chat_config {
    static constexpr std::string_view section = "chat";
    explicit chat_config(json_view source);

    std::string host;
    std::string port; ///< A number in the file reads as its decimal text.
    std::string zone;
    std::string balancer_url;
};

/// Null without one.
const chat_config* get_chat_config();
const neighborhood_room_options* get_neighborhood_room_options();
/// A room whose building map the options hold is the clan's: its buildings come only through that map.
bool is_built_by_plan(int room_id);
/// The clan's materials that the player's storage holds, all together; they have a room of their own, the options'
/// `get_max_materials_quantity`.
amount get_clan_materials_in_barn();
const neighborhood_versions& get_neighborhood_versions();
/// An area of the room, by number, to the resource buildings that help its buildings: the object factory's table.
const std::map<int, std::vector<std::string>>* get_neighborhood_map_area_resources_building();

} // namespace city
