#pragma once

#include "engine/model/game_object.h"

#include <string_view>

/// Finding the houses and leisure objects that the player collects from.
namespace city {

/// A resource collection type, and the state in which its objects have something to collect.
struct collection_kind {
    std::string_view resource_type;
    vorn_object_state preferred_state;
    std::string_view shop_category;
};

constexpr collection_kind house_collection{"house", object_state_standby, "houses"};
constexpr collection_kind leisure_collection{"leisure", object_state_dirty, "leisures"};

/// The first of that kind in the field's order, or null.
game_object* find_collection_object(const collection_kind& kind);
/// The first that can be picked or is in the preferred state, or null.
game_object* find_ready_collection_object(const collection_kind& kind);

/// Move the camera to an object that is ready; false when there is none.
bool goto_object_status_tax();
bool goto_object_status_population();

} // namespace city
