/*
 * Keeps a command's parameters as name and value texts in the order added, reads numbers back out
 * of them, and hands a finished command to the command processor. The typed look-ups all end in
 * `find`, which also notes the asked name in a set shared by the whole process. `find_integer`
 * gives empty for a bad number, while `integer` raises an error. The command's adders return the
 * command itself, so that calls can be chained.
 */
#include "engine/commands/command.h"

#include "engine/commands/asked_params.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "support/containers.h"

namespace city {
namespace {

// Built on the first call. `std::less<>` lets a `string_view` be looked up without making a string
// of it.
std::set<std::string, std::less<>>& asked_names()
{
    static std::set<std::string, std::less<>> names;
    return names;
}

// The predicate holds a view, so it must not outlive the text behind `name`.
auto is_named(std::string_view name)
{
    return [name](const command_params::param& each) { return each.name == name; };
}

} // namespace

bool is_param_name_asked(std::string_view name)
{
    return asked_names().contains(name);
}

command_params::command_params(std::initializer_list<std::pair<std::string_view, text_value>> params)
{
    for (const auto& [name, value] : params)
        add(name, value);
}

// Does not look for an earlier entry: adding "id" twice leaves two, and both are written out.
void command_params::add(std::string_view name, const text_value& value)
{
    m_params.push_back({std::string(name), value.text()});
}

void command_params::set(std::string_view name, const text_value& value)
{
    // Changes the first entry in its place and leaves later ones: on "a=1 b=2 a=3", setting a to 9
    // gives "a=9 b=2 a=3".
    if (param* found = find_first(m_params, is_named(name)))
        found->value = value.text();
    else
        add(name, value);
}

// Takes out each entry of that name, not just the first.
void command_params::erase(std::string_view name)
{
    std::erase_if(m_params, is_named(name));
}

// The pointer leads into the parameter list, so adding or erasing a parameter may leave it
// dangling.
const std::string* command_params::find(std::string_view name) const
{
    // The name is noted even when the command lacks it.
    if (!asked_names().contains(name))
        asked_names().emplace(name);
    const param* found = find_first(m_params, is_named(name));
    return found ? &found->value : nullptr;
}

std::string command_params::text(std::string_view name) const
{
    const std::string* value = find(name);
    return value ? *value : "";
}

std::optional<std::int64_t> command_params::find_integer(std::string_view name) const
{
    const std::string* value = find(name);
    return value ? to_exact_integer(*value) : std::nullopt;
}

std::int64_t command_params::integer_or(std::string_view name, std::int64_t fallback) const
{
    // `find` tells an absent parameter from a malformed one, which `find_integer` does not: "1.5"
    // goes on to `integer` and raises an error instead of becoming the fallback.
    return find(name) ? integer(name) : fallback;
}

std::int64_t command_params::integer(std::string_view name) const
{
    const auto value = find_integer(name);
    if (!value)
        fail("parameter {} is missing or not a whole number", name);
    return *value;
}

std::int64_t command_params::integer(std::string_view name, std::int64_t low, std::int64_t high) const
{
    const std::int64_t value = integer(name);
    // Both bounds belong to the range: with 1 to 5, 5 passes and 6 is refused.
    if (value < low || value > high)
        fail("parameter {} is out of range: {}", name, value);
    return value;
}

std::string command_params::to_text() const
{
    return fmt::format("{}", *this);
}

vorn_command::vorn_command(std::string name, command_params params, std::optional<int> room_id, bool is_scriptable)
    : room_id(room_id), m_name(std::move(name)), m_params(std::move(params)), m_is_scriptable(is_scriptable)
{
}

vorn_command vorn_command::native(std::string name, command_params params, std::optional<int> room_id)
{
    return {std::move(name), std::move(params), room_id, false};
}

vorn_command& vorn_command::add_param(std::string_view name, const text_value& value)
{
    m_params.add(name, value);
    return *this;
}

vorn_command& vorn_command::add_param_without_duplicate(std::string_view name, const text_value& value)
{
    m_params.set(name, value);
    return *this;
}

vorn_command& vorn_command::append_complete_callback(callback on_complete)
{
    if (on_complete)
        m_on_complete.push_back(std::move(on_complete));
    return *this;
}

vorn_command& vorn_command::append_error_callback(callback on_error)
{
    if (on_error)
        m_on_error.push_back(std::move(on_error));
    return *this;
}

void schedule(vorn_command command, callback on_complete, callback on_error)
{
    // Callbacks that the command already carries stay ahead of these in its lists.
    command.append_complete_callback(std::move(on_complete)).append_error_callback(std::move(on_error));
    framework().cmd_processor().schedule(std::move(command));
}

} // namespace city

fmt::format_context::iterator fmt::formatter<city::command_params>::format(
    const city::command_params& params, fmt::format_context& context) const
{
    auto out = context.out();
    // Empty before the first pair, so the text has no leading space; no parameters give an empty
    // text. Values are not quoted or escaped.
    std::string_view separator;
    for (const auto& [name, value] : params.all()) {
        out = fmt::format_to(out, "{}{}={}", separator, name, value);
        separator = " ";
    }
    return out;
}
