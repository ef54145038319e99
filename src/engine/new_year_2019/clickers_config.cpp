#include "engine/new_year_2019/clickers_config.h"

#include "support/text.h"

namespace city {
namespace {

std::array<std::int64_t, 2> pair_of(json_view source)
{
    return {source.at(0).integer(), source.at(1).integer()};
}

clickers_config::clicker_type read_type(json_view source)
{
    clickers_config::clicker_type type{
        .probability = source["probability"].small(),
        .anim_states = source["anim_states"].small(),
    };
    if (const auto clicks = source["max_clicks"].as_integer())
        type.max_clicks = static_cast<int>(*clicks);
    if (source["slots"].is_array())
        type.slots = source["slots"].texts();
    for (const auto& [slot, rolls] : source["rewards"].members())
        type.rewards.emplace(slot, read_drop_rolls(rolls));
    return type;
}

clickers_config::zone read_zone(json_view source)
{
    clickers_config::zone zone{
        .max_clickers_count = source["max_clickers_count"].small(),
        .origin = pair_of(source["origin"]),
        .first_clicker = source["first_clicker"].text(),
    };
    for (const auto& [type, points] : source["accessible_points"].members()) {
        auto& list = zone.accessible_points[std::string(type)];
        for (const json_view point : points.elements())
            list.push_back(pair_of(point));
    }
    return zone;
}

clickers_config::room_config read_room(json_view source)
{
    clickers_config::room_config room{
        .base_create_timeout = source["base_create_timeout"].integer(),
        .increase_timeout = source["increase_timeout"].integer(),
        .show_bubble_time = source["show_bubble_time"].number(),
        .max_clickers_count = source["max_clickers_count"].small(),
        .badge_name = source["badge_name"].text(),
        .tutorial_type = source["tutorial_type"].as_text(),
    };
    for (const auto& [tag, visual] : source["visual_types_by_tag"].members())
        room.visual_types_by_tag.emplace(tag, visual.text());
    if (const json_view types = source["clickers_by_type"]; types.is_object()) {
        room.clickers_by_type.emplace();
        for (const auto& [name, type] : types.members())
            room.clickers_by_type->emplace(name, read_type(type));
    }
    if (const json_view zones = source["zones_by_unlock"]; zones.is_object()) {
        room.zones_by_unlock.emplace();
        for (const auto& [name, zone] : zones.members())
            room.zones_by_unlock->emplace(name, read_zone(zone));
    }
    return room;
}

} // namespace

clickers_config::clickers_config(json_view source)
{
    for (const auto& [room, entry] : source.members())
        if (const auto id = to_integer(room))
            clickers_by_room[static_cast<int>(*id)] = read_room(entry);
}

} // namespace city
