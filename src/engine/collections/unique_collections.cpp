#include "engine/collections/unique_collections.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

struct unique_collections_config {
    static constexpr std::string_view section = "unique_collections";

    explicit unique_collections_config(json_view source)
    {
        for (const auto& [name, collection] : source.members())
            by_name.emplace(name, collection);
    }

    name_map<unique_collection_info> by_name;
};

} // namespace

unique_collection_info::unique_collection_info(json_view source)
    : level(source["level"].small()), buildings(source["buildings"].texts())
{
}

const unique_collection_info* get_unique_collection_info(std::string_view name)
{
    const auto* collections = framework().object_factory().config<unique_collections_config>();
    return collections ? find_in(collections->by_name, name) : nullptr;
}

unique_building_info::unique_building_info(json_view source)
    : military_points_increase(source["military_points_increase"].number()),
      military_base_increase(source["military_base_increase"].number())
{
}

} // namespace city
