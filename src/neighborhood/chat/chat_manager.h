#pragma once

#include "engine/model/kept_record.h"
#include "engine/module.h"
#include "neighborhood/chat/chat_window.h"
#include "neighborhood/services/chat_service.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
class chat_client_adapter;
class chat_extension_params;
struct chat_extension_response;
struct vorn_net_param_scripting;
} // namespace city

namespace city::neighborhood {

/// The chat server's extension requests.
namespace message_ids {
constexpr std::string_view JoinMsgId = "com.orvikast.smartfox.JoinOrCreateRoom";
constexpr std::string_view SendMsgId = "com.orvikast.smartfox.Message";
constexpr std::string_view IdleMsgId = "com.orvikast.smartfox.Idle";
} // namespace message_ids

/// The keys of the extension's parameters.
namespace extension_messages {
constexpr std::string_view KEY_NEIGHBORHOOD_ID = "n";
constexpr std::string_view KEY_PASS = "p";
constexpr std::string_view KEY_AS_SPECTATOR = "sp";
constexpr std::string_view KEY_ROOM_TO_LEAVE = "rl";
constexpr std::string_view KEY_MESSAGE = "m";
constexpr std::string_view ROOM_ID = "r";
constexpr std::string_view KEY_CHAT_MESSAGE_TYPE = "msg_type";
constexpr std::string_view TIME = "time";
constexpr std::string_view OFFLINE = "offline";
constexpr std::string_view USER_NAME = "user_name";
constexpr std::string_view ACCESS_TOKEN = "at";
constexpr std::string_view PLATFORM = "platform";
constexpr std::string_view BUILD = "build";
constexpr std::string_view COUNT = "count";
constexpr std::string_view CURRENT = "current";
constexpr std::string_view ITEM_ID = "item_id";
constexpr std::string_view RMID = "rmid";
constexpr std::string_view DECISION = "decision";
constexpr std::string_view EXPIRE_AT = "expire_at";
constexpr std::string_view POPULATION = "population";
constexpr std::string_view LEVEL = "level";
constexpr std::string_view ROLE = "role";
constexpr std::string_view OLD_ROLE = "old_role";
constexpr std::string_view DESCRIPTION = "description";
constexpr std::string_view MIN_LEVEL = "min_level";
constexpr std::string_view COUNTRY = "country";
constexpr std::string_view EMBLEM = "emblem";
constexpr std::string_view ACCESS_TYPE = "access_type";
constexpr std::string_view UPDATED_TIME = "updated_time";
constexpr std::string_view NEIGHBORHOOD_EXP = "neighborhood_exp";
constexpr std::string_view NEIGHBORHOOD_LEVEL = "neighborhood_level";
constexpr std::string_view POS_X = "x";
constexpr std::string_view POS_Y = "y";
constexpr std::string_view GAME_ROOM_ID = "game_room_id";
constexpr std::string_view FROM_USER_ID = "from_user_id";
constexpr std::string_view ND_CHEST_NUMBER = "nd_chest_number";
constexpr std::string_view ND_CHEST_POINTS = "nd_chest_points";
} // namespace extension_messages

/// Where the chat server is, as the settings file or the engine's chat configuration say. Resolved once.
struct configuration_data_smartfox {
    bool valid = false;
    std::optional<std::string> server_address;
    std::optional<std::string> server_port;
    std::optional<std::string> zone;
    std::optional<std::string> balancer_url;
};

/// The balancer's last answer.
struct balancer_data {
    std::optional<std::string> server_address;
    std::optional<std::string> server_port;
    std::optional<std::string> zone;
    std::optional<double> idle_timeout;
};

/// A listed help request, timed. `expire_at` is on the local clock; for the player's own, the cooldown's end on the
/// server's clock.
struct help_request_entry {
    double expire_at = 0;
    std::optional<std::int64_t> rmid;
    std::string user_id;

    bool operator==(const help_request_entry&) const = default;
};

/// What the game changes in a help request that the chat lists, as the journal keeps it: the member who asks (a new
/// id renames him), the units given, when it ends, whether it is still listed (the chat's progress takes a filled one
/// away), and its timed entries.
struct help_request_state {
    std::string user_id;
    std::optional<int> current;
    std::optional<double> expire_at;
    bool listed = true;
    std::vector<help_request_entry> timed;

    bool operator==(const help_request_state&) const = default;
};

/// A join request that the chat lists, as the journal keeps it: the request, and whether it counted among the unread.
struct listed_join_request {
    chat_message request;
    bool unread = false;

    bool operator==(const listed_join_request&) const = default;
};

/// A requester's join requests that the chat lists, oldest first; one that the window is taking away is gone.
struct join_request_state {
    std::vector<listed_join_request> listed;

