/*
 * Registers the starter pack's start command and schedules it on request. The local step runs a
 * chain of checks, each with its own failure message, and returns the status for sending only when
 * all of them pass. The state it tests belongs to the manager, which is looked up afresh on each
 * run.
 */
#include "offers/starter_pack_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "offers/starter_pack_scripting_manager.h"

namespace city::offers {
namespace {

constexpr auto wire_name = "starter_action_pack_start";

vorn_cmd_local_status starter_pack_action_init(const command_params&, local_state&, delegate_obj_info&)
{
    const starter_pack_scripting* host = find_starter_pack_scripting();
    if (!host)
        fail("[ starter_pack_cmd:starter_pack_action_init ] starter pack manager is null");
    if (!host->scripting_object)
        fail("[ starter_pack_cmd:starter_pack_action_init ] starter pack scripting object is null");
    const starter_pack_scripting_manager* manager = get_starter_pack_manager();
    // The manager starts a pack that does not run yet, once: not again while its start awaits the answer.
    if (manager && manager->is_running())
        fail("[ starter_pack_cmd:starter_pack_action_init ] the starter pack runs already");
    // A hosted object of another type also ends here, as the lookup's cast then gives null.
    if (!manager || !manager->is_available_for_start())
        fail("[ starter_pack_cmd:starter_pack_action_init ] starter pack action is not available for start");
    // The manager's own sent flag is cleared by its reset(), so a second start can get this far
    // while the first is still unanswered.
    if (framework().cmd_processor().is_awaiting_answer(wire_name))
        fail("[ starter_pack_cmd:starter_pack_action_init ] a start of the starter pack awaits the server's answer");
    conlog("[ starter_pack_cmd:starter_pack_action_init ] processed!");
    return cmd_local_processed_need_send;
}

} // namespace

void starter_pack_cmd_init()
{
    city_scriptable_commands().add_command(wire_name, "", starter_pack_action_init);
}

void run_starter_pack_cmd()
{
    schedule(
        vorn_scriptable_command(wire_name), [] { conlog("[ starter_pack_cmd ] success complete"); },
        [] { conlog("[ starter_pack_cmd ] error schedule"); });
}

} // namespace city::offers
