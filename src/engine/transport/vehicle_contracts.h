#pragma once

#include "engine/commands/command.h"
#include "engine/model/object_info.h"

#include <string_view>
#include <vector>

namespace city {

class engine;
class object_info_provider;

/// What a contract type says of its levels, and of the specialists that a vehicle contract takes.
struct vehicle_contract_info {
    explicit vehicle_contract_info(json_view source);

    /// The production time with that many specialists at work.
    millis get_stage_length_vehicle(const object_info_provider& factory, int specialists) const;

    int max_man = 0; ///< The most specialists that the contract takes.
    int contract_lvl_count = 0;
    int next_contract_level = 0;
    bool show_start_button = false;
    /// By the number of specialists, from 0; more than it lists take its last.
    std::vector<millis> stage_length_vehicle;
};

/// The room resource that counts the specialists who are free.
constexpr std::string_view specialists_resource = "specialists";

/// Starts a vehicle contract on a depot with specialists. On the wire: "produce_bus" with "klass", "item_id", "level"
/// and "specialists".
vorn_command vorn_produce_bus(std::string_view type_name, object_id object, int level, int specialists);

/// Set by the depot on `select_specialists` before it shows it.
struct select_specialists_params {
    const city::object_info* object_info = nullptr;
    amount all_specialists = 0;
    amount contract_cost = 0;
    amount contract_exp = 0;
    city::object_id object_id = 0;
    callback start_cb;
    callback close_cb;
};

constexpr std::string_view select_specialists_name = "select_specialists";

/// A depot whose contracts run with specialists: in standby a tap offers its first contract on `select_specialists`.
void register_vehicle_contracts(engine& host);

} // namespace city