    bool operator==(const join_request_state&) const = default;
};

/// A listed skin-unlock request, timed on the local clock.
struct skin_unlock_entry {
    double expire_at = 0;
    std::optional<int> x;
    std::optional<int> y;
};

/// The clan chat: the connection to the chat server, the three message lists, what incoming messages do to the clan,
/// and the help, join and skin-unlock requests. Driven by the neighborhood manager; reached through `get_chat_manager`.
class chat_manager final : public listener, public chat_service {
public:
    static constexpr std::string_view name = "chat_manager";

    /// Plugs the chat in and hooks its scheduler to the game controller.
    void on_init_script(engine& host);

    // The connection.

    void init() override;
    void connect_to_chat_server(neighborhood_manager& manager) override;
    void disconnect_from_chat_server();
    void reset_chat() override;
    void update_chat_connection_data() override;
    void send_idle_message() override;
    void on_app_suspend() override;
    bool is_chat_joined() const override;
    bool can_send_message() const override { return is_chat_joined(); }
    bool is_chat_offline() const { return m_is_chat_offline; }
    /// The local clock minus the chat server's, at the last login; 0 before the first.
    double get_chat_time_offset() const { return m_login_game_server_time - m_login_server_time; }
    const configuration_data_smartfox& get_configuration() const { return m_configuration; }
    millis get_connection_timeout() const { return m_connection_timeout; }
    void parse_connection_data(const vorn_net_param_scripting* result);
    /// Runs after `delay` on the local clock.
    void schedule(callback action, millis delay = 0);
    void process();

    // The records.

    /// Null, with a log line, for a missing response.
    std::optional<chat_message> create_message(const chat_extension_response* response) const;
    chat_message create_local_text_message(int type, std::string_view text) const;

    // Incoming messages.

    void on_extension_response(const chat_extension_response* response, neighborhood_manager* manager);
    bool is_message_visible(const chat_message& message) const;
    void try_update_user_active(const chat_message& message, neighborhood_manager* manager) override;

    // The lists.

    chat_message_list& get_common_messages() override { return m_common_messages; }
    chat_message_list& get_notification_messages() override { return m_notification_messages; }
    chat_message_list& get_managment_messages() override { return m_managment_messages; }
    int get_common_messages_count() const override { return m_common_messages.unread_message_count; }
    int get_notification_messages_count() const override { return m_notification_messages.unread_message_count; }
    int get_managment_messages_count() const override { return m_managment_messages.unread_message_count; }
    int get_all_unread_message_count(bool is_member) const override;
    void reset_unread_common_messages(bool keep_last_read_message_time = false) override;
    void reset_unread_notification_messages(bool keep_last_read_message_time = false) override;
    void reset_unread_managment_messages(bool keep_last_read_message_time = false) override;
    void reset_unread_messages() override;
    void clean_messages();
    void reload_last_read_time_message() override;
    void rebuild_input_messages() override;
    const chat_message* get_last_received_message() const override;
    void set_last_received_message(std::optional<chat_message> message)
    {
        m_last_received_message = std::move(message);
    }
    bool send_message(std::string_view text, neighborhood_manager& manager) override;
    bool send_notification_message(std::string_view text, neighborhood_manager& manager) override;
    void send_local_common_message(std::string_view text, neighborhood_manager& manager);
    void send_local_notification_message(std::string_view text, neighborhood_manager& manager);
    int get_max_message_count() const;
    int get_max_notification_message_count() const;

    // The requests.

