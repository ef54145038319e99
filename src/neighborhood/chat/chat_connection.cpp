// The chat's connection: where the server is, connecting, logging in, joining the clan's room, keeping it alive and
// retrying, and the online state that the HUD button and the window show.

#include "core/string_extensions.h"
#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/game_controller.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/chat_client.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/ini.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/json.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view smartfox_section = "smartfox";

bool is_given(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

// Turns an empty setting into none, so that an absent value has a single form in the stored
// record.
std::optional<std::string> given_or_none(std::string text)
{
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// The one clock for the due times, the idle check and the suspend time in this code; they can be
// compared only because they all read it.
double local_now()
{
    return static_cast<double>(framework().clock().tick());
}

} // namespace

void chat_manager::on_init_script(engine& host)
{
    host.plug_in<chat_service>(this);
    // A first address, from the backend connection; a valid configuration replaces it in
    // resolve_configuration.
    m_server_address = given_or_none(host.backend_connection().chat_server);
    // The scheduler runs with every update of the game controller.
    host.controller().add_listener(life(), [this] { process(); });
}

void chat_manager::init()
{
    reload_last_read_time_message();
    resolve_configuration();
}

void chat_manager::resolve_configuration()
{
    configuration_data_smartfox record;
    const ini_settings settings = ini();
    const std::string balancer_url = settings.get_string(smartfox_section, "balancer_url", "");
    const std::string host = settings.get_string(smartfox_section, "host", "");
    const std::string port = settings.get_string(smartfox_section, "port", "");
    const std::string zone = settings.get_string(smartfox_section, "zone", "");
    // The local settings count only as a complete set: with host, port and zone but no balancer,
    // all of them are passed over and the clans' config is used.
    if (!balancer_url.empty() && !host.empty() && !port.empty() && !zone.empty()) {
        record = {
            .valid = true, .server_address = host, .server_port = port, .zone = zone, .balancer_url = balancer_url};
        vrblog("chat", "configuration_data_smartfox init from setting_ini");
    } else if (const chat_config* config = get_chat_config()) {
        // The config makes the record valid by being there, even if its fields are empty; whoever
        // reads them has to check each one.
        record.valid = true;
        // Host and port go together: a host without a port is not taken, so the address is never
        // half filled.
        if (!config->host.empty() && !config->port.empty()) {
            record.server_address = config->host;
            record.server_port = config->port;
        }
        record.zone = given_or_none(config->zone);
        record.balancer_url = given_or_none(config->balancer_url);
        vrblog("chat", "configuration_data_smartfox init from config");
    }
    m_configuration = record;
    // An invalid record leaves the connection's own fields as they were.
    if (!m_configuration.valid) {
        errlog("[init] invalid configuration_data_smartfox");
        return;
    }
    m_server_address = m_configuration.server_address;
    m_server_port = m_configuration.server_port;
    m_zone = m_configuration.zone;
    m_balancer_url = m_configuration.balancer_url;
}

// Brings the configuration back into the fields used for connecting. A value that the record lacks
// keeps its present one, and the address changes only as a pair.
void chat_manager::update_chat_connection_data()
{
    if (!m_configuration.valid) {
        errlog("[update_chat_connection_data] invalid configuration_data_smartfox");
        return;
    }
    if (is_given(m_configuration.server_address) && is_given(m_configuration.server_port)) {
        m_server_address = m_configuration.server_address;
        m_server_port = m_configuration.server_port;
    }
    if (is_given(m_configuration.zone))
        m_zone = m_configuration.zone;
    // Another balancer has not been asked yet, so the flag is cleared and the next attempt asks
    // it. The same one is not asked again.
    if (is_given(m_configuration.balancer_url) && m_configuration.balancer_url != m_balancer_url) {
        m_balancer_url = m_configuration.balancer_url;
        m_connection_data_requested = false;
    }
}

// Starts a connection when there is none, none is under way and the player has an access token. It
// can be called repeatedly: m_connection_started keeps a second attempt from starting until a
// callback or an early exit clears it.
void chat_manager::connect_to_chat_server(neighborhood_manager& manager)
{
    chat_client_adapter* adapter = framework().find_chat_client();
    if (!adapter) {
        errlog("[chat_manager_private:connect_to_chat_server] chat_client_adapter is nil");
        return;
    }
    chat_client_adapter& client = *adapter;
    const bool is_attempt_needed = !client.connection_completed && !m_connection_started;
    const std::string& token = manager.get_access_token();
    // Without a token the button goes offline once; the flag spares the HUD the same call on later
    // updates.
    if (is_attempt_needed && token.empty() && !m_show_chat_button_offline) {
        framework().hud().set_chat_button_offline();
        m_show_chat_button_offline = true;
    }
    if (!is_attempt_needed || token.empty())
        return;

    // Set before anything is sent, as the callbacks clear it: set later, it could undo what an
    // early answer has done.
    m_connection_started = true;
    set_client_callbacks(client, token, manager);
    // The balancer is asked once. After its answer, good or bad, further attempts go straight to
    // connecting with what is known by then.
    if (is_given(m_balancer_url) && !m_connection_data_requested) {
        m_connection_data_requested = true;
        // Both outcomes go on to connect: a failed request merely leaves the balancer's values as
        // they were, and the configured address can serve.
        const bool is_sent =
            neighborhood_commands::get_chat_connection_data({.balancer_url = m_balancer_url,
                                                                .neighborhood_id = manager.get_own_neighborhood_id(),
                                                                .user_id = game().user_id},
                guard([this](const vorn_net_param_scripting* result) {
                    parse_connection_data(result);
                    initiate_connection_to_chat_server();
                }),
                guard([this](const vorn_net_param_scripting*) { initiate_connection_to_chat_server(); }));
        // A request that is never sent calls nothing back: the attempt is over, and the next update tries again
        // without asking the balancer.
        if (!is_sent)
            m_connection_started = false;
        return;
    }
    initiate_connection_to_chat_server();
}

void chat_manager::parse_connection_data(const vorn_net_param_scripting* result)
{
    // No result keeps the values of an earlier answer.
    if (!result)
        return;
    const std::optional<json_value> parsed = json_value::parse(result->data);
    // An answer that is not a JSON object is read as an empty one, so all four values become none
    // instead of keeping old ones.
    const json_value answer = parsed && parsed->view().is_object() ? *parsed : json_value::object();
    const json_view data = answer.view();
    m_balancer.server_address = data["host"].is_text() ? std::optional(data["host"].text()) : std::nullopt;
    const json_view port = data["port"];
    // The port may come as a number or as text: 9000 and "9000" both end as the text "9000".
    m_balancer.server_port = port.is_number() ? std::optional(std::to_string(port.integer()))
        : port.is_text()                      ? std::optional(port.text())
                                              : std::nullopt;
    m_balancer.zone = data["zone"].is_text() ? std::optional(data["zone"].text()) : std::nullopt;
    m_balancer.idle_timeout =
        data["idle_timeout"].is_number() ? std::optional(data["idle_timeout"].number()) : std::nullopt;
}

void chat_manager::initiate_connection_to_chat_server()
{
    std::optional<std::string> host = m_balancer.server_address;
    std::optional<std::string> port = m_balancer.server_port;
    // The balancer's address is used only when its host, port and zone are all there. Otherwise
    // host and port are both replaced, so that the two never come from different sources.
    if (!is_given(host) || !is_given(port) || !is_given(m_balancer.zone)) {
        host = m_server_address;
        port = m_server_port;
    }
    if (!is_given(host) || !is_given(port)) {
        // Nowhere to go: the attempt ends here, so that a later update may try again.
        if (!std::exchange(m_is_address_missing_logged, true))
            errlog("[chat_manager_private:initiate_connection_to_chat_server] no chat server address");
        m_connection_started = false;
        return;
    }
    // An address was found, so if it goes missing later the error is logged once more.
    m_is_address_missing_logged = false;
    // After failed attempts the connection waits. m_connection_started stays set meanwhile, so
    // updates during the wait start no second attempt. The host and port are copied, and later
    // changes do not reach the waiting call.
    if (m_connection_timeout > 0) {
        schedule([host = *host, port = *port] { framework().chat_client().connect(host, port); }, m_connection_timeout);
        return;
    }
    framework().chat_client().connect(*host, *port);
}

// Sets the steps that follow a connection: it logs in, the login asks to join the clan's room, and
// the join brings the chat online. They are set anew for each attempt, because the token is copied
// into them. The manager is held by pointer and must outlive the callbacks.
void chat_manager::set_client_callbacks(chat_client_adapter& client, std::string token, neighborhood_manager& manager)
{
    neighborhood_manager* clans = &manager;
    client.lag_monitor_enabled = true;
    client.connection_completed_action = guard([this, token] {
        m_connection_started = false;
        // Without a zone there is nothing to log in to, and the connection stays without a login.
        if (!is_given(m_zone))
            return;
        chat_client_adapter& chat = framework().chat_client();
        chat.logout();
        chat_extension_params params = chat.create_extension_params();
        params.add_string(extension_messages::ACCESS_TOKEN, token)
            .add_string(extension_messages::PLATFORM, framework().backend_connection().get_platform_code())
            .add_long(extension_messages::BUILD, framework().application().build);
        chat.login_with_params(game().user_id, "", *m_zone, params);
    });
    client.login_completed_action = guard([this, clans] {
        const chat_client_adapter& chat = framework().chat_client();
        // The server's time and the local tick are taken at the same moment, so that a time on one
        // clock can be related to the other.
        m_login_server_time = chat.server_time;
        m_login_game_server_time = local_now();
        // A player without a valid clan has no room to join, so the chat is reset instead. The
        // check also makes it right to dereference the id below.
        if (!neighborhood_manager::is_valid_neighborhood_id(clans->get_own_neighborhood_id())) {
            reset_chat();
        } else {
            chat_extension_params params = chat.create_extension_params();
            params.add_string(extension_messages::KEY_NEIGHBORHOOD_ID, *clans->get_own_neighborhood_id())
                .add_string(extension_messages::KEY_PASS, "")
                .add_boolean(extension_messages::KEY_AS_SPECTATOR, false)
                .add_string(extension_messages::KEY_ROOM_TO_LEAVE, "");
            framework().chat_client().send_extension_request(message_ids::JoinMsgId, &params);
        }
        set_chat_online();
    });
    client.login_failed_action = guard([this, clans] {
        // The lists are emptied before the message appears. Unlike a failed connection, a failed
        // login does not lengthen the wait before the next attempt.
        start_lists_again("the chat's login failed");
        const string_table& strings = framework().strings();
        framework().dialogs().show_msgbox_ex_dlg(strings.load("*CityChatLoginError", "Unable to login chat"),
            replace_fields(strings.load("*CityChatLoginErrorText",
                               "Unable to login chat, probably user {name} is already connected from other device"),
                {{"name", game().user_id}}),
            "", {}, "");
        set_chat_offline(*clans);
    });
    client.chat_join_completed_action = guard([this] {
        // Only a completed join ends the growing wait; a connection or a login alone does not.
        reset_connection_timeout();
        m_room_id = framework().chat_client().room_id;
        // Emptied before the window hears of the join, so that it does not find the old messages
        // there.
        start_lists_again("the chat joined");
        if (chat_window_entries* window = find_chat_window())
            window->on_chat_join_completed();
        set_chat_online();
    });
    client.set_chat_join_failed_callback(
        guard([this, clans](const chat_extension_params&) { set_chat_offline(*clans); }));
    client.connection_lost_action = guard([this, clans] {
        // Must be read before the flag is cleared. It is still set only if the connection broke
        // during an attempt, and then the wait grows; a connection lost after it was completed is
        // retried with the present wait.
        if (m_connection_started)
            inc_connection_timeout();
        m_connection_started = false;
        if (chat_window_entries* window = find_chat_window())
            window->on_chat_connection_lost();
        set_chat_offline(*clans);
    });
    client.connection_failed_action = guard([this, clans] {
        inc_connection_timeout();
        m_connection_started = false;
        set_chat_offline(*clans);
    });
    client.set_extension_response_callback(
        guard([this, clans](const chat_extension_response& response) { on_extension_response(&response, clans); }));
}

void chat_manager::inc_connection_timeout()
{
    // Grows by a fixed step up to a limit: with a step of 5000 and a limit of 12000, the waits
    // from 0 are 5000, 10000, 12000 and then 12000 again.
    m_connection_timeout = std::min(m_connection_timeout + m_connection_timeout_interval, m_max_connection_timeout);
}

void chat_manager::set_chat_offline(neighborhood_manager& manager)
{
    // For a player without a clan, neither the flag nor the button nor the window changes.
    if (!manager.has_own_neighborhood())
        return;
    m_is_chat_offline = true;
    framework().hud().set_chat_button_offline();
    if (chat_window_entries* window = find_chat_window())
        window->set_offline_dialog();
}

void chat_manager::set_chat_online()
{
    m_is_chat_offline = false;
    // Coming online also drops the count of unread messages, before the button is drawn online.
    reset_unread_messages();
    framework().hud().set_chat_button_online();
    if (chat_window_entries* window = find_chat_window())
        window->set_online_dialog();
}

void chat_manager::disconnect_from_chat_server()
{
    chat_client_adapter* client = framework().find_chat_client();
    // An attempt still under way is not stopped here, and it keeps its flag.
    if (!client || !client->connection_completed)
        return;
    m_connection_started = false;
    client->disconnect();
}

void chat_manager::start_lists_again(std::string_view source)
{
    // The lists empty beneath the commands in flight: a refusal of one lists each help request again as it was.
    framework().cmd_processor().land_outside(source, [this] {
        // What has to outlast the emptying is kept first: the help requests, then the join
        // requests by position, from the last down to 1. After clean_messages there would be
        // nothing left to keep.
        keep_help_requests_before_reset();
        for (int position = static_cast<int>(m_managment_messages.messages.size()); position > 0; --position)
            keep_join_requests_at(m_managment_messages, position);
        clean_messages();
    });
}

void chat_manager::reset_chat()
{
    reset_unread_messages();
    // Whoever resets the chat, a login that finds no clan among them, empties the lists through the door; the
    // connection closes once, as it is asked, and not again as the emptying plays again.
    start_lists_again("the chat's reset");
    disconnect_from_chat_server();
    m_last_received_message.reset();
    set_chat_online();
}

void chat_manager::send_idle_message()
{
    if (!is_chat_joined())
        return;
    const double now = local_now();
    const double elapsed = std::max(0.0, now - m_last_connection_activity_time);
    // A positive timeout from the balancer goes before the built-in one; zero or less counts as
    // none.
    const double timeout =
        m_balancer.idle_timeout && *m_balancer.idle_timeout > 0 ? *m_balancer.idle_timeout : m_idle_timeout;
    // With a timeout of 60000, 60000 ticks of silence send nothing yet and 60001 do. A clock that
    // went back counts as no time passed.
    if (elapsed <= timeout)
        return;
    framework().chat_client().send_extension_request(message_ids::IdleMsgId);
    // The idle message is itself activity, so the next one waits for the whole timeout again.
    m_last_connection_activity_time = now;
}

void chat_manager::on_app_suspend()
{
    // On the clock of the messages' `created_at`, which the replay after the return is compared with.
    m_suspend_time_stamp = local_now();
}

bool chat_manager::is_chat_joined() const
{
    // Without a client the chat counts as not joined.
    const chat_client_adapter* client = framework().find_chat_client();
    return client && client->chat_join_completed;
}

void chat_manager::schedule(callback action, millis delay)
{
    // The action runs in a later call of process, even with a delay of 0.
    m_scheduler.push_back({std::move(action), local_now() + static_cast<double>(delay)});
}

// Runs the actions whose time has passed, in the order they were scheduled and not by due time.
void chat_manager::process()
{
    const double now = local_now();
    std::vector<callback> due;
    std::erase_if(m_scheduler, [&](scheduled_action& entry) {
        // An action due at 1000 still waits at tick 1000 and runs at 1001.
        if (entry.due_at >= now)
            return false;
        due.push_back(std::move(entry.action));
        return true;
    });
    // Run only after the due entries have left the list: an action may schedule another, and
    // adding to the list while it is being walked would break the walk. What it adds waits for the
    // next call.
    for (const callback& action : due)
        action();
}

} // namespace city::neighborhood
