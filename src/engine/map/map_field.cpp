/*
 * Holds the bounds, zone data and earth rectangles of the map's rooms, loaded from and saved to
 * one node of the country, and answers lookups on them. The searches for towers and houses combine
 * keys from this data or from the object types with the objects now on the field. A state or
 * response that carries the node replaces all three lists, so pointers to bounds and zone data
 * must not be kept across a parse. Travel to a room is passed to the rooms API, with an optional
 * focus on an object on arrival.
 */
#include "engine/map/map_field.h"

#include "engine/engine.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/rooms_api.h"
#include "engine/model/state_node.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"

namespace city {
namespace {

constexpr std::string_view node_name = "map_field";

/// A tower's type name starts with "population_picker" and its zone's number, then "_".
bool stands_in_zone(const game_object& object, int zone)
{
    // The closing underscore ends the number, so that zone 1 takes "population_picker1_a" but not
    // "population_picker12_a".
    const std::string prefix = fmt::format("population_picker{}_", zone);
    return object.info().type_name.starts_with(prefix);
}

} // namespace

void room_zone_provider::enter_room(int room_id, int zone_id, bool, callback on_start, callback on_complete,
    callback on_error, std::string_view target_object) const
{
    // The caller's completion callback is wrapped: the focus comes first, then the callback, which
    // runs even when no object matches. The objects are searched on completion and not now, and
    // the target's name is copied because the view may be gone by then.
    if (!target_object.empty())
        on_complete = [target = std::string(target_object), then = std::move(on_complete)] {
            for (const game_object* object : field().get_objects())
                if (object->info().type_name == target || object->info().has_quest_tag(target)) {
                    framework().scene_view().focus_on_object(*object, false);
                    // Just the first match gets the focus, whether it matched by type name or by
                    // quest tag.
                    break;
                }
            call_if_set(then);
        };
    framework().rooms_api().goto_room(
        room_id, zone_id, std::move(on_start), std::move(on_complete), std::move(on_error));
}

game_object* room_zone_provider::find_unlock_object(int room_id, std::string_view unlock_build_place_class) const
{
    // The search covers the field of the current room, so a question about another room gives
    // null, as does an empty class name.
    if (room_id != game().room_id || unlock_build_place_class.empty())
        return nullptr;
    const object_class_registry& classes = framework().object_classes();
    // The given name may be an exact type name or a class that the object's kind belongs to.
    return field().find_object_of_types([&](const object_info& info) {
        return info.type_name == unlock_build_place_class || classes.is_kind_of(info.kind, unlock_build_place_class);
    });
}

const field_bound* map_field::get_bound_by_key_name(std::string_view key, int room_id) const
{
    for (const auto& [position, bound] : m_bounds)
        if (bound.key == key && bound.room_id == room_id)
            return &bound;
    return nullptr;
}

// Changes the bound with this key and room, or adds an available one when there is none.
void map_field::set_bound_size_x(std::string_view key, int room_id, amount size_x)
{
    for (const auto& [position, bound] : m_bounds)
        if (bound.key == key && bound.room_id == room_id) {
            field_bound& widened = m_bounds.write(position);
            widened.current_size_x = size_x;
            // The maximum grows with the current size but never shrinks here: with a maximum of
            // 40, a size of 30 leaves it at 40, and a size of 50 raises it to 50.
            widened.max_size_x = std::max(widened.max_size_x, size_x);
            return;
        }
    // Positions run from 0 without gaps, so the size is the next free one, and the id is one above
    // it: after two bounds the new one gets position 2 and id 3.
    const int id = static_cast<int>(m_bounds.size()) + 1;
    m_bounds.set(static_cast<int>(m_bounds.size()), {.id = id,
        .room_id = room_id,
        .key = std::string(key),
        .field_key = std::string(key),
        .max_size_x = size_x,
        .current_size_x = size_x,
        .is_available = true});
}

// Only bounds of the current room count; the same id in another room is passed over.
const field_bound* map_field::get_bound_by_id(int id) const
{
    for (const auto& [position, bound] : m_bounds)
        if (bound.id == id && bound.room_id == game().room_id)
            return &bound;
    return nullptr;
}

const field_zone_data* map_field::get_zone_data(int room_id, int zone_id) const
{
    for (const field_zone_data& data : m_zone_data)
        if (data.room_id == room_id && data.zone_id == zone_id)
            return &data;
    return nullptr;
}

// A room without an entry gives a default rectangle, so the caller gets no other sign that it is
// unknown.
rectangle map_field::get_earth_rect_by_room_id(int room_id) const
{
    for (const earth_rect& earth : m_earth)
        if (earth.room_id == room_id)
            return earth.rect;
    return {};
}

// Nullopt means that no bound has this field key; an empty list means that the bound exists but no
// tower stands in its zone.
std::optional<std::vector<game_object*>> map_field::get_uber_telecom(std::string_view field_key) const
{
    const auto found =
        std::ranges::find(m_bounds, field_key, [](const auto& each) { return each.second.field_key; });
    // An empty key is refused even if some bound was stored with an empty field key.
    if (found == m_bounds.end() || field_key.empty())
        return std::nullopt;
    const field_bound* bound = &found->second;
    std::vector<game_object*> towers;
    const auto is_tower = [](const object_info& info) { return info.superclass_name == "population_picker_base"; };
    // The bound's id serves as the zone number in the towers' type names.
    for (game_object* object : field().get_objects_of_types(is_tower))
        if (stands_in_zone(*object, bound->id))
            towers.push_back(object);
    return towers;
}

game_object* map_field::get_uber_house(std::string_view field_key, std::string_view key) const
{
    // A type counts as "house" only when its first pick parameter says so; one with another first
    // parameter, or with none, counts as "leisure". A key other than these two therefore finds
    // nothing.
    const auto stands_for = [&](const object_info& type) {
        const uber_house_info& info = type.facet<uber_house_info>();
        const std::string_view kind =
            !info.pick_params.empty() && info.pick_params.front() == "house" ? "house" : "leisure";
        return info.field_key == field_key && kind == key;
    };
    // A fitting type is not enough: objects without the house state are skipped.
    for (game_object* object : field().get_objects_of_types(stands_for))
        if (object->facet<uber_house_state>())
            return object;
    return nullptr;
}

// There is room for one pair of callbacks, so a second call replaces the first caller's pair.
void map_field::add_notify_callbacks_for_uber_house(callback on_pick, callback on_clean)
{
    m_on_pick = std::move(on_pick);
    m_on_clean = std::move(on_clean);
}

void map_field::remove_notify_callbacks_for_uber_house()
{
    m_on_pick = nullptr;
    m_on_clean = nullptr;
}

// The notify callbacks stay, since they belong to a listener and not to the loaded data.
void map_field::clear()
{
    m_bounds.clear();
    m_zone_data.clear();
    m_earth.clear();
}

// Replaces the old content instead of merging into it. Bounds are numbered from 0 in the order of
// their nodes, which keeps the positions gapless for set_bound_size_x(). Children with other names
// are ignored.
void map_field::parse(const state_node& node)
{
    clear();
    for (const state_node& child : node.get_childs_vector()) {
        if (child.get_name() == "bound")
            m_bounds.set(static_cast<int>(m_bounds.size()), {
                .id = static_cast<int>(child.get_integer("id")),
                .room_id = static_cast<int>(child.get_integer("room")),
                .key = child.get_attribute("key"),
                .field_key = child.get_attribute("field_key"),
                .max_size_x = child.get_integer("max_size_x"),
                .current_size_x = child.get_integer("current_size_x"),
                .is_available = child.get_flag("is_available"),
            });
        else if (child.get_name() == "zone_data")
            m_zone_data.push_back({
                .room_id = static_cast<int>(child.get_integer("room")),
                .zone_id = static_cast<int>(child.get_integer("zone")),
                .max_size_x = child.get_integer("max_size_x"),
                .translation_key = child.get_attribute("translation_key"),
            });
        else if (child.get_name() == "earth")
            m_earth.push_back({static_cast<int>(child.get_integer("room")),
                {child.get_number("x"), child.get_number("y"), child.get_number("width"), child.get_number("height")}});
    }
}

// The attribute names must stay those that parse() reads. A bound's position is not written, as
// parse() numbers the bounds afresh.
void map_field::store(state_node& node) const
{
    for (const auto& [position, bound] : m_bounds)
        node.append(state_node("bound"))
            .set_attribute("id", bound.id)
            .set_attribute("room", bound.room_id)
            .set_attribute("key", bound.key)
            .set_attribute("field_key", bound.field_key)
            .set_attribute("max_size_x", bound.max_size_x)
            .set_attribute("current_size_x", bound.current_size_x)
            .set_attribute("is_available", bound.is_available);
    for (const field_zone_data& data : m_zone_data)
        node.append(state_node("zone_data"))
            .set_attribute("room", data.room_id)
            .set_attribute("zone", data.zone_id)
            .set_attribute("max_size_x", data.max_size_x)
            .set_attribute("translation_key", data.translation_key);
    for (const earth_rect& earth : m_earth)
        node.append(state_node("earth"))
            .set_attribute("room", earth.room_id)
            .set_attribute("x", earth.rect.x)
            .set_attribute("y", earth.rect.y)
            .set_attribute("width", earth.rect.width)
            .set_attribute("height", earth.rect.height);
}

map_field& get_map_field()
{
    return framework().component<map_field>();
}

void register_map_field(engine& host)
{
    auto& zones = host.add_component<map_field>();
    // A response that carries the node has to hold the whole map data, because parse() clears
    // first; one without it changes nothing.
    const auto parse = [&zones](const state_node& state) {
        if (const state_node* node = state.find_in_country(node_name))
            zones.parse(*node);
    };
    host.game_state().add_handler({std::string(node_name), parse_order::field, [&zones] { zones.clear(); }, parse,
        parse, [&zones](state_node& country) { zones.store(country.child(node_name)); }});
}

} // namespace city
