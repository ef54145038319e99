#pragma once

#include "engine/model/kept_record.h"

#include "engine/plugged_interface.h"
#include "engine/scene/scriptable_game_object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city {

class engine;
struct chain_config;

/// The mechanics of the two chains, as a launch pad names them.
constexpr std::string_view spaceport_mechanics = "spaceport";
constexpr std::string_view research_base_mechanics = "research_base";

/// What a launch pad keeps of the rocket that was sent to it.
struct launch_pad_state : object_facet<launch_pad_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    /// Server time in whole seconds at which the last rocket was sent to the pad; 0 or less when none is timed.
    std::int64_t start_animation_time = 0;
    /// A delivered rocket waits on the pad.
    bool available_contract = false;
};

/// What the last launch from a pad accomplished, for the window that shows its result. Not saved.
struct launch_result {
    std::string contract_name;
    std::string mission; ///< Empty when the launch accomplished none.
    /// The launch's own and the mission's, and the mission's type name with a count of 1.
    item_amounts rewards;

    bool operator==(const launch_result&) const = default;
};

/// The windows that end a launch, one for each chain.
constexpr std::string_view space_mission_complete_dlg_name = "space_mission_complete_dlg";
constexpr std::string_view research_mission_complete_dlg_name = "research_mission_complete_dlg";

/// Their parameters. The rocket start functions are the engine's; the window calls them only when they are set.
struct mission_complete_params {
    item_amounts rewards;
    std::string contract_name;
    std::string type_name; ///< Of the launch pad.
    callback prepare_start_rocket;
    callback start_rocket;
};

/// What the chains' feature answers for their objects, which ask it by name. Plugged in with `engine::plug_in`; without
/// it they behave as plain factories.
class production_chain_hooks : public plugged_interface<production_chain_hooks, "production_chain_hooks"> {
public:
    virtual ~production_chain_hooks() = default;

    /// Runs after a successful pick at an assembly factory (the rocket) or a parts factory (the part).
    virtual callback get_pick_succes_callback(game_object& object) = 0;
    /// The assembly factory's status image while it stands by; "" for none.
    virtual std::string get_assembly_standby_status_image(game_object& object) = 0;
    /// Opens the chain's missions dialog for the factory's rocket.
    virtual callback get_show_mission_callback(game_object& object) = 0;
    /// For a mission of one of the chains: leads to its research centre. Empty for any other type.
    virtual callback get_mission_callback(std::string_view type_name) = 0;
    /// For a mission of one of the chains: the text that names it as a requirement. None for any other type.
    virtual std::optional<std::string> get_required_mission_description(std::string_view type_name) = 0;
    /// The pad's bubble offers that launch contract now.
    virtual bool can_launch(const game_object& pad, std::string_view contract) = 0;
    /// A finished rocket was to be taken while the storage lacks its launch permit: the chain's locked dialog, which
    /// leads to the launch pad, opens for the assembly factory instead.
    virtual void show_pick_locked(game_object& assembly_factory) = 0;
};

production_chain_hooks* find_production_chain_hooks();

/// The chain configuration that an object's info names (its `config_name`); null for none.
const chain_config* chain_of(const object_info& info);

/// A factory of a chain: its pick tells the feature, which renews the next station.
class city_chain_factory_base : public vorn_building_base {
public:
    callback get_action_succes_callback(vorn_action action) override;
};

/// The factory that assembles a rocket: while it stands by, its status image tells how far the parts have come.
class city_assembly_factory_base : public city_chain_factory_base {
public:
    std::string get_status_image_path_impl(int subobject) override;
    /// A finished rocket whose launch permit the storage lacks is not picked, by a tap or any other use of the pick:
    /// the chain's locked dialog opens instead, as it does from the factory's bubble and page.
    bool preprocess_action(vorn_action action, const vorn_action_params& params) override;
    /// The finished rocket goes only while the storage holds its contract's production slot item, as the factory's
    /// bubble and page ask.
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;

private:
    /// The finished rocket's contract, whose production slot item the storage lacks; null otherwise.
    const object_info* contract_short_of_slot();
};

/// Launches the rockets that reach it. `action_load_single_contract` starts a launch contract; only its bubble does
/// that, so a tap on the pad does nothing more than select it.
class city_launch_pad_base : public vorn_building_base {
public:
    vorn_action get_default_action(vorn_action_params* params) override;
    /// Once a launch has been confirmed: the chain's window that shows what it accomplished. For
    /// `action_fake_put`, a launch that another window shows: only the engine's own follow-up.
    callback get_action_succes_callback(vorn_action action) override;
    /// "spaceport" or "research_base", by its chain.
    std::string get_mechanics_type() const;
    std::int64_t start_animation_time() const;
    bool available_contract() const;
    const launch_result& last_launch() const { return *m_last_launch; }
    /// What the last launch gave, its mission's type name with a count of 1 among them.
    const item_amounts& get_launch_rewards() const { return m_last_launch->rewards; }
    const std::string& get_contract_type_name() const { return m_last_launch->contract_name; }
    /// Readies the rocket's start once a launch that the pad did not run itself (a budget launch) is accepted.
    void prepare_rocket();
    /// The engine's functions that a launch's result window calls to ready and then start the rocket on this pad.
    std::pair<callback, callback> get_rocket_start_functions() const;

    /// A launch contract takes the rocket and pays its coins (its "put" drops), and one draw by the chances of the
    /// rocket's missions, laid side by side in their order, may accomplish one of them: its unlocker is set and its
    /// rewards paid. The pad waits for the next rocket.
    void city_local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services) override;
    /// Only the launch that the pad's bubble offers: its waiting rocket's, once the delivery is over.
    bool local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services) override;

private:
    kept_record<launch_result> m_last_launch{"a launch pad's last launch"};
};

/// The kinds of the chains' objects and the launch pad's state.
void register_chain_objects(engine& host);

} // namespace city
