#include "engine/collections/unique_collections.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "support/containers.h"

namespace city {
namespace {

struct unique_collections_config {
    static constexpr std::string_view section = "unique_collections";

    explicit unique_collections_config(json_view source)
    {
        for (const auto& [name, collection] : source.members())
            by_name.emplace(std::piecewise_construct, std::forward_as_tuple(name),
                std::forward_as_tuple(std::string(name), collection));
    }

    std::map<std::string, unique_collection_info, std::less<>> by_name;
};

std::optional<double> optional_number(json_view source)
{
    return source.as_number();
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
    for (const building_chain& chain : chains)
        if (chain.name == chain_name)
            return &chain;
    return nullptr;
}

bool unique_collection_info::holds_building_group(std::string_view group) const
{
    if (group.empty())
        return false;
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
    if (const auto* collections = get_unique_collections())
        for (const auto& [name, collection] : *collections)
            if (collection.holds_building_group(group))
                return &collection;
    return nullptr;
}

std::string get_unique_collection_name_by_material(std::string_view type_name)
{
    if (const auto* collections = get_unique_collections())
        for (const auto& [name, collection] : *collections)
            if (collection.holds_material(type_name))
                return name;
    return "";
}

unique_building_info::unique_building_info(json_view source)
    : military_points_increase(source["military_points_increase"].number()),
      military_base_increase(source["military_base_increase"].number()),
      population_picker_increase_limit(optional_number(source["population_picker_increase_limit"])),
      population_picker_increase_ratio(optional_number(source["population_picker_increase_ratio"])),
      coins_productivity_limit_increase(optional_number(source["coins_productivity_limit_increase"])),
      coins_productivity_increase(optional_number(source["coins_productivity_increase"]))
{
}

} // namespace city
