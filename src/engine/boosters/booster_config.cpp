/*
 * Parses the booster settings and answers which items belong to a booster type and which booster
 * type an object uses. The two lookups meet in the type's name: an object's record carries it, and
 * the boosters' configuration is keyed by it. What they return refers to stored configuration data
 * instead of copying it.
 */
#include "engine/boosters/booster_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

// Attached to an object type as a facet, so the name is parsed from that type's record and then
// read back through its info.
struct boosted_type {
    explicit boosted_type(json_view source) : use_booster_type(source["use_booster_type"].text()) {}

    std::string use_booster_type;
};

amount read_price(json_view source)
{
    // Keeps a configured price between 0 and largest_quantity: -5 becomes 0, and anything above
    // the limit becomes the limit.
    return std::clamp<amount>(source.integer(), 0, largest_quantity);
}

} // namespace

// Only the two prices are clamped; the bounds and the time ratio are taken as the source gives
// them.
booster_level::booster_level(json_view source)
    : min_required(source["min_required"].number()), max_required(source["max_required"].number()),
      booster_time_ratio(source["booster_time_ratio"].number()), gold_price(read_price(source["gold_price"])),
      coins_price(read_price(source["coins_price"])), is_force(source["is_force"].flag()), icon(source["icon"].text()),
      button_icon(source["button_icon"].text())
{
}

booster_item::booster_item(json_view source)
    : is_booster(source["is_booster"].flag()), booster_type(source["booster_type"].text()),
      booster_active_time(source["booster_active_time"].integer()),
      booster_modify_time_ratio(source["booster_modify_time_ratio"].number()),
      booster_active_quest(source["booster_active_quest"].text()),
      booster_level_description(source["booster_level_description"].text()),
      booster_levels(source["booster_levels"].records<booster_level>())
{
}

booster_config::booster_config(json_view source)
    : items(source["items"].texts()), is_time_booster(source["is_time_booster"].flag()),
      max_time_ratio(source["max_time_ratio"].number()), icon(source["icon"].text()),
      is_show_quest_button_everywhere(source["is_show_quest_button_everywhere"].flag()),
      accessible_room(source["accessible_room"].integers()), levels_title(source["levels_title"].text()),
      levels_description(source["levels_description"].text()),
      max_level_reached_title(source["max_level_reached_title"].text()),
      max_level_reached_text(source["max_level_reached_text"].text())
{
}

boosters_config::boosters_config(json_view source)
{
    // Each member's key is the booster type that get_boosters later searches for, so it must match
    // the text that objects carry in "use_booster_type".
    for (const auto& [type, record] : source.members())
        types.emplace(type, booster_config(record));
}

// The span views the configuration's own list, so it is valid only while that configuration lives.
// A missing section and an unknown type both give an empty span, which callers can loop over
// without a check.
std::span<const std::string> get_boosters(std::string_view booster_type)
{
    const auto* config = framework().object_factory().config<boosters_config>();
    const booster_config* type = config ? find_in(config->types, booster_type) : nullptr;
    return type ? type->items : std::span<const std::string>();
}

// Returns a reference into the facet of `info`, so it must not be kept longer than that record.
// Callers treat an empty name as a type that no booster speeds up.
const std::string& use_booster_type(const object_info& info)
{
    return info.facet<boosted_type>().use_booster_type;
}

} // namespace city
