/*
 * Copies the engine's clickers_config into one plain record per room and hands those records out
 * by room number. A load starts with the module's constructor or with re_init and refills both the
 * room list and the room map from nothing. Lookups depend on successfull_load, which turns true
 * only when every room has been read. Records are shared and const once stored, so a holder keeps
 * its old record across a reload.
 */
#include "events/new_year_2019/clickers/ny_2019_clickers_config.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/new_year_2019/clickers_config.h"
#include "engine/platform/ini.h"
#include "support/text.h"

namespace city::new_year {
namespace {

constexpr std::string_view default_tutorial_typename = "tutorial";

// Returns false in every case, so that init can log and leave in one statement.
bool failed(std::string_view text)
{
    errlog("[new_year_2019] [ny_2019_clickers_config] {}", text);
    return false;
}

clicker_point point_of(const std::array<std::int64_t, 2>& pair)
{
    return {pair[0], pair[1]};
}

clicker_entry_config entry_of(const clickers_config::clicker_type& type)
{
    return {
        .clicks = type.max_clicks,
        .probability = type.probability,
        .slots = type.slots,
        .anim_states = type.anim_states,
        .rewards = type.rewards,
    };
}

/// The named types of the room other than its tutorial type; nothing when none qualifies.
std::optional<clicker_types> read_filter(const clickers_room_config& room, std::string_view setting)
{
    // With types "easy" and "tutorial", the latter being the room's tutorial type, the setting
    // "easy,,tutorial,hard" gives a filter of "easy" alone: the empty piece, the tutorial type and
    // the unknown name are skipped.
    std::optional<clicker_types> filter;
    for (const std::string& piece : split_keeping_empty(setting, ',')) {
        const auto type = room.complexity_types.find(piece);
        if (piece.empty() || piece == room.tutorial_typename || type == room.complexity_types.end())
            continue;
        // Created on the first type that qualifies, so a setting that names none yields no filter
        // instead of an empty one that would permit nothing.
        if (!filter)
            filter.emplace();
        filter->insert(*type);
    }
    return filter;
}

} // namespace

bool ny_2019_clickers_config::init()
{
    // Stays false through every early return below, so a load that stops halfway hands out no
    // record even if some rooms are already in the map.
    successfull_load = false;
    const auto* engine_config = framework().object_factory().config<clickers_config>();
    if (!engine_config)
        return failed("[init] can't get object clickers_config");

    accessible_rooms.clear();
    clickers_by_room_map.clear();
    const std::string setting = ini().get_string("test", "clickers_filter", "");
    for (const auto& [room_id, source] : engine_config->clickers_by_room) {
        auto room = std::make_shared<clickers_room_config>();
        room->base_create_timeout = source.base_create_timeout;
        room->increase_timeout = source.increase_timeout;
        room->show_bubble_time = source.show_bubble_time;
        room->max_clickers_count = source.max_clickers_count;
        room->badge_name = source.badge_name;
        room->tutorial_typename_raw = source.tutorial_type;
        // A missing name becomes empty here, and the next check gives both cases the default.
        room->tutorial_typename = source.tutorial_type.value_or("");
        if (room->tutorial_typename.empty())
            room->tutorial_typename = default_tutorial_typename;
        room->visual_types_by_tag = source.visual_types_by_tag;

        // One room without its types or zones fails the load for all rooms.
        if (!source.clickers_by_type)
            return failed("[init] not found clickers_by_type");
        for (const auto& [name, type] : *source.clickers_by_type)
            room->complexity_types.emplace(name, entry_of(type));

        if (!source.zones_by_unlock)
            return failed("[init] not found zones_by_unlock");
        for (const auto& [key, zone] : *source.zones_by_unlock) {
            zone_entry& entry = room->zones[key];
            entry.max_count = zone.max_clickers_count;
            entry.origin = point_of(zone.origin);
            entry.first_clicker = zone.first_clicker;
            for (const auto& [type, points] : zone.accessible_points) {
                // Needs the tutorial name settled above. If several zones list this type, the last
                // one visited is kept.
                if (type == room->tutorial_typename)
                    room->unlock_for_tutorial = key;
                auto& list = entry.points[type];
                for (const auto& point : points)
                    list.push_back(point_of(point));
            }
        }

        // Has to follow the loops above: the filter is picked from the room's finished types and
        // leaves out its tutorial type.
        if (!setting.empty())
            room->clickers_filter = read_filter(*room, setting);
        clickers_by_room_map[room_id] = std::move(room);
        accessible_rooms.push_back(room_id);
    }
    // A configuration without rooms counts as a failed load.
    if (accessible_rooms.empty())
        return failed("[init] no one room successfull configured");
    successfull_load = true;
    return true;
}

bool ny_2019_clickers_config::re_init()
{
    errlog("[new_year_2019] [ny_2019_clickers_config] [re_init]");
    return init();
}

std::shared_ptr<const clickers_room_config> ny_2019_clickers_config::get_clicker_config_for_room(int room) const
{
    if (!successfull_load)
        return nullptr;
    const auto found = clickers_by_room_map.find(room);
    return found == clickers_by_room_map.end() ? nullptr : found->second;
}

bool ny_2019_clickers_config::check_is_room_accessible(int room) const
{
    return std::ranges::find(accessible_rooms, room) != accessible_rooms.end();
}

ny_2019_clickers_config& clickers_config_module()
{
    // The first call adds the module, whose constructor runs the load; later calls return the same
    // instance without loading again.
    if (auto* module = framework().find_component<ny_2019_clickers_config>())
        return *module;
    return framework().add_component<ny_2019_clickers_config>();
}

} // namespace city::new_year