    void try_update_next_material_request_time(std::string_view time) override;
    double get_next_material_request_time() const override { return *m_next_material_request_time; }
    void set_next_material_request_time(double time) override;
    millis get_next_material_request_left_msec() const override;
    bool need_add_local_ask_material_message() const;
    void send_local_help_request(object_type_id material, neighborhood_manager& manager) override;
    void force_local_help_request(object_type_id material, neighborhood_manager& manager) override;
    bool check_and_update_material_request_message(std::string_view user_id) override;
    chat_message* write_help_request(std::uint64_t serial, code_place where = {}) override;
    void remove_join_requests(std::string_view user_id) override;
    /// A rejected requester's join requests go at once, the unread count as it stands.
    void drop_join_requests(std::string_view user_id);
    void remove_expired_join_request();
    void remove_expired_help_request();
    void remove_expired_request_skin_unlock();
    void remove_request_skin_unlock_by_ulocked_skin(int x, int y) override;
    void send_cancel_unlock_skin(const chat_message& request, neighborhood_manager& manager) override;
    void on_timer(millis tick) override;
    std::optional<object_type_id> get_material_id() const override { return m_material_id_for_waiting_ask_dlg; }
    std::optional<object_id> get_object_id() const override { return m_object_id_for_waiting_ask_dlg; }
    void set_material_id(object_type_id id) override { m_material_id_for_waiting_ask_dlg = id; }
    void set_object_id(object_id id) override { m_object_id_for_waiting_ask_dlg = id; }
    void clear_material_id() override { m_material_id_for_waiting_ask_dlg.reset(); }
    void clear_object_id() override { m_object_id_for_waiting_ask_dlg.reset(); }
    /// A forced help request was listed locally and its echo has not come yet.
    bool is_force_local_help_request = false;
    const std::vector<help_request_entry>& get_help_request_vector() const { return m_help_request_vector; }
    const std::vector<skin_unlock_entry>& get_request_skin_unlock_vector() const
    {
        return m_request_skin_unlock_vector;
    }

private:
    // The connection.
    void resolve_configuration();
    void set_client_callbacks(chat_client_adapter& client, std::string token, neighborhood_manager& manager);
    void initiate_connection_to_chat_server();
    void inc_connection_timeout();
    void reset_connection_timeout() { m_connection_timeout = 0; }
    void set_chat_offline(neighborhood_manager& manager);
    void set_chat_online();

    // Incoming messages.
    bool check_message_is_new(const chat_message& message);
    void process_visible_chat_message(chat_message message, bool message_is_new, neighborhood_manager& manager);
    bool find_and_update_message(const chat_message& message);
    /// The larger of the listed request's progress and the message's; taken back with a refusal beneath it.
    void merge_help_request_progress(const chat_message& message);
    /// The requester's newest join request, which the chat says is settled.
    void settle_join_request(const std::string& user_id);
    /// A member's newest help request, withdrawn by the chat.
    void withdraw_help_request(const std::string& member_id);
    /// The serials of the member's listed help requests that `picks` takes, each given one where it has none yet.
    std::vector<std::uint64_t> help_request_serials(
        std::string_view member_id, const std::function<bool(const chat_message&)>& picks);
    /// Takes the listed help request away, kept so that a refusal beneath its going lists it again as it was;
    /// `window_follows` lets an open window take the cell away between.
    void take_away_help_request(std::uint64_t serial, const callback& window_follows = {});
    void keep_help_requests_before_reset();
    /// Empties the three lists as a change from outside, each help request kept for a refusal beneath it.
    void start_lists_again(std::string_view source);
    /// Counts and lists a message that the chat brought, and lets an open window show it.
    void list_incoming(chat_message message, bool message_is_new);
    /// Keeps the arriving help request as not listed yet: a take-back beneath its arrival takes it off again.
    void note_help_request_arriving(const chat_message& request);
    /// Takes a listed request off as though it had never come: the window's cell goes, and what it counted.
    void take_off_listed(chat_message_list& list, int position, int counted);
    bool consume_own_live_message(const chat_message& message);
    void process_migration(const chat_message& message, neighborhood_manager& manager);
    void show_present_tooltip(const chat_message& message, neighborhood_manager& manager) const;
    void update_chest_bank_points(const chat_message& message, neighborhood_manager& manager) const;
    bool is_expired(double expire_at) const;

    // The lists.
    chat_message_list& list_of_type(int type);
    /// The window's id of the tab over that list.
    int tab_of(const chat_message_list& list, const chat_window_entries& window) const;
    void mark_for_removal(chat_message_list& list, int position);
    void remove_listed(chat_message_list& list, int position);
    void sync_pending_removal(chat_message_list& list);
    void sync_pending_removals();
    void list_locally(chat_message_list& list, chat_message record);
    void apply_local_capacity(chat_message_list& list, int capacity);
    void apply_incoming_capacity(chat_message_list& list, int arriving_type);
    void reset_unread(chat_message_list& list, bool keep_last_read_message_time);
    void store_last_read_time(const chat_message_list& list) const;
    void move_read_mark(chat_message_list& list, double server_time);
    bool send_and_list(std::string_view text, int type, neighborhood_manager& manager);
    bool send_message_impl(std::string_view text, int type);
    std::uint64_t next_serial() { return ++m_last_serial; }

