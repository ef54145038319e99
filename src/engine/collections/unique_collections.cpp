/*
 * Holds the unique collections and the bonuses of the buildings in them. The configuration section
 * becomes one map from name to collection, and the lookups by name, building group and material
 * all reach it through get_unique_collections, turning its null into their own "not found" answer.
 * The bonuses live apart from that map, in a facet of each building type, where a missing resource
 * or contract kind reads as 0 or empty text.
 */
#include "engine/collections/unique_collections.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "support/containers.h"

namespace city {
namespace {

// Private to this file: other code gets the map through get_unique_collections and never sees this
// type.
struct unique_collections_config {
    static constexpr std::string_view section = "unique_collections";

    explicit unique_collections_config(json_view source)
    {
        // The piecewise form builds each collection in place from two arguments, its name and its
        // JSON. The collection stores the name as well as the key, so code that holds only a
        // pointer to it can still tell which one it is.
        for (const auto& [name, collection] : source.members())
            by_name.emplace(std::piecewise_construct, std::forward_as_tuple(name),
                std::forward_as_tuple(std::string(name), collection));
    }

    std::map<std::string, unique_collection_info, std::less<>> by_name;
};

// Keeps a bonus that is not configured apart from one configured as 0.
std::optional<double> optional_number(json_view source)
{
    return source.as_number();
}

std::map<std::string, double, std::less<>> numbers_by_name(json_view source)
{
    std::map<std::string, double, std::less<>> numbers;
    for (const auto& [name, value] : source.members())
        numbers.emplace(name, value.number());
    return numbers;
}

std::map<std::string, std::string, std::less<>> texts_by_name(json_view source)
{
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [name, value] : source.members())
        texts.emplace(name, value.text());
    return texts;
}

// False for an empty map and for one that holds only zeros or negative numbers.
bool any_above_zero(const std::map<std::string, double, std::less<>>& numbers)
{
    return std::ranges::any_of(numbers, [](const auto& entry) { return entry.second > 0; });
}

// A missing key gives a value-initialized result, which is 0 for the number maps and empty text
// for the text maps. The result is a copy, so it does not depend on the map's lifetime.
template <class Map>
typename Map::mapped_type value_in(const Map& map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

} // namespace

building_chain::building_chain(json_view source)
    : name(source["name"].text()), title(source["title"].text()), icon(source["icon"].text()),
      tags(source["tags"].texts())
{
}

unique_collection_info::unique_collection_info(std::string collection_name, json_view source)
    : name(std::move(collection_name)), order(source["order"].small()), level(source["level"].small()),
      accessible_room(source["room"].small()), is_new(source["new"].flag()), icon(source["icon"].as_text()),
      buildings(source["buildings"].texts()), materials(source["materials"].texts()),
      chains(source["chains"].records<building_chain>())
{
}

const building_chain* unique_collection_info::get_building_chain(std::string_view chain_name) const
{
    // If two chains share a name, the first in configuration order is returned. The pointer leads
    // into this collection's vector and is valid only as long as that stays unchanged.
    for (const building_chain& chain : chains)
        if (chain.name == chain_name)
            return &chain;
    return nullptr;
}

bool unique_collection_info::holds_building_group(std::string_view group) const
{
    // Without this check, an empty group would match any stage whose tag is empty.
    if (group.empty())
        return false;
    // One matching stage anywhere in a building's line is enough, not just the final one. Each
    // call walks the lines again through the object factory, so avoid it in tight loops.
    for (const std::string& building : buildings)
        for (const object_info* stage : framework().object_factory().get_build_line_object_info(building))
            if (stage->max_count_tag == group)
                return true;
    return false;
}

bool unique_collection_info::holds_material(std::string_view type_name) const
{
    return std::ranges::find(materials, type_name) != materials.end();
}

const std::map<std::string, unique_collection_info, std::less<>>* get_unique_collections()
{
    const auto* collections = framework().object_factory().config<unique_collections_config>();
    return collections ? &collections->by_name : nullptr;
}

const unique_collection_info* get_unique_collection_info(std::string_view name)
{
    const auto* collections = get_unique_collections();
    return collections ? find_in(*collections, name) : nullptr;
}

const unique_collection_info* get_unique_collection_info_by_building_group(std::string_view group)
{
    // The map is sorted by name, so if several collections hold the group, the one whose name
    // sorts first is returned.
    if (const auto* collections = get_unique_collections())
        for (const auto& [name, collection] : *collections)
            if (collection.holds_building_group(group))
                return &collection;
    return nullptr;
}

std::string get_unique_collection_name_by_material(std::string_view type_name)
{
    // As with groups, the collection that sorts first by name wins. Empty text means that no
    // collection uses the material.
    if (const auto* collections = get_unique_collections())
        for (const auto& [name, collection] : *collections)
            if (collection.holds_material(type_name))
                return name;
    return "";
}

// The maps are filled in the initializer list because the body derives the two flags from them.
// The display multiplier defaults to 1, which leaves a figure unscaled.
unique_building_info::unique_building_info(json_view source)
    : military_points_increase(source["military_points_increase"].number()),
      military_base_increase(source["military_base_increase"].number()),
      population_picker_increase_limit(optional_number(source["population_picker_increase_limit"])),
      population_picker_increase_ratio(optional_number(source["population_picker_increase_ratio"])),
      coins_productivity_limit_increase(optional_number(source["coins_productivity_limit_increase"])),
      coins_productivity_increase(optional_number(source["coins_productivity_increase"])),
      default_resource(source["default_resource"].text()), gui_resource_multy(source["gui_resource_multy"].number(1)),
      buff_title(source["buff_title"].text()),
      productivity_limit_increase(numbers_by_name(source["productivity_limit_increase"])),
      productivity_increase(numbers_by_name(source["productivity_increase"])),
      contract_productivity_increase(numbers_by_name(source["contract_productivity_increase"])),
      buff_icons(texts_by_name(source["buff_icons"])), buff_titles(texts_by_name(source["buff_titles"]))
{
    // A flag in the configuration takes precedence over the numbers, so an explicit false switches
    // off a building that has limits. Without the flag the numbers decide: a single limit of 0.5
    // gives true, a single limit of 0 gives false.
    can_increase_productivity_limit =
        source["can_increase_productivity_limit"].flag(any_above_zero(productivity_limit_increase));
    can_increase_productivity = source["can_increase_productivity"].flag(any_above_zero(productivity_increase));
}

double unique_building_info::get_productivity_limit_increase(std::string_view resource) const
{
    // This does not look at can_increase_productivity_limit, so a caller that must respect the
    // flag has to test it first, as the controller's railway limit does.
    return value_in(productivity_limit_increase, resource);
}

double unique_building_info::get_productivity_increase(std::string_view resource) const
{
    return value_in(productivity_increase, resource);
}

double unique_building_info::get_contract_productivity_increase_for_contract_type(std::string_view kind) const
{
    return value_in(contract_productivity_increase, kind);
}

std::string unique_building_info::get_buff_icon(std::string_view kind) const
{
    // Empty text tells the ring road's icon search to go on to the next building.
    return value_in(buff_icons, kind);
}

std::string unique_building_info::get_buff_title(std::string_view kind) const
{
    return value_in(buff_titles, kind);
}

} // namespace city
