/*
 * Passes the game's chat calls to a plugged-in link and turns the link's answers into state and
 * callbacks. Login, logout and extension requests go out only while `connection_completed` is set,
 * so a caller connects first and waits for `connection_completed_action`. The calls are traced
 * even when nothing is sent, with secret parameters masked.
 */
#include "engine/platform/chat_client.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "support/name_lookups.h"
#include "support/text.h"

namespace city {
namespace {

/// A login's token is a secret.
constexpr std::string_view secret_keys[] = {"at"};

bool is_secret(std::string_view key)
{
    return std::ranges::find(secret_keys, key) != std::end(secret_keys);
}

std::string shown(const chat_extension_params& params)
{
    std::string text;
    for (const auto& [key, value] : params.all()) {
        text += text.empty() ? "" : " ";
        text += key + "=";
        // Tested before the value's type, so a secret of any type is masked: "at" with "abc" and
        // "room" with 5 give "at=*** room=5". After the string and the flag only the whole number
        // is left, so the last `std::get` cannot throw.
        if (is_secret(key))
            text += "***";
        else if (const auto* word = std::get_if<std::string>(&value))
            text += *word;
        else if (const auto* flag = std::get_if<bool>(&value))
            text += *flag ? "true" : "false";
        else
            text += std::to_string(std::get<std::int64_t>(value));
    }
    return text;
}

} // namespace

chat_extension_params& chat_extension_params::add_string(std::string_view key, std::string_view text)
{
    m_values.emplace_back(std::string(key), std::string(text));
    return *this;
}

chat_extension_params& chat_extension_params::add_boolean(std::string_view key, bool flag)
{
    m_values.emplace_back(std::string(key), flag);
    return *this;
}

chat_extension_params& chat_extension_params::add_integer(std::string_view key, std::int64_t number)
{
    m_values.emplace_back(std::string(key), number);
    return *this;
}

chat_extension_params& chat_extension_params::add_long(std::string_view key, std::int64_t number)
{
    // Stored as the same type, so `get_integer` and `get_long` read either.
    return add_integer(key, number);
}

const chat_extension_params::value* chat_extension_params::find(std::string_view key) const
{
    name_lookups::note(key);
    // Keys are not made unique when added: the first one added wins. The pointer is good only
    // until the next `add_*` call, which may move the values.
    for (const auto& [name, value] : m_values)
        if (name == key)
            return &value;
    return nullptr;
}

bool chat_extension_params::has(std::string_view key) const
{
    return find(key) != nullptr;
}

std::string chat_extension_params::get_string(std::string_view key) const
{
    // A value of another type reads like a missing key: `get_integer` gives 0 for the string "5".
    // Only `has` tells a missing key from a default.
    const value* found = find(key);
    const auto* text = found ? std::get_if<std::string>(found) : nullptr;
    return text ? *text : "";
}

bool chat_extension_params::get_boolean(std::string_view key) const
{
    const value* found = find(key);
    const auto* flag = found ? std::get_if<bool>(found) : nullptr;
    return flag && *flag;
}

std::int64_t chat_extension_params::get_integer(std::string_view key) const
{
    const value* found = find(key);
    const auto* number = found ? std::get_if<std::int64_t>(found) : nullptr;
    return number ? *number : 0;
}

std::string chat_extension_params::to_text() const
{
    // Masks secrets just as the trace does.
    return shown(*this);
}

void chat_client_adapter::connect(std::string_view host, std::string_view port)
{
    trace("chat connect {}:{}", host, port);
    if (m_link && framework().platform().is_internet_available)
        m_link->connect(host, port);
    else
        framework().post([this] { on_connection(false); });
}

void chat_client_adapter::logout()
{
    trace("chat logout");
    if (m_link && connection_completed)
        m_link->logout();
}

void chat_client_adapter::login_with_params(std::string_view user_name, std::string_view /*password*/,
    std::string_view zone, const chat_extension_params& params)
{
    // The password is neither traced nor given to the link.
    trace("chat login {} zone={} {}", user_name, zone, shown(params));
    if (m_link && connection_completed)
        m_link->login(user_name, zone, params);
}

void chat_client_adapter::disconnect()
{
    trace("chat disconnect");
    // Cleared before the link is told, so later requests are held back at once.
    // `connection_lost_action` is not run for a disconnection the game asked for.
    connection_completed = false;
    chat_join_completed = false;
    if (m_link)
        m_link->disconnect();
}

void chat_client_adapter::send_extension_request(std::string_view request_id, const chat_extension_params* params)
{
    // Stands in for absent parameters, so the trace and the link get an empty set instead of null.
    const chat_extension_params none;
    trace("chat request {} {}", request_id, shown(params ? *params : none));
    if (m_link && connection_completed)
        m_link->send_extension_request(request_id, params ? *params : none);
}

void chat_client_adapter::set_extension_response_callback(
    std::function<void(const chat_extension_response& response)> callback)
{
    m_on_response = std::move(callback);
}

void chat_client_adapter::set_chat_join_failed_callback(
    std::function<void(const chat_extension_params& params)> callback)
{
    m_on_join_failed = std::move(callback);
}

void chat_client_adapter::run(const callback& action, std::string_view name)
{
    // An unset callback is skipped. A copy is called, so the callback may assign a new one to the
    // member while it runs.
    if (action)
        run_hook(name, [&] { callback{action}(); });
}

void chat_client_adapter::on_connection(bool is_success)
{
    // Set before the callback, which can then log in straight away; the other way round
    // `login_with_params` would send nothing.
    connection_completed = is_success;
    run(is_success ? connection_completed_action : connection_failed_action, "chat connection");
}

void chat_client_adapter::on_login(bool is_success, double chat_server_time)
{
    if (is_success)
        server_time = chat_server_time;
    run(is_success ? login_completed_action : login_failed_action, "chat login");
}

void chat_client_adapter::on_join(bool is_success, std::int64_t joined_room_id, const chat_extension_params& failure)
{
    // A failed join clears the flag but leaves `room_id` at the room joined before, so the id
    // means a current room only while the flag is set.
    chat_join_completed = is_success;
    if (!is_success) {
        if (m_on_join_failed)
            run_hook("chat join failed", [&] { m_on_join_failed(failure); });
        return;
    }
    room_id = joined_room_id;
    run(chat_join_completed_action, "chat join");
}

void chat_client_adapter::on_connection_lost()
{
    // Both flags fall before the callback runs, so it sees the client as disconnected and may call
    // `connect` again.
    connection_completed = false;
    chat_join_completed = false;
    run(connection_lost_action, "chat connection lost");
}

void chat_client_adapter::on_extension_response(const chat_extension_response& response)
{
    // A response that arrives while no callback is set is dropped.
    if (m_on_response)
        run_hook("chat response", [&] { m_on_response(response); });
}

} // namespace city
