#pragma once

namespace city {

class game_object;
class scene_view_service;
struct vorn_action_params;

/// The actions that any object has. Where one needs a type name (a contract, a new object), it is `str_value`.
void add_default_actions(scene_view_service& scene);

/// For a handler of `action_pick` that knows only its own kind of object.
void default_pick_action(game_object& object, const vorn_action_params& params);

} // namespace city
