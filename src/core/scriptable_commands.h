#pragma once

#include "engine/commands/command_keys.h"
#include "engine/commands/local_state.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;

/// The command registry: how each wire name is processed locally.
class scriptable_commands {
public:
    /// A later registration of the same name replaces the earlier one. The keys are those that the command goes out
    /// with.
    void add_command(
        std::string_view name, command_keys keys, local_proc_func func, bool can_exec_on_friend_field = false);
    /// A predicate counts as yes; it is never asked.
    template <std::predicate<std::string_view> Predicate>
    void add_command(
        std::string_view name, command_keys keys, local_proc_func func, const Predicate& /*can_exec_on_friend_field*/)
    {
        add_command(name, std::move(keys), std::move(func), true);
    }

    /// A command that the server alone decides: it has no rules here, and its keys are checked before it goes out as
    /// every command's are. A later registration of the same name replaces the earlier one.
    void add_server_command(std::string_view name, command_keys keys, bool can_exec_on_friend_field = false)
    {
        add_command(name, std::move(keys), nullptr, can_exec_on_friend_field);
    }

    vorn_cmd_local_status local_proc(
        const command_params& params, local_state& state, delegate_obj_info& services) const;
    bool can_exec_on_friend_field(std::string_view name) const;
    std::vector<std::string> names() const;
    /// Null for a name that is not registered.
    const command_keys* find_keys(std::string_view name) const;

private:
    struct entry {
        command_keys keys;
        local_proc_func func;
        bool can_exec_on_friend_field = false;
    };

    name_map<entry> m_commands;
};

scriptable_commands& city_scriptable_commands();

/// For the log lines of command callbacks: the server's id of the last command that noted its own.
std::int64_t local_proc_cmd_id();
/// In a completion callback: keeps the finished command's id, 0 when it has none, and answers it.
std::int64_t note_local_proc_cmd_id();

/// Adds the registry to the engine and hands it the command processor's questions.
void register_scriptable_commands(engine& host);

} // namespace city
