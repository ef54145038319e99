/*
 * Loads the marketplace's settings from JSON and answers lookups over them. The constructor reads
 * the single values first and then the slots, up to a cap; the functions after it only read.
 */
#include "engine/marketplace/marketplace_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"

namespace city {
namespace {

/// More slots than any screen can show is damaged data.
constexpr std::size_t most_slots = 100;

} // namespace

marketplace_config::marketplace_config(json_view source)
    : min_level(source["min_level"].small()), min_quantity(source["min_quantity"].small()),
      max_quantity(source["max_quantity"].small()), publish_cost(source["publish_cost"].small()),
      time_to_live(source["time_to_live"].small()), up_cooldown(source["up_cooldown"].small()),
      up_cost(source["up_cost"].small()), cancel_cost(source["cancel_cost"].small()),
      generation_cooldown(source["generation_cooldown"].small()),
      own_marketplace_building(source["own_marketplace_building"].text()),
      global_marketplace_building(source["global_marketplace_building"].text())
{
    for (const json_view slot : source["slots"].elements()) {
        // A longer list is cut rather than refused: of 250 slots the first 100 are kept.
        if (slots.size() == most_slots)
            break;
        slots.push_back({slot["level"].small(), slot["unlocks"].texts()});
    }
}

// Indexes count from 0, and one outside the range gives null, so callers must test the result. The
// sign is checked before the cast, which would turn -1 into a huge position.
const marketplace_slot_config* marketplace_config::get_marketplace_slot_config_by_index(std::int64_t index) const
{
    return index >= 0 && index < get_marketplace_slot_config_count() ? &slots[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

bool is_marketplace_material(const object_info& info)
{
    return info.facet<marketplace_item>().marketplace;
}

const marketplace_config* get_marketplace_config()
{
    return framework().object_factory().config<marketplace_config>();
}

} // namespace city
