#pragma once

#include "engine/conveyor/contract_queue.h"
#include "engine/scene/scriptable_game_object.h"

#include <string_view>

namespace city {

class engine;

constexpr std::string_view factory_with_queue_kind = "vorn_factory_with_queue_base";

/// A production line: a building with a queue of contracts, run by the commands of conveyor_commands.h.
class vorn_factory_with_queue_base : public vorn_building_base {
public:
    bool local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_cancel(const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_force_contract(
        const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_do_tick(local_state& state, delegate_obj_info& services) override;

    bool available_for_pick() override;
    /// Of the contract at work.
    object_type_id get_contract_id() override;

    /// What `action_pick` does: sends for the ready contract at that position.
    virtual void send_pick(int index, const object_info& contract);

protected:
    /// Gives what a picked contract yields: its "pick" rolls, and one unit of its product unless they hold that.
    virtual void deliver(const object_info& contract, local_state& state, delegate_obj_info& services);

private:
    /// The queue as of now; the tick for a contract that has just ended may still be to come.
    contract_list current_queue();
    /// Takes the contract that the command names out of the queue; it must be in that state.
    const object_info& take_contract(const command_params& params, queue_contract_state state);
};

void register_factory_with_queue(engine& host);

} // namespace city