    // The requests.
    void remove_help_request(int position);
    std::optional<help_request_state> take_help_request(std::uint64_t serial) const;
    /// After a take-back, a run again or a change from outside: the headquarters bubble and the chat window's cells
    /// show the help requests as they stand.
    static void show_help_requests_changed();
    void put_help_request(std::uint64_t serial, help_request_state state);
    /// The serials of the requester's listed join requests, newest first, each given one where it has none yet.
    std::vector<std::uint64_t> join_request_serials(std::string_view user_id);
    /// Takes the listed join request away, its requester's requests kept first, so that a refusal beneath its going
    /// lists it again as it was; `window_follows` lets an open window take the cell away between. Counted out of the
    /// unread unless `counts_out` is false.
    void take_away_join_request(std::uint64_t serial, const callback& window_follows = {}, bool counts_out = true);
    /// Before a change to the management list beneath the commands in flight: the requester at that position is kept.
    void keep_join_requests_at(const chat_message_list& list, int position);
    std::optional<join_request_state> take_join_requests(const std::string& user_id) const;
    void put_join_requests(const std::string& user_id, join_request_state state);
    /// After a take-back, a run again or a change from outside: the chat window's management tab and the HUD's
    /// counter show the join requests as they stand.
    static void show_join_requests_changed();
    void remove_old_request_skin_unlock(const chat_message& message);
    void remove_listed_skin_unlock(int x, int y, bool reset_object);

    configuration_data_smartfox m_configuration;
    std::optional<std::string> m_server_address;
    std::optional<std::string> m_server_port = "9933";
    std::optional<std::string> m_zone = "city.dev5";
    std::optional<std::string> m_balancer_url;
    double m_idle_timeout = 100000;
    balancer_data m_balancer;
    bool m_connection_data_requested = false;
    bool m_connection_started = false;
    millis m_connection_timeout = 0;
    millis m_connection_timeout_interval = 500;
    millis m_max_connection_timeout = 5000;
    double m_login_server_time = 0;
    double m_login_game_server_time = 0;
    std::optional<std::int64_t> m_room_id;
    double m_last_connection_activity_time = 0;
    double m_suspend_time_stamp = 0;
    /// The latest `created_at` of a message handled as new: a replay is new only after it.
    double m_newest_new_message_time = 0;
    bool m_is_chat_offline = false;
    bool m_is_address_missing_logged = false;
    bool m_show_chat_button_offline = false;
    bool m_use_data_encoding = true;
    struct scheduled_action {
        callback action;
        double due_at = 0;
    };
    std::vector<scheduled_action> m_scheduler;

    chat_message_list m_common_messages;
    chat_message_list m_notification_messages;
    chat_message_list m_managment_messages;
    std::optional<chat_message> m_last_received_message;
    std::uint64_t m_last_serial = 0;

    std::vector<help_request_entry> m_help_request_vector;
    /// A filled help request that the chat's progress took away, with what it counted out, should a refusal beneath
    /// the progress list it again.
    struct taken_away {
        chat_message request;
        int counted_out = 0;
    };
    std::map<std::uint64_t, taken_away> m_taken_away;
    /// What a help request listed beneath the commands in flight counted in unread, should a refusal beneath its
    /// arrival take it off again.
    std::map<std::uint64_t, int> m_brought_in;
    /// Each help request, by its serial, is kept by the journal on its first change in a command or in the chat's
    /// progress, and comes back unless something else has brought it anew since; the headquarters bubble follows.
    kept_in_place<std::uint64_t, help_request_state> m_help_requests{"help requests", unless_brought_anew{},
        {.take = [this](std::uint64_t serial) { return take_help_request(serial); },
            .put = [this](
                       std::uint64_t serial, help_request_state state) { put_help_request(serial, std::move(state)); }},
        {.announce = [] { show_help_requests_changed(); }}};
    /// Each requester's join requests are kept by the journal on their first change in a command or a change from
    /// outside (an arrival, a settled request, a joining, an expiry), and come back as they were listed.
    kept_in_place<std::string, join_request_state> m_join_requests{"join requests", as_it_was{},
        {.take = [this](const std::string& user_id) { return take_join_requests(user_id); },
            .put = [this](const std::string& user_id,
                       join_request_state state) { put_join_requests(user_id, std::move(state)); }},
        {.announce = [] { show_join_requests_changed(); }}};
    std::vector<skin_unlock_entry> m_request_skin_unlock_vector;
    /// Kept by the journal: a command that moves it puts it back when refused, unless an answer brought it anew.
    kept_record<double> m_next_material_request_time{"the next help request's time", unless_brought_anew{}};
    std::optional<object_type_id> m_material_id_for_waiting_ask_dlg;
    std::optional<object_id> m_object_id_for_waiting_ask_dlg;
    millis m_timer_counter = 0;
};

/// The chat, once it has registered; null before.
chat_manager* get_chat_manager();
/// The chat window's entry points while it is on the desktop.
chat_window_entries* find_chat_window();

} // namespace city::neighborhood
