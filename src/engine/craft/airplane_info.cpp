/*
 * Reads the settings for airplanes, their orders and the capitals out of JSON into plain members,
 * and answers two lookups by block id. What the lookups return points into the config, so it must
 * not outlive it.
 */
#include "engine/craft/airplane_info.h"

#include "support/containers.h"

namespace city {

airplane_info::airplane_info(json_view source)
    : order_key(source["order_key"].text()), airplane_stage(source["airplane_stage"].small()),
      target_country_group(source["target_country_group"].text()),
      order_slots_count(source["order_slots_count"].small()), super_slots_count(source["super_slots_count"].small()),
      flight_time_coeff(source["flight_time_coeff"].number(1))
{
}

airplane_orders_config::airplane_orders_config(json_view source)
    : airplanes_quest_tags(source["airplanes_quest_tags"].texts()),
      factories_quest_tag(source["factories_quest_tag"].text())
{
    for (const auto& [order_type, actions] : source["order_config"].members())
        order_config.emplace(order_type, drop_actions(actions));
}

capitals_config::capitals_config(json_view source)
{
    for (const auto& [block_id, codes] : source["capitals_map"].members())
        capitals_map.emplace(block_id, codes.texts());
    // An entry {"a": {"b": "c"}} becomes blocks["a"]["b"] = "c". A block without groups never
    // reaches the inner loop and so gets no entry.
    for (const auto& [block_id, groups] : source["blocks"].members())
        for (const auto& [group, target_block_id] : groups.members())
            blocks[std::string(block_id)].emplace(group, target_block_id.text());
}

const name_map<std::string>* capitals_config::get_blocks(std::string_view block_id) const
{
    return find_in(blocks, block_id);
}

std::span<const std::string> capitals_config::get_capitals(std::string_view block_id) const
{
    const auto* codes = find_in(capitals_map, block_id);
    // An unknown block id gives an empty span, just like a block listed without codes, so callers
    // can loop over it unchecked. get_blocks answers with a pointer, which needs a null check.
    return codes ? std::span(*codes) : std::span<const std::string>();
}

} // namespace city
