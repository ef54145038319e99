#pragma once

#include "engine/spaceport/chain_objects.h"
#include "spaceport/chain_descriptor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
struct object_info;
} // namespace city

namespace city::spaceport {

enum spaceport_assembly_factory_state {
    not_all_part_build = 0,
    parts_for_more_than_one = 1,
    rocket_ready_for_build = 2,
    rocket_is_being_built = 3,
    rocket_built = 4,
};

struct assembly_state {
    spaceport_assembly_factory_state state = not_all_part_build;
    /// The parts found in the storage, of every contract that counts.
    std::vector<const object_info*> parts;
    const object_info* contract = nullptr; ///< The chosen assembly contract.
};

/// How far the stored parts go towards one of the factory's assembly contracts. During the tutorial only its own
/// contracts count, outside it only the others.
assembly_state get_space_rocket_assembly_state(const game_object& assembly_factory);

/// 26 seconds for the research base's first pad, 8 for every other.
int get_prepare_rocket_animation_time(const game_object& pad);
/// The storage holds at least one of the item.
bool find_in_barn(std::string_view type_name);
bool is_has_quest_tag(const std::vector<std::string>& tags, std::string_view tag);
/// The pad may launch now: always during the tutorial, else once a delivered rocket's prepare time has passed.
bool is_contract_ready_to_launch(const game_object& pad);
/// The first of the pad's launch contracts whose rocket is stored; "" while the pad is busy.
std::string get_contract_available_to_launch(const game_object& pad);
/// The same once the delivery window is over (or during the tutorial), else "".
std::string get_contract_ready_to_launch(const game_object& pad);
/// What the pad's bubble launches with its button: the contract of the stored rocket, while the pad is ready.
bool can_launch_contract(const game_object& pad, std::string_view contract);

/// The rocket reaches the next station of the factory's route: a launch pad starts timing its delivery.
void on_rocket_pick_succes_callback(const game_object& object);
/// The part reaches the next station of the factory's route, which shows its standby image afresh.
void on_spaceships_part_pick_succes_callback(const game_object& object);
/// Opens the missions dialog on the rocket that has the mission, when the chain's research centre stands.
void goto_research_center(const chain_descriptor& chain, std::string_view mission);
/// Opens the missions dialog on the rocket that the factory, or the assembly factory that it feeds, builds.
void show_mission(const chain_descriptor& chain, const game_object& object);
/// The status image of an idle assembly factory.
std::string get_assembly_standby_status_image(const chain_descriptor& chain, const game_object& assembly_factory);
/// Empty for a type that is no mission of the chain.
callback get_mission_callback(const chain_descriptor& chain, std::string_view type_name);
std::optional<std::string> get_required_mission_description(const chain_descriptor& chain, std::string_view type_name);

// What the engine asks each chain for by name.

callback get_rocket_pick_succes_callback(const game_object& assembly_factory);
callback get_research_equipment_pick_succes_callback(const game_object& assembly_factory);
callback get_spaceships_part_pick_succes_callback(const game_object& parts_factory);
callback get_research_part_pick_succes_callback(const game_object& parts_factory);
callback get_show_spaceships_mission_callback(const game_object& factory);
callback get_show_research_mission_callback(const game_object& factory);
callback get_spaceport_mission_callback(std::string_view type_name);
callback get_research_base_mission_callback(std::string_view type_name);
std::optional<std::string> get_spaceport_required_mission_description(std::string_view type_name);
std::optional<std::string> get_research_base_mission_description(std::string_view type_name);
std::string get_rocket_assembly_standby_status_image(const game_object& assembly_factory);
std::string get_research_assembly_standby_status_image(const game_object& assembly_factory);
void goto_space_research_center(std::string_view mission);
void goto_research_base_center(std::string_view mission);
void show_spaceships_mission(const game_object& factory);
void show_research_mission(const game_object& factory);

/// The engine-called functions of both chains: each object answers through the descriptor of its chain, and a type
/// name is looked up in the spaceport's configuration first.
class spaceport_scripting_common final : public production_chain_hooks {
public:
    callback get_pick_succes_callback(game_object& object) override;
    std::string get_assembly_standby_status_image(game_object& object) override;
    callback get_show_mission_callback(game_object& object) override;
    callback get_mission_callback(std::string_view type_name) override;
    std::optional<std::string> get_required_mission_description(std::string_view type_name) override;
    bool can_launch(const game_object& pad, std::string_view contract) override;
    void show_pick_locked(game_object& assembly_factory) override;
};

/// The research centres' buildsite tables, the kinds and the engine-called functions of both chains.
void register_scripting_common(engine& host);

} // namespace city::spaceport
