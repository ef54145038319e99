#pragma once

#include "support/types.h"

#include <map>
#include <string_view>
#include <utility>

namespace city {

class game_object;

/// The building materials that the city's objects still lack, by room and by material type id. Only the room on the
/// screen is loaded, so only its needs are known.
class need_materials_by_rooms {
public:
    using room_needs = std::map<object_type_id, amount>;

    explicit need_materials_by_rooms(std::map<int, room_needs> needs) : m_needs(std::move(needs)) {}

    const std::map<int, room_needs>& get_need_materials_by_rooms_map() const { return m_needs; }

private:
    std::map<int, room_needs> m_needs;
};

/// Gathered now from the objects of the field.
need_materials_by_rooms get_need_materials_by_rooms();
/// The first object in id order that lacks a building material, or that one when it is named, handed out; null when
/// none does.
game_object* find_object_lacking_materials(std::string_view material = "");

} // namespace city
