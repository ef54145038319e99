#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace city {

/// The typed, keyed parameters of a chat extension request or response. A key that a set lacks reads as 0, "" or
/// false.
class chat_extension_params {
public:
    using value = std::variant<std::string, bool, std::int64_t>;

    chat_extension_params& add_string(std::string_view key, std::string_view text);
    chat_extension_params& add_boolean(std::string_view key, bool flag);
    /// The chat's two kinds of whole number travel alike here.
    chat_extension_params& add_integer(std::string_view key, std::int64_t number);
    chat_extension_params& add_long(std::string_view key, std::int64_t number);

    std::string get_string(std::string_view key) const;
    bool get_boolean(std::string_view key) const;
    std::int64_t get_integer(std::string_view key) const;
    std::int64_t get_long(std::string_view key) const { return get_integer(key); }
    bool has(std::string_view key) const;

    /// In the order added: "key=value key=value".
    std::string to_text() const;
    const std::vector<std::pair<std::string, value>>& all() const { return m_values; }

private:
    const value* find(std::string_view key) const;

    std::vector<std::pair<std::string, value>> m_values;
};

/// What the chat server sends: the extension's command and its parameters.
struct chat_extension_response {
    std::string command;
    chat_extension_params params;
};

/// The far end of the chat client. It answers through the client's `on_*` members on a later turn.
class chat_link {
public:
    virtual ~chat_link() = default;
    virtual void connect(std::string_view host, std::string_view port) = 0;
    virtual void login(std::string_view user_name, std::string_view zone, const chat_extension_params& params) = 0;
    /// Ends the session of whoever logged in on this connection; the connection stays.
    virtual void logout() = 0;
    virtual void send_extension_request(std::string_view request_id, const chat_extension_params& params) = 0;
    virtual void disconnect() = 0;
};

/// The engine's client of the clans' chat server. Each call is a line "chat ..." of the transcript; the access token
/// that a login carries is never shown. Without a link or without internet a connection fails.
class chat_client_adapter {
public:
    void connect(std::string_view host, std::string_view port);
    void logout();
    void login_with_params(std::string_view user_name, std::string_view password, std::string_view zone,
        const chat_extension_params& params);
    void disconnect();
    chat_extension_params create_extension_params() const { return {}; }
    /// `params` may be absent.
    void send_extension_request(std::string_view request_id, const chat_extension_params* params = nullptr);
    void set_extension_response_callback(std::function<void(const chat_extension_response& response)> callback);
    void set_chat_join_failed_callback(std::function<void(const chat_extension_params& params)> callback);

    callback connection_completed_action;
    callback login_completed_action;
    callback login_failed_action;
    callback chat_join_completed_action;
    callback connection_lost_action;
    callback connection_failed_action;

    bool connection_completed = false; ///< While connected.
    bool chat_join_completed = false;  ///< While in a room.
    double server_time = 0;            ///< The chat server's clock in milliseconds, at the last login.
    std::int64_t room_id = 0;          ///< Of the room joined last.
    bool lag_monitor_enabled = false;

    void set_link(chat_link* link) { plug_link(m_link, link, "chat_link"); }

    // The link's answers.
    void on_connection(bool is_success);
    void on_login(bool is_success, double chat_server_time);
    void on_join(bool is_success, std::int64_t joined_room_id, const chat_extension_params& failure = {});
    void on_connection_lost();
    void on_extension_response(const chat_extension_response& response);

private:
    static void run(const callback& action, std::string_view name);

    chat_link* m_link = nullptr;
    std::function<void(const chat_extension_response&)> m_on_response;
    std::function<void(const chat_extension_params&)> m_on_join_failed;
};

} // namespace city
