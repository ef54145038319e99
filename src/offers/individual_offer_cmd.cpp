/*
 * Registers the scriptable command that starts the individual offer and schedules it on request
 * with callbacks for both outcomes. Its local handler decides whether the start may go to the
 * server: it checks the host, the scripting object and the manager's state in turn, and the first
 * condition that does not hold ends in fail. When all hold, the returned status marks the command
 * as handled locally and still to be sent.
 */
#include "offers/individual_offer_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "offers/individual_offer_scripting_manager.h"

namespace city::offers {
namespace {

constexpr auto wire_name = "start_individual_offer";

vorn_cmd_local_status individual_offer_action_init(const command_params&, local_state&, delegate_obj_info&)
{
    const individual_offer_scripting* host = find_individual_offer_scripting();
    if (!host)
        fail("[ individual_offer_cmd:individual_offer_action_init ] individual offer manager is null");
    if (!host->scripting_object)
        fail("[ individual_offer_cmd:individual_offer_action_init ] individual offer scripting object is null");
    individual_offer_scripting_manager* manager = get_individual_offer_manager();
    // The manager starts an offer that does not run yet, one start at a time.
    if (manager && manager->is_running())
        fail("[ individual_offer_cmd:individual_offer_action_init ] the individual offer runs already");
    // Not a pure query: while the starter pack runs, this call also resets the manager's offer.
    if (!manager || !manager->is_available_for_start())
        fail(
            "[ individual_offer_cmd:individual_offer_action_init ] individual offer action is not available for start");
    // Keyed by the same name as the registration and the sending, so a change of wire_name keeps
    // all three in step.
    if (framework().cmd_processor().is_awaiting_answer(wire_name))
        fail(
            "[ individual_offer_cmd:individual_offer_action_init ] a start of the individual offer awaits the server's "
            "answer");
    conlog("[ individual_offer_cmd:individual_offer_action_init ] processed!");
    return cmd_local_processed_need_send;
}

} // namespace

void individual_offer_cmd_init()
{
    city_scriptable_commands().add_command(wire_name, "", individual_offer_action_init);
}

void run_individual_offer_cmd(callback on_success, callback on_error)
{
    schedule(
        vorn_scriptable_command(wire_name),
        [on_success] {
            conlog("[ individual_offer_cmd ] success complete");
            call_if_set(on_success);
        },
        [on_error] {
            conlog("[ individual_offer_cmd ] error schedule");
            call_if_set(on_error);
        });
}

} // namespace city::offers
