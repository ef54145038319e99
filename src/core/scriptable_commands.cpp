/*
 * Keeps a table from wire name to declared keys, local procedure and friend-field flag, and
 * answers the command processor from it. Registration binds four hooks to the one registry
 * component, so commands added afterwards are seen without binding again. A second component holds
 * the last noted command id for log lines.
 */
#include "core/scriptable_commands.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "support/containers.h"

namespace city {
namespace {

struct noted_command {
    std::int64_t id = 0;
};

} // namespace

void scriptable_commands::add_command(
    std::string_view name, command_keys keys, local_proc_func func, bool can_exec_on_friend_field)
{
    vrblog("commands", "[scriptable_commands] add: {}", name);
    // The whole entry is replaced, so a second registration must pass the friend-field flag again
    // or it falls back to false.
    m_commands.insert_or_assign(std::string(name), entry{std::move(keys), std::move(func), can_exec_on_friend_field});
}

vorn_cmd_local_status scriptable_commands::local_proc(
    const command_params& params, local_state& state, delegate_obj_info& services) const
{
    vrblog("commands", "[scriptable_commands:local_proc] params: {}", params);
    const std::string* name = params.find("command");
    const entry* command = name ? find_in(m_commands, *name) : nullptr;
    // Three cases end as not processed: no "command" parameter, an unregistered name, and an entry
    // with an empty function, as add_server_command leaves.
    return command && command->func ? command->func(params, state, services) : cmd_local_not_processed;
}

bool scriptable_commands::can_exec_on_friend_field(std::string_view name) const
{
    const entry* command = find_in(m_commands, name);
    return command && command->can_exec_on_friend_field;
}

std::vector<std::string> scriptable_commands::names() const
{
    return keys_of(m_commands);
}

const command_keys* scriptable_commands::find_keys(std::string_view name) const
{
    const entry* command = find_in(m_commands, name);
    // Points into the stored entry, whose keys a later registration of the same name overwrites.
    return command ? &command->keys : nullptr;
}

scriptable_commands& city_scriptable_commands()
{
    return framework().component<scriptable_commands>();
}

std::int64_t local_proc_cmd_id()
{
    return framework().component<noted_command>().id;
}

std::int64_t note_local_proc_cmd_id()
{
    // A command without a server id still overwrites the earlier value, with 0.
    return framework().component<noted_command>().id = game().server_cmd_id.value_or(0);
}

void register_scriptable_commands(engine& host)
{
    host.add_component<noted_command>();
    const auto& registry = host.add_component<scriptable_commands>();
    command_hooks& hooks = host.cmd_processor().hooks;
    // The hooks keep the registry's address, so it must outlive them.
    hooks.local_proc = std::bind_front(&scriptable_commands::local_proc, &registry);
    hooks.can_exec_on_friend_field = std::bind_front(&scriptable_commands::can_exec_on_friend_field, &registry);
    hooks.command_names = std::bind_front(&scriptable_commands::names, &registry);
    hooks.declared_keys = std::bind_front(&scriptable_commands::find_keys, &registry);
}

} // namespace city
