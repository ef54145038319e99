#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// The engine's commands of a production line. `index` is a position in its queue, from 0.
namespace city {

struct rule_verdict;

/// "put": pays the contract's coins and queues it. `boost` is the line's booster type while that runs.
vorn_command vorn_put_command(std::string_view klass, object_id line, int room_id, std::string_view boost = "");
/// What the rules of that "put" answer now, sent nowhere: what a window asks before it offers the put.
rule_verdict ask_put(std::string_view klass, object_id line, int room_id, std::string_view boost = "");
/// "force_contract": finishes the contract at work, for tarvbucks.
vorn_command vorn_force_contract_command(object_id line, int room_id);
/// "pick": takes a ready contract's product into the storage.
vorn_command vorn_military_pick_command(
    object_id line, int room_id, int index, std::string_view klass, std::string_view military_up_ids = "");
/// What the rules of that "pick" answer now, sent nowhere: what a window asks before it offers the pick.
rule_verdict ask_military_pick(
    object_id line, int room_id, int index, std::string_view klass, std::string_view military_up_ids = "");
/// "cancel": takes a waiting contract out and returns half its coins.
vorn_command vorn_cancel_command(object_id line, int room_id, int index, std::string_view klass);

} // namespace city
