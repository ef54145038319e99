#pragma once

namespace city {

class scene_view_service;

/// The actions that any object has. Where one needs a type name (a contract, a new object), it is `str_value`.
void add_default_actions(scene_view_service& scene);

} // namespace city
