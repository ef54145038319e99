#pragma once

#include "support/types.h"

namespace city {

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

} // namespace city
