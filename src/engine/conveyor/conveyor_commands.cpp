/*
 * Builds the commands that act on a production line, and asks the rules about two of them in
 * advance. Each builder starts from line_command, which names the line, and adds its own
 * parameters. The ask functions pass the builder's own command to dry_run, so a change to a
 * builder changes the question along with it.
 */
#include "engine/conveyor/conveyor_commands.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"

namespace city {
namespace {

// The line goes in twice, as the "item_id" parameter and as the command's item_id member; both
// have to name the same object.
vorn_command line_command(std::string name, object_id line, int room_id)
{
    vorn_command command = vorn_command::native(std::move(name), {{"item_id", line}}, room_id);
    command.item_id = line;
    return command;
}

} // namespace

vorn_command vorn_put_command(std::string_view klass, object_id line, int room_id, std::string_view boost)
{
    vorn_command command = line_command("put", line, room_id).add_param("klass", klass);
    // An empty boost is left out instead of being sent as an empty parameter.
    return boost.empty() ? command : command.add_param("boost", boost);
}

rule_verdict ask_put(std::string_view klass, object_id line, int room_id, std::string_view boost)
{
    return framework().cmd_processor().dry_run(vorn_put_command(klass, line, room_id, boost));
}

vorn_command vorn_force_contract_command(object_id line, int room_id)
{
    return line_command("force_contract", line, room_id);
}

vorn_command vorn_military_pick_command(
    object_id line, int room_id, int index, std::string_view klass, std::string_view military_up_ids)
{
    vorn_command command = line_command("pick", line, room_id).add_param("index", index).add_param("klass", klass);
    return military_up_ids.empty() ? command : command.add_param("mb_up_ids", military_up_ids);
}

rule_verdict ask_military_pick(
    object_id line, int room_id, int index, std::string_view klass, std::string_view military_up_ids)
{
    return framework().cmd_processor().dry_run(vorn_military_pick_command(line, room_id, index, klass, military_up_ids));
}

vorn_command vorn_cancel_command(object_id line, int room_id, int index, std::string_view klass)
{
    return line_command("cancel", line, room_id).add_param("index", index).add_param("klass", klass);
}

} // namespace city
