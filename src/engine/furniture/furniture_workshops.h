#pragma once

#include "engine/plugged_interface.h"
#include "engine/scene/scriptable_game_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// The painting workshop's window, a page of its building window, and the message that a pick waits for it.
constexpr std::string_view furniture_painting_workshop_dlg_name = "furniture_painting_workshop_dlg";
constexpr std::string_view furniture_workshop_pick_locked_dlg_name = "furniture_workshop_pick_locked_dlg";

/// The facet of a building stage: the contracts that reaching it unlocks, as "unlock_contracts".
struct stage_unlocks {
    explicit stage_unlocks(json_view source);

    std::vector<std::string> unlock_contracts;
};

/// What the furniture feature answers for the engine's furniture buildings, which ask it by name. Plugged in with
/// `engine::plug_in`; without it they behave as plain factories.
class furniture_scripting_hooks : public plugged_interface<furniture_scripting_hooks, "furniture_scripting_hooks"> {
public:
    virtual ~furniture_scripting_hooks() = default;

    /// The painting workshop's status image while it stands by.
    virtual std::string get_furniture_painting_workshop_standby_status_image(game_object& object) = 0;
    /// Runs after each successful pick at a furniture workshop.
    virtual callback get_furniture_workshop_pick_succes_callback(game_object& object) = 0;
    /// The painting window offers that contract's set for sale now.
    virtual bool is_painting_put_offered(const game_object& workshop, std::string_view contract) = 0;
};

/// A furniture workshop: a pick puts a furniture item into the storage, and the painting workshop looks again.
class city_furniture_workshop_base : public vorn_building_base {
public:
    callback get_action_succes_callback(vorn_action action) override;
};

/// The painting workshop: its contracts take a set of furniture items and sell it for coins. Its window is the
/// painting dialog.
class city_furniture_painting_workshop_base : public vorn_building_base {
public:
    std::string get_status_image_path_impl(int subobject) override;
    std::string get_metro_style_script() override;
    /// Only the set that its window offers: the one it shows complete in the storage.
    bool local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services) override;
};

/// The kinds, the action that opens the painting dialog, and the scenario opener of the locked message.
void register_furniture_workshops(engine& host);

} // namespace city
