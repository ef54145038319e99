#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace city {

class city_data;

/// The game server's side services. The city data's "backend_connection" sections may set the server, the token, the
/// chat server, the configuration's name and the server's features; the host tells the rest.
class backend_connection_service {
public:
    explicit backend_connection_service(const city_data& data);

    /// The base address of the game server's side services; empty when there is none.
    std::string game_server;
    /// The application's id at the statistics and help services.
    std::string kontragent_app_id;
    /// The player's token for those services. As the engine starts, the logger learns to mask it in every line.
    std::string access_token;
    /// The store and system that the build is made for: "ios", "android_google", "wstore", "desktop_qt", ...
    std::string platform_code;

    const std::string& get_platform_code() const { return platform_code; }

    /// The server configuration's name as it may stand in a preference group: letters, digits and "_" only.
    std::string server_config_name_safe() const;
    /// The clans' chat server of this deployment, for a game that has no chat configuration at all.
    std::string chat_server;
    /// The server configuration that the game talks to.
    std::string server_config_name = "production";
    /// A named setting that the server gives the client, such as the host of downloadable files; "" for none.
    std::string get_server_feature(std::string_view name) const;
    /// Member "server_features" of the sample city's "backend_connection" sections.
    name_map<std::string> server_features;
};

/// A request outside the command channel. One of its callbacks gets it back on a later turn, when its maker may be
/// gone.
struct vorn_net_param_scripting {
    using handler = std::function<void(const vorn_net_param_scripting& param)>;

    bool async = true;
    std::string method = "POST";
    std::string request_params; ///< The body.
    handler complete_callback;
    handler error_calback;

    std::string url;  ///< Where it went, set on sending.
    std::string data; ///< The reply's text.
};

struct http_request {
    std::int64_t serial = 0;
    std::string method;
    std::string url;
    std::string body;
};

/// The network. It answers through `http_client::on_answer`, at once or at any later time.
class http_link {
public:
    virtual ~http_link() = default;
    virtual void send(const http_request& request) = 0;
};

/// A download into a file. One of its callbacks runs on a later turn, when its maker may be gone.
struct vorn_file_download_param_scripting {
    std::string net_path;  ///< The address.
    std::string file_path; ///< In the documents folder, which must have its folder.
    callback complete_callback;
    callback error_calback;
};

/// Each request is a line "http METHOD url" of the transcript, in which the logger masks the access token. Without a
/// link or without internet, it fails.
class http_client {
public:
    void download(std::string_view url, vorn_net_param_scripting param);
    /// A GET whose reply is written to the file of the documents folder; a reply that cannot be written, or a game
    /// with no documents folder plugged in, is a failure.
    void download_file(vorn_file_download_param_scripting param);

    void set_link(http_link* link) { plug_link(m_link, link, "http_link"); }
    /// No reply is a failure. A request is answered once; a further answer is dropped.
    void on_answer(std::int64_t serial, std::optional<std::string> reply);
    int unanswered_count() const { return static_cast<int>(m_unanswered.size()); }

    /// Where set, runs each answer's callback (`answer`) in its place: a check that must tell what an answer changes
    /// wraps them.
    std::function<void(const vorn_net_param_scripting& request, const std::function<void()>& answer)> around_answers;

private:
    http_link* m_link = nullptr;
    std::int64_t m_last_serial = 0;
    std::map<std::int64_t, vorn_net_param_scripting> m_unanswered;
};

/// An address of the web, "http://" or "https://": the only kind from which the game fetches what another player's
/// profile or a server's list names.
bool is_web_address(std::string_view address);

/// For a value that goes into an address: every byte but letters, digits and "-._~" becomes %XX.
std::string percent_encode(std::string_view text);

} // namespace city
