/*
 * Builds the pick and cancel commands for a queued contract in the current game's room and adds
 * log lines for both outcomes; scheduling them is left to the caller.
 */
#include "ui_common/conveyor/conveyor_contract_cmds.h"

#include "core/scriptable_commands.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/log.h"
#include "engine/model/game.h"

namespace city::conveyor {
namespace {

// The callbacks keep only the pointer `name`, so it must outlive the command, as the string
// literals passed below do.
vorn_command with_log_lines(vorn_command command, const char* name)
{
    // Completion logs through `note_local_proc_cmd_id`, while an error logs `local_proc_cmd_id`.
    command.append_complete_callback(
        [name] { vrblog("commands", "{} complete_callback {}", name, note_local_proc_cmd_id()); });
    command.append_error_callback([name] { vrblog("commands", "{} error_callback {}", name, local_proc_cmd_id()); });
    return command;
}

} // namespace

vorn_command create_military_pick_conveyor_contract_cmd(
    object_id line, int index, std::string_view klass, std::string_view military_up_ids)
{
    // The room is read as the command is built, not when it is sent.
    return with_log_lines(vorn_military_pick_command(line, game().room_id, index, klass, military_up_ids),
        "military_pick_conveyor_contract_cmd");
}

vorn_command create_military_cancel_conveyor_contract_cmd(object_id line, int index, std::string_view klass)
{
    return with_log_lines(
        vorn_cancel_command(line, game().room_id, index, klass), "military_cancel_conveyor_contract_cmd");
}

} // namespace city::conveyor
