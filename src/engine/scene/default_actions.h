#pragma once

#include "engine/commands/command.h"

namespace city {

struct rule_verdict;
class game_object;
class scene_view_service;
struct vorn_action_params;

/// The actions that any object has. Where one needs a type name (a contract, a new object), it is `str_value`.
void add_default_actions(scene_view_service& scene);

/// The command that `action_put` and `action_load_single_contract` send for the object with those parameters.
vorn_command put_action_command(const game_object& object, const vorn_action_params& params);
/// What the rules of that command answer now, sent nowhere: what a window asks before it offers the put.
rule_verdict ask_put_action(const game_object& object, const vorn_action_params& params);

/// For a handler of `action_pick` that knows only its own kind of object.
void default_pick_action(game_object& object, const vorn_action_params& params);
/// The command that `default_pick_action` sends for the object with those parameters.
vorn_command pick_action_command(const game_object& object, const vorn_action_params& params);
/// What the rules of that command answer now, sent nowhere: what a bubble asks before it offers the pick.
rule_verdict ask_pick_action(const game_object& object, const vorn_action_params& params);

} // namespace city
