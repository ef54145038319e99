#pragma once

#include "support/json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

struct object_info;

constexpr std::string_view gsm_collection = "gsm_collection";
constexpr std::string_view railway_collection = "railway_collection";
constexpr std::string_view military_base_collection = "military_base_collection";
constexpr std::string_view airport_collection = "airport_collection";
constexpr std::string_view beltway_collection = "beltway_collection";
constexpr std::string_view mining_collection = "mining_collection";

/// A line of buildings in a collection that raise one figure of the city.
struct building_chain {
    explicit building_chain(json_view source);

    std::string name;
    std::string title; ///< A key of the client strings.
    std::string icon;
    std::vector<std::string> tags; ///< Quest tags of its buildings.
};

struct unique_collection_info {
    unique_collection_info(std::string name, json_view source);

    const std::string& get_collection_name() const { return name; }
    /// Null when it has no chain of that name.
    const building_chain* get_building_chain(std::string_view chain_name) const;
    /// Whether a stage of one of its buildings belongs to that building group.
    bool holds_building_group(std::string_view group) const;
    bool holds_material(std::string_view type_name) const;

    std::string name;
    int order = 0;           ///< Its place in the collections hub.
    int level = 0;           ///< At which it opens to the player.
    int accessible_room = 0; ///< Where its buildings stand.
    bool is_new = false;
    std::optional<std::string> icon;
    std::vector<std::string> buildings; ///< Each the first stage of its build line.
    std::vector<std::string> materials;
    std::vector<building_chain> chains;
};

/// From the configuration "unique_collections"; null when it has no such collection.
const unique_collection_info* get_unique_collection_info(std::string_view name);
const unique_collection_info* get_unique_collection_info_by_building_group(std::string_view group);
/// The collection that the material belongs to; empty when none.
std::string get_unique_collection_name_by_material(std::string_view type_name);
/// By name; null when the configuration has none.
const std::map<std::string, unique_collection_info, std::less<>>* get_unique_collections();

/// The facet of one stage of a unique building: what it does for the city. Rates are per second.
struct unique_building_info {
    explicit unique_building_info(json_view source);

    bool can_increase_military_points() const { return military_points_increase > 0; }
    bool can_increase_military_base() const { return military_base_increase > 0; }

    double military_points_increase = 0; ///< In per cent.
    double military_base_increase = 0;   ///< Places in every base.

    /// For the GSM towers, and for the coins of the population.
    std::optional<double> population_picker_increase_limit;
    std::optional<double> population_picker_increase_ratio;
    std::optional<double> coins_productivity_limit_increase;
    std::optional<double> coins_productivity_increase;

    // Stations and trains: by resource ("passenger", a mined resource, "coins"), per second.

    bool can_increase_productivity_limit = false;
    bool can_increase_productivity = false;
    double get_productivity_limit_increase(std::string_view resource) const;
    double get_productivity_increase(std::string_view resource) const;
    /// The mining location's names of the same two.
    double get_increase_productivity_limit(std::string_view resource) const
    {
        return get_productivity_limit_increase(resource);
    }
    double get_increase_productivity(std::string_view resource) const { return get_productivity_increase(resource); }
    std::string default_resource;  ///< What the collection's buildings produce.
    double gui_resource_multy = 1; ///< The factor of the amounts that are shown.
    std::string buff_title;        ///< A key of the client strings.

    // Contracts: by kind, such as "passenger_contracts_percent" or "tax_percent".

    /// Null when the stage raises no contracts.
    const std::map<std::string, double, std::less<>>* get_contract_productivity_increase() const
    {
        return contract_productivity_increase.empty() ? nullptr : &contract_productivity_increase;
    }
    bool can_increase_contracts_with_type(std::string_view kind) const
    {
        return get_contract_productivity_increase_for_contract_type(kind) > 0;
    }
    double get_contract_productivity_increase_for_contract_type(std::string_view kind) const;
    bool can_increase_commercial_contracts() const
    {
        return can_increase_contracts_with_type("commercial_contracts_percent");
    }
    bool can_increase_passenger_contracts() const
    {
        return can_increase_contracts_with_type("passenger_contracts_percent");
    }
    bool can_increase_resources_contracts() const
    {
        return can_increase_contracts_with_type("resources_contracts_percent");
    }
    std::string get_buff_icon(std::string_view kind) const;
    std::string get_buff_title(std::string_view kind) const;

    std::map<std::string, double, std::less<>> productivity_limit_increase;
    std::map<std::string, double, std::less<>> productivity_increase;
    std::map<std::string, double, std::less<>> contract_productivity_increase;
    std::map<std::string, std::string, std::less<>> buff_icons;
    std::map<std::string, std::string, std::less<>> buff_titles;
};

/// The facet of a unique material.
struct unique_material_info {
    explicit unique_material_info(json_view source) : border_image(source["border_image"].text()) {}

    std::string border_image; ///< The frame of its cell.
};

/// The window of a collection.
constexpr std::string_view collection_dlg_name = "collection_dlg";

struct collection_dlg_params {
    std::string collection_type;
    std::string opening_page_name; ///< "builds" or "materials"; the first by default.
    /// A stage's building group, which names the collection in place of `collection_type`.
    std::string builging_group;
    /// Runs in place of opening the collections hub when the player goes back, with `collection_type`.
    std::function<void(std::string_view collection_type)> back_btn_callback;
};

} // namespace city
