#pragma once

#include "support/text.h"
#include "support/types.h"

#include <cstdint>
#include <fmt/core.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

enum vorn_cmd_local_status {
    cmd_local_processed,                 ///< Applied here and sent.
    cmd_local_processed_need_send,       ///< The same, and the answer brings data that is waited for.
    cmd_local_processed_not_need_send,   ///< Applied here and never sent.
    cmd_local_processed_need_send_delay, ///< Sent after the command's commit delay.
    cmd_local_not_processed,             ///< Sent; the server alone decides.
    cmd_local_error_processing,          ///< Refused, like a raised error.
};

/// Wire parameters: texts in the order added. A name may stand more than once; a look-up finds the first.
class command_params {
public:
    struct param {
        std::string name;
        std::string value;
    };

    command_params() = default;
    command_params(std::initializer_list<std::pair<std::string_view, text_value>> params);

    void add(std::string_view name, const text_value& value);
    void set(std::string_view name, const text_value& value);
    void erase(std::string_view name);

    const std::string* find(std::string_view name) const;
    /// Empty when it is absent.
    std::string text(std::string_view name) const;
    /// Empty when it is absent or not a whole number (`to_exact_integer`: no fraction, exponent or word), so that a
    /// command's own check names it.
    std::optional<std::int64_t> find_integer(std::string_view name) const;
    /// `fallback` when it is absent; present, it must be a whole number, or this raises an error, which refuses the
    /// command.
    std::int64_t integer_or(std::string_view name, std::int64_t fallback) const;
    /// Raises an error, which refuses the command, when it is absent or not a whole number.
    std::int64_t integer(std::string_view name) const;
    /// The same, and when it lies outside `low` to `high`.
    std::int64_t integer(std::string_view name, std::int64_t low, std::int64_t high) const;

    const std::vector<param>& all() const { return m_params; }
    /// "name=value name=value".
    std::string to_text() const;

private:
    std::vector<param> m_params;
};

/// A command for the game server, as a value: build it, append callbacks, and hand it to `schedule`.
class vorn_command {
public:
    /// One of the engine's own commands ("put", "sell_barn", ...), processed by `add_native_command`'s function.
    static vorn_command native(std::string name, command_params params = {}, std::optional<int> room_id = {});

    const std::string& get_command_name() const { return m_name; }
    bool is_scriptable() const { return m_is_scriptable; }
    const command_params& get_params() const { return m_params; }

    vorn_command& add_param(std::string_view name, const text_value& value);
    vorn_command& add_param_without_duplicate(std::string_view name, const text_value& value);
    /// An empty callback is left out.
    vorn_command& append_complete_callback(callback on_complete);
    vorn_command& append_error_callback(callback on_error);

    /// Without one the command goes out with the room in which it is processed.
    std::optional<int> room_id;
    object_id item_id = 0;
    std::string server_dir;
    bool has_cmd_id = true;
    millis commit_delay = 0;
    /// The server time, in milliseconds, as of which it is processed locally; now when it is not set.
    std::optional<millis> time_to_process;

protected:
    vorn_command(std::string name, command_params params, std::optional<int> room_id, bool is_scriptable);

private:
    friend class command_processor;

    std::string m_name;
    command_params m_params;
    /// Of a tick that the game makes in its turn: the end of the object's process that it is for.
    std::optional<millis> m_tick_of_end;
    bool m_is_scriptable;
    std::vector<callback> m_on_complete;
    std::vector<callback> m_on_error;
};

/// A command that the command registry (core/scriptable_commands.h) processes. It adds no data, so it may be sliced.
class vorn_scriptable_command : public vorn_command {
public:
    explicit vorn_scriptable_command(std::string name, command_params params = {}, std::optional<int> room_id = {})
        : vorn_command(std::move(name), std::move(params), room_id, true)
    {
    }
};

/// Appends the callbacks and schedules the command without delay. It is processed locally before this returns; the
/// callbacks come on a later turn, when their owner may be gone.
void schedule(vorn_command command, callback on_complete = {}, callback on_error = {});

} // namespace city

/// As `to_text` words them, and only when the line that holds them is written.
template <>
struct fmt::formatter<city::command_params> {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    fmt::format_context::iterator format(const city::command_params& params, fmt::format_context& context) const;
};
