#pragma once

#include "engine/commands/local_state.h"
#include "engine/model/state_node.h"

namespace city {

/// What goes to the game server.
struct wire_command {
    std::int64_t serial = 0;
    std::string name;
    int room_id = 0;
    command_params params; ///< Without "command" and "room_id".
    std::string server_dir;
    bool has_cmd_id = true;
};

/// The connection to the game server. It answers through `command_processor::on_answer`, on a later turn.
class server_link {
public:
    virtual ~server_link() = default;
    virtual void send(const wire_command& command) = 0;
};

struct server_answer {
    std::int64_t serial = 0;
    bool is_success = true;
    std::optional<state_node> response;
};

/// What the game's modules answer for the processor.
struct command_hooks {
    local_proc_func local_proc;
    std::function<bool(std::string_view name)> can_exec_on_friend_field;
    std::function<void(vorn_command& command)> command_additional_processing;
    std::function<void(std::span<vorn_command> commands)> multi_command_additional_processing;
};

/// Times that a feature keeps outside the field objects, relative to the last state update.
struct timed_handler {
    /// From the last update to the next due moment; 0 when nothing is pending.
    std::function<millis()> get_process_end;
    std::function<void(millis delta)> process_end_update;
    /// The moment has come. At most once a turn.
    callback run_tick_command;
};

/// A command's road: friend-field refusal, the additional-processing hook, local processing, sending by status, and
/// on a later turn the callbacks. The transcript shows it as "sent NAME ..." or "refused NAME: message".
class command_processor {
public:
    /// With no delay the command is processed before this returns, unless another command or a state parse is under
    /// way: then it waits for that to finish.
    void schedule(vorn_command command, millis delay = 0);
    /// Commands that go out together.
    void schedule_together(std::vector<vorn_command> commands);

    command_hooks hooks;
    void add_native_command(std::string_view name, local_proc_func local_proc, bool can_exec_on_friend_field = false);
    std::vector<std::string> native_command_names() const;
    /// One of the same name is replaced.
    void add_lua_handler(std::string_view name, timed_handler handler);
    objects_checks& get_objects_checks();

    /// Ages every running timer to now and sets the update timestamp. Local processing starts with it.
    void rebase_timers();

    /// Without a link, commands stay unanswered.
    void set_server_link(server_link* link);
    void on_answer(server_answer answer);
    int unanswered_count() const;

    /// Every turn: delayed commands, due objects and timed handlers.
    void update();
};

} // namespace city
