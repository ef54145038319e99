#pragma once

#include "core/additional_command_processor.h"
#include "engine/model/kept_record.h"
#include "engine/module.h"
#include "engine/platform/networks.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_cache.h"
#include "neighborhood/core/neighborhood_parser.h"
#include "neighborhood/core/neighborhood_relation.h"
#include "neighborhood/records/chat_records.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/records/order_slot.h"
#include "neighborhood/records/player_info.h"
#include "neighborhood/services/room_services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
class game_object;
struct friend_profile;
struct received_request;
class vorn_scriptable_checker;
struct neighborhood_area;
struct role_ability;
struct neighborhood_level;
struct shop_sale;
struct rule_verdict;
} // namespace city

namespace city::neighborhood {
struct chat_message;
}

namespace city::neighborhood {

/// A role's texts in one gender.
struct user_role_info {
    std::string name;
    std::string description;
};

/// A join-request acceptance that the server refused in its last answer.
struct rejected_command {
    std::optional<std::string> name;
    std::optional<std::string> neighborhood_id;
    std::optional<std::string> member_id;
    std::optional<std::string> error_code;
};

/// The last neighborhood search.
struct found_neighborhoods {
    std::vector<shared_neighborhood> data;
    std::vector<std::string> ids;
    std::string key;
    int total = 0; ///< The id count of the last update; a reset leaves it.
    /// The searches asked for and the resets: an answer fills the list only where its search is the last of them.
    std::int64_t asked = 0;

    void reset()
    {
        data.clear();
        ids.clear();
        key.clear();
        ++asked;
    }
};

/// The player's clan and the clan of the field on screen, the cache of every clan heard of, and what the whole clan
/// layer asks about them. Reached through `neighborhood_utils::get_neighborhood_manager`.
class neighborhood_manager final : public listener, public neighborhood_command_processing {
public:
    static constexpr std::string_view name = "neighborhood_manager";

    /// Joins the engine: the state's clan nodes and the command hooks. Construction does nothing else.
    void on_init_script(engine& host);
    /// Once every feature has registered, which the first state marks. A second call does nothing.
    void init();

    neighborhood_cache& cache() { return m_cache; }

    // Configuration, roles and levels.

    amount get_create_price() const;
    const std::vector<std::string>* get_countries() const;
    int get_name_min_length() const;
    int get_name_max_length() const;
    int get_required_level() const;
    int get_description_max_length() const;
    int get_search_max_of_min_level() const;
    int get_neighborhood_max_users() const;
    int get_neighborhood_default_min_users() const;
    int get_neighborhood_default_max_users() const;
    int get_neighborhood_default_min_level() const;
    millis get_room_field_update_delay() const;
    const role_ability* get_role_ability_by_type(std::optional<int> role) const;

    const std::vector<neighborhood_level>* get_neighborhood_levels() const;
    int get_neighborhood_levels_count() const;
    amount get_neighborhood_max_materials() const;
    const std::vector<std::string>* get_neighborhood_materials() const;
    const name_map<std::vector<std::string>>* get_neighborhood_materials_packs() const;
    std::optional<std::string> get_neighborhood_materials_tag() const;

    bool self_can_edit_neighborhood() const;
    bool self_can_invite_friends_neighborhood() const;
    bool self_can_accept_requests_neighborhood() const;
    bool self_can_reject_requests_neighborhood() const;
    bool self_can_unlock_buildsites() const;
    bool self_can_kick_neighborhood_users() const;

    amount get_neighborhood_exp_by_level(int level) const;
    amount get_current_exp_in_lvl(std::optional<amount> exp) const;
    amount get_next_level_exp(std::optional<amount> exp) const;
    int get_level_by_exp(std::optional<amount> exp) const;

    std::string get_country_texture_name(std::string_view country) const;
    std::optional<std::set<std::string>> get_cached_neighborhood_ids() const;
    /// The access type's display text.
    const std::string* get_neighborhood_type_name(int type) const;

    // The values handed back to the engine for the saved state.

    std::string get_neighborhoods_json() const;
    std::string get_viewed_exps_json() const;
    bool get_wise() const { return m_wise; }
    const std::string& get_access_token() const { return m_access_token; }
    /// Absolute server seconds; 0 at start.
    double get_next_material_request_time() const;
    static std::optional<std::string> get_field_neighborhood_id_from_state(const state_node* state);

    // Hosting, membership and the intake of states.

    void parse_game_state(const state_node& state);
    void parse_owner_friend_neighborhood_state(const state_node& state);
    void handle_event(event_name event, notification_value value = {}) const;
    bool get_neighborhoods_locked_by_version() const { return !m_neighborhoods_available_by_version; }
    bool get_neighborhoods_locked_by_version_2() const { return !m_neighborhoods_available_by_version_2; }
    static bool is_valid_neighborhood_id(const std::optional<std::string>& id) { return id && !id->empty(); }
    std::optional<double> get_joined(std::string_view neighborhood_id) const;
    std::optional<double> get_joined_own_neighborhood() const;
    void update_neighborhood_room(const std::optional<std::string>& neighborhood_id);
    void validate_neighborhood_owner_room();
    std::optional<std::string> get_neighborhood_user_id(std::string_view neighborhood_id) const;
    const shop_sale* get_active_neighborhood_materials_sale() const;
    void on_friend_added(std::string_view id, std::string_view clan, int level) const;
    void reset_data(bool need_reset_cache);
    void reset_current_field_data() { m_current_field_neighborhood_id.set(std::nullopt); }

    // Own and viewed clan.

    bool has_own_neighborhood() const { return is_valid_neighborhood_id((*m_own_clan)); }
    const std::optional<std::string>& get_own_neighborhood_id() const { return (*m_own_clan); }
    /// Nothing for a missing id.
    std::optional<bool> is_own_neighborhood_id(const std::optional<std::string>& id) const;
    bool is_own_neighborhood(const neighborhood_info* record) const;
    bool has_neighborhood() const { return is_valid_neighborhood_id(m_current_field_neighborhood_id); }
    const std::optional<std::string>& get_current_field_neighborhood_id() const
    {
        return *m_current_field_neighborhood_id;
    }
    const std::optional<std::string>& get_xml_owner_neighborhood_id() const { return m_xml_owner_neighborhood_id; }
    /// The cached record itself: a change to it changes the cache.
    shared_neighborhood get_neighborhood_info(const std::optional<std::string>& id, bool show_expired = false) const;
    /// A copy, stale or not; without one a record whose id is "".
    neighborhood_info get_own_neighborhood() const;
    /// A copy, stale or not; without one a record whose id is "" and `exp` 0.
    neighborhood_info get_current_neighborhood() const;
    std::optional<int> get_current_neighborhood_level() const;
    bool is_in_my_neighborhood(std::string_view user_id) const;
    static bool is_neighborhood_valid(const neighborhood_info* record) { return record && !record->id.empty(); }
    bool is_user_exists(std::string_view member_id) const;
    name_map<neighborhood_user> get_own_neighborhood_users() const;
    int get_neighborhood_users_count() const;
    bool has_neighborhood_free_space(const neighborhood_info* record) const;
    /// The player's relation to the clan, at his level now: the clan panel draws its buttons from it, and the join
    /// commands refuse what it holds back.
    neighborhood_relation relation_to(const neighborhood_info& clan) const;
    bool is_last_user_in_neighborhood() const;

    /// Nothing without an own clan or for one who is not in it.
    std::optional<int> get_user_role(std::string_view user_id) const;
    std::optional<int> get_my_role() const;
    /// Nothing where the role's map says nothing of the target.
    std::optional<bool> can_edit_user(std::optional<int> role) const;
    std::optional<bool> can_edit_user_by_id(std::string_view user_id) const;
    std::optional<bool> can_kick_user(std::optional<int> role) const;
    /// Whether the member actions tooltip offers to kick a member of the role: the player's role may kick, and kick
    /// that one. The kick command asks the same.
    bool is_kick_offered(int member_role) const;
    /// Whether the member actions tooltip offers the member of that role the new one: only the leader changes roles,
    /// those that his map lets him change, to the lead or a step, up for a member and down for a co-leader. The role
    /// command asks the same.
    bool is_role_change_offered(int member_role, int role) const;
    static bool can_manage_join_request(std::optional<int> role) { return role && *role != member; }
    const user_role_info* get_user_role_info(std::optional<int> role, vorn_gender gender) const;
    std::string get_user_role_name(std::optional<int> role, vorn_gender gender) const;
    bool clear_user_profile_neighborhoods(std::string_view user_id) const;
    bool set_user_profile_neighborhoods(std::string_view user_id, std::string_view neighborhood_id) const;

    // Queries and the upkeep of invitations.

    bool is_neighborhood_editable(const neighborhood_info* record) const;
    bool can_leave_neighborhood() const;
    bool can_ask_choose_material() const;
    bool need_force_material_request() const { return !can_ask_choose_material(); }
    bool need_show_neighborhood_button() const;
    rejected_command& get_last_rejected_command() { return m_last_rejected_command; }
    neighborhood::found_neighborhoods& get_found_neighborhoods() { return m_found_neighborhoods; }
    void reset_found_neighborhoods() { m_found_neighborhoods.reset(); }
    const std::set<std::string>& get_invited_friends() const { return m_invited_friends_list; }
    /// On an invitation's completion, as a change from outside: an invitation sent after the one completed and run
    /// again behind a refusal is checked without the mark, as it was when it went out.
    void add_invited_friend(std::string_view user_id);
    const neighborhood_parser::pair_list& get_viewed_exps() const { return m_lvl_ups_viewed.all(); }
    /// The clan's experience up to which its level-ups have been seen: the level-up command writes it.
    void set_viewed_exp(const std::string& neighborhood_id, double exp) { m_lvl_ups_viewed.set(neighborhood_id, exp); }
    void forget_viewed_exp(const std::string& neighborhood_id) { m_lvl_ups_viewed.erase(neighborhood_id); }
    void update_user_active(std::string_view user_id);
    void update_neighborhood_gifts(std::string_view user_id);
    /// A gift that a member has made to the player's own help request, as the chat heard it: its commit may run after
    /// the request has left the chat.
    void note_material_gift(object_type_id item_id, std::string_view giver);
    /// Takes one such gift; false when the chat heard none.
    bool take_material_gift(object_type_id item_id, std::string_view giver);
    void role_changed(int role, std::string_view user_id, std::string_view decision_user_id);
    void update_full_neighborhood_from_node(std::string_view neighborhood_id);
    void remove_neighborhood_requests(std::string_view neighborhood_id) const;
    void remove_outdated_neighborhood(std::string_view neighborhood_id);
    void validate_requests() const;

    // Server answers, search results and result messages.

    /// Rebuilt from the cached records of the ids, each once, most experienced first; nothing empties it.
    void update_found_neighborhoods(const std::vector<std::string>* ids);
    /// The found clans, normalised; a list that is not empty is remembered for these parameters. Nothing for an
    /// answer that is missing or not a search's.
    std::optional<std::vector<neighborhood_info>> parse_neighborhood_search_response(
        const vorn_net_param_scripting* answer, const search_params& params);
    /// Every turn of the game controller: keeps the clan chat connected.
    void process();
    void connect_to_chat_server();
    void parse_server_response(const state_node& state);
    /// Takes off the field the room items that the server did not create.
    void preprocess_parse_messages(const state_node& state);
    /// The server's messages about one building of the room. False when a refused or returned material concerned
    /// its current stage.
    bool process_object_messages(std::string_view messages, game_object& object) const;
    void reset_orders_pending_state() const;

    // Neighborhood info requests, visits and neighborhood friends.

    void send_request_neighborhood_info(std::string_view neighborhood_id,
        neighborhood_commands::http_handler on_complete = {}, neighborhood_commands::http_handler on_error = {}) const;
    /// The ids joined by ",".
    void send_request_neighborhoods_infos(std::string_view neighborhood_ids,
        neighborhood_commands::http_handler on_complete = {}, neighborhood_commands::http_handler on_error = {}) const;
    /// "success", "error_info" for a clan that is gone, or "error".
    std::string processing_result_request_neighborhood_info(
        const vorn_net_param_scripting* answer, std::string_view neighborhood_id);
    std::string processing_result_request_neighborhoods_infos(const vorn_net_param_scripting* answer);
    void visit_user_field(
        std::string_view user_id, callback on_complete = {}, callback on_error = {}, callback on_success = {}) const;
    void on_visit_user_complete() const;
    bool has_offline_gifts() const { return !m_offline_received_gifts.empty(); }
    const std::vector<offline_gift>& get_offline_gifts() const { return m_offline_received_gifts; }
    void reset_ofline_gifts() { m_offline_received_gifts = {}; }
    /// A member left the own clan. `update_time` is in server milliseconds; absent, it is now.
    void on_friend_removed(
        std::string_view user_id, std::string_view neighborhood_id, std::optional<millis> update_time = {}) const;

    // Member events and the clan windows.

    void user_joined(std::string_view user_id, int level);
    void remove_user(std::string_view user_id, std::string_view decision, std::optional<millis> server_time,
        bool need_update_dialogs);
    void update_neighborhood_params(const chat_message& message);
    /// The player is out of the own clan; a decider other than the player is named in the notice.
    void on_remove_self(std::optional<std::string_view> decision = {});
    /// Without an id: the own clan's members other than the player.
    int get_neighborhood_friends_count(std::optional<std::string_view> neighborhood_id = {}) const;
    std::vector<std::string> get_neighborhood_friends() const;
    void update_show_neighborhood_dlg_from_neighborhoods() const;
    void ui_neighborhood_search_neighborhood() const;
    void close_neighborhood_create_dlg() const;
    void close_ui_generated_quests_dlg() const;
    /// Shows the clan on the members tab, fetching it first unless a fresh record is cached. Callbacks without a
    /// success callback get one that shows the fetched record.
    void show_neighborhood(std::string_view neighborhood_id, dialog_callbacks* callbacks = nullptr,
        const std::optional<additional_view_param>& view = std::nullopt);
    void show_neighborhood_info(const neighborhood_info* record, const dialog_callbacks* callbacks = nullptr,
        const std::optional<additional_view_param>& view = std::nullopt) const;
    void show_neighborhood_dlg(const neighborhood_info* record, const dialog_callbacks* callbacks = nullptr,
        const std::optional<additional_view_param>& view = std::nullopt) const;
    /// The clan button.
    void show_ui_neighborhood();
    void request_neighborhood_info_complete_callback(
        const vorn_net_param_scripting* answer, std::string_view neighborhood_id, const dialog_callbacks& callbacks);
    void request_neighborhoods_infos_complete_callback(
        const vorn_net_param_scripting* answer, const dialog_callbacks& callbacks);
    bool is_request_neighborhood_info_pending() const { return m_request_neighborhood_info_pending; }

    // Invitations, return-friend requests, player descriptions, the headquarters and emblems.

    const received_request* get_invite_request(std::string_view neighborhood_id) const;
    void accept_invite_request(std::string_view neighborhood_id) const;
    /// Asks an inactive member to come back.
    void send_afk_request(std::string_view user_id, callback on_complete = {}, callback on_error = {}) const;
    void send_request(
        std::string_view request_name, std::string_view neighborhood_id, std::string_view friend_id) const;
    bool can_send_join_request(std::string_view neighborhood_id) const;
    bool can_send_return_friend_request(std::string_view neighborhood_id, std::string_view friend_id) const;
    /// Whether the own clan's member table offers a return request to the member: another player, whom it shows
    /// inactive. The request command asks the same.
    static bool is_return_request_offered(std::string_view member_id, std::optional<bool> active);
    bool can_send_invite_friend_request(std::string_view friend_id) const;
    /// Whether the invite window lists the friend: one in the game, no bot, in no clan.
    static bool is_listed_for_invitation(const friend_profile& profile);
    /// Whether the invite window offers the invitation on the friend's cell: listed, no member of the own clan, no
    /// invitation out, at the clans' level. The invitation command asks the same.
    bool is_invitation_offered(std::string_view friend_id) const;
    /// Whether the management tab of the chat lists a join request of the player, with its accept and reject buttons;
    /// one that waits for the open window to remove it, or whose accept or reject waits for the server's answer,
    /// counts no more. Its buttons and the commands that answer it ask this.
    bool has_listed_join_request(std::string_view user_id) const;
    /// The description at hand, else the default one; `on_update` runs whenever it is ready or updated.
    player_info get_player_info(
        std::string_view user_id, callback on_update = {}, bool need_profile_update = false) const;
    /// The description at hand, else the default one, asking no one: what a redraw shows.
    player_info find_player_info(std::string_view user_id) const;
    void get_players_array_info(const std::vector<std::string>& ids,
        std::function<void(const name_map<const player_info*>& infos)> on_update = {},
        bool need_profile_update = false) const;
    void update_neighborhood_buildsite_textures(game_object& headquarters) const;
    void update_neighborhood_buildsite_view() const;
    /// The emblem of the first clan of the list, fetched when it is not cached; of the field's clan for none.
    void create_emblem(const widget& parent, const std::vector<std::string>& neighborhood_ids, callback on_error = {});
    /// A cell of the friends list: its emblem, or the not-in-clan look for a clan that is gone.
    void create_emblem_and_change_cell(const widget& cell, const std::vector<std::string>& neighborhood_ids,
        std::optional<std::string> person_id = std::nullopt);
    void build_emblem_widget(const neighborhood_info* record, const widget& parent) const;
    void request_neighborhood_info(std::string_view neighborhood_id, callback on_success = {}, callback on_error = {});
    /// The ids joined by ",".
    void request_neighborhoods_infos(
        std::string_view neighborhood_ids, callback on_success = {}, callback on_error = {});

    // Membership actions. A refused precondition calls the error callback and sends nothing.

    void create_neighborhood(const neighborhood_info* record, callback on_complete = {}, callback on_error = {}) const;
    void change_neighborhood(const neighborhood_patch* record, callback on_complete = {}, callback on_error = {});
    /// From the search cache unless `skip_cache`, else from the server.
    void search_neighborhood(const search_params& params, callback on_complete = {}, callback on_error = {});
    void join_neighborhood(const neighborhood_info* record, callback on_complete = {}, callback on_error = {}) const;
    void send_neighborhood_join_request(
        const neighborhood_info* record, callback on_complete = {}, callback on_error = {}) const;
    void leave_neighborhood(callback on_complete = {}, callback on_error = {}) const;
    /// Acknowledges that the player was removed from the clan.
    void accept_kick(callback on_complete = {}, callback on_error = {}) const;
    void change_role(
        std::string_view member_id, std::optional<int> role, callback on_complete = {}, callback on_error = {}) const;
    void kick_user(std::string_view member_id, callback on_complete = {}, callback on_error = {}) const;
    /// The user ids joined by ",".
    void fetch_friends(
        std::optional<std::string_view> friend_ids, callback on_complete = {}, callback on_error = {}) const;
    void send_invite_request(std::string_view member_id, callback on_complete = {}, callback on_error = {}) const;
    void accept_join_request(std::string_view member_id, callback on_complete = {}, callback on_error = {}) const;
    void reject_join_request(std::string_view member_id, callback on_complete = {}, callback on_error = {}) const;
    void send_accept_join_request(std::string_view user_id, callback on_success = {}, callback on_error = {}) const;
    void send_reject_join_request(std::string_view user_id, callback on_success = {}, callback on_error = {}) const;
    void accept_invite(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {}) const;
    void reject_invite(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {}) const;

    // What the intake needs of the rest of the clan layer.

    /// Forgets the own clan; on the own field also the field's clan and the level-ups shown.
    void clean_own_neighborhood();
    void update_unique_emblems(const std::optional<unique_emblems>& emblems) const;
    std::optional<unique_emblems> get_own_neighborhood_unique_emblems() const;
    void focus_on_object_with_name(const std::optional<std::string>& name) const;
    void try_add_friend(const name_map<neighborhood_user>* members, bool force) const;
    void update_friends_gui() const;
    void fill_neighborhoods_friends_map();
    void remove_friends_neighborhood_info(std::string_view neighborhood_id) const;
    void on_update_neighborhood_info() const;
    void update_neighborhood_dlg(bool is_my_role_changed = false) const;
    /// The main clan window and the second one, those that are open.
    void for_each_neighborhood_dlg(const std::function<void(neighborhood_window&)>& act) const;
    void close_main_neighborhood_dlg() const;
    void close_show_neighborhood_dlg() const;
    void close_neighborhood_user_tooltip() const;

    // Room entry, material help and the order houses.

    /// Which slot of which order house is asked for.
    struct order_request {
        std::optional<object_id> house_id;
        std::optional<std::int64_t> slot_number;
        std::int64_t version = 0;
    };

    void enter_neighborhood_room(std::string_view neighborhood_id, std::optional<std::string> target = {});
    void enter_own_neighborhood_room_custom_cb(callback on_complete = {}, callback on_error = {});
    void ask_choose_material(object_type_id material, callback on_success = {}, callback on_error = {});
    /// At once off the cooldown, else through the waiting window.
    void try_ask_choose_material(object_type_id material, object_id object, callback on_chat_ask = {});
    void success_ask_choose_material_cb(object_type_id material);
    void send_local_help_request(object_type_id material);
    void skip_material_cooldown(callback on_success = {}, callback on_error = {});
    void send_commit_material_request(
        object_type_id material, std::string_view user_id, callback on_success = {}, callback on_error = {});
    callback append_update_room_callback(callback on_success = {}) const;
    void room_field_update_recieved(std::string_view time);
    void send_update_room(std::string_view time, callback on_success = {}, callback on_error = {}) const;
    void send_neighborhood_item_port_get_order(
        const order_request& request, callback on_complete = {}, callback on_error = {}) const;
    void send_neighborhood_item_get_order(const order_request& request, std::string_view item_ids,
        callback on_complete = {}, callback on_error = {}) const;
    /// What the rules of the take that the senders above would send answer of the slot now, asked without sending
    /// it; `item_ids` are those of the administration house's take, none for the port's.
    rule_verdict ask_order_take(const order_request& request, std::optional<std::string_view> item_ids) const;
    /// What keeps the take of an order slot from going out, asked alike by the take senders and the take commands:
    /// a holder (on the port house even one whose time is over), or no clan of the player's own.
    enum class order_take_refusal { none, taken, no_neighborhood };
    order_take_refusal refuse_order_take(const order_slot& slot, bool is_port) const;
    static std::string_view describe(order_take_refusal refusal);

    // The room, the command parameters, experience and level-ups, and the top panel.

    const std::optional<std::string>& get_neighborhood_id() const { return (*m_own_clan); }
    static int get_neighborhood_room_id() { return NEIGHBORHOOD_ROOM_ID; }
    std::string get_neighborhood_room_caption() const;
    /// What the engine adds to a command that goes out: the room's update time on a field-changing command, and in
    /// the room the clan of the field on screen.
    command_params add_command_additional_param(const vorn_command& command) const;
    bool need_send_update_field_param(const vorn_command& command) const;
    std::string get_neighborhood_id_from_neighborhood_location(const vorn_command& command) const;
    void on_exp_changed(std::optional<amount> new_exp, std::optional<std::string> contributor_id);
    /// What the chat or an answer merges into the own clan's record: `edit` changes a copy of it, and true stores the
    /// copy. It lands beneath the commands in flight (`command_processor::land_outside`), so that a refusal keeps it.
    void merge_into_own_neighborhood(std::string_view source, std::function<bool(neighborhood_info& own)> edit);
    /// What shows the clans follows their records: the clan windows, the chest window's members and the room's progress
    /// bar redraw.
    void show_clans_changed();
    /// Queues the level-up window once for a level that the player has not been shown.
    void check_level_up();
    /// The level that the own clan has newly reached, marked as shown; none where it has been shown already.
    std::optional<int> claim_level_up();
    void show_level_up(int level);
    void send_level_up(std::optional<amount> exp, callback on_complete = {}, callback on_error = {}) const;
    bool is_active_material_request() const;
    bool create_custom_progress_bar(const widget& parent);
    bool update_custom_progress_bar(const widget& parent);
    bool init_custom_avalble_resource(const widget& parent);
    bool destroy_not_friend_custom_resources(const widget& parent);
    void update_custom_resources();
    void update_progress_bar();
    void on_timer(millis tick) override;

    // The room's buildings.

    /// A clan material and the player's stored units of it.
    struct material_count {
        std::string name;
        amount quantity = 0;
    };

    /// Whether the command was scheduled; when not, neither callback runs.
    bool neighborhood_item_apply_material(object_id item_id, std::string_view klass, object_type_id material_id,
        amount quantity, callback on_complete = {}, callback on_error = {}) const;
    /// Whether one unit from storage was handed on.
    bool apply_barn_item(object_id item_id, object_type_id material_id, callback on_complete = {}) const;
    void neighborhood_item_apply_all_materials_with_barn(object_id item_id, std::string_view klass,
        std::string_view m_ids, std::string_view m_quantities, callback on_complete = {}, callback on_error = {}) const;
    void neighborhood_item_create(
        vector2 pos, std::string_view klass, callback on_complete = {}, callback on_error = {}) const;
    void neighborhood_request_item_skin_unlock_buildsite(
        object_id item_id, std::string_view klass, callback on_complete = {}, callback on_error = {}) const;
    void neighborhood_item_unlock_buildsite(
        const game_object& object, std::string_view klass, callback on_complete = {}, callback on_error = {}) const;
    /// "id:replaces" of a clan buildsite, "object" for anything else.
    std::string create_request_unlock_skin_key(game_object* object) const;
    void save_request_on_unlock_skin(game_object* object);
    void reset_request_on_unlock_skin(game_object* object);
    bool is_available_unlock_skin_request(game_object* object) const;
    std::vector<area_limit> get_area_limits() const;
    void update_area_limits(std::vector<area_limit> limits) const;
    bool check_area_limit_for_build_object(const game_object* object) const;
    bool check_area_limit_for_apply_material_in_object(const game_object* object) const;
    std::string culc_building_key(vector2 position) const;
    std::int64_t culc_seed(std::int64_t seed) const;
    std::int64_t culc_rund_number(std::int64_t seed) const;
    std::vector<material_count> get_neighborhood_materials_in_barn() const;
    amount get_quantity_neighborhood_materials_in_barn() const;
    std::string get_area_name_key(int area_num) const;
    const std::map<int, neighborhood_area>* get_neighborhood_areas_config() const;
    std::string get_center_nagivate_object() const;
    void show_build_resource_object(const game_object& object) const;
    void on_update_building() const;
    /// The engine's way to show a clan of a list: the first, when a fresh record of it is cached; nothing is fetched.
    void show_neighborhood(std::span<const std::string> neighborhood_ids) const;

    bool is_in_neighborhood_room() const;
    /// In the room of the player's own clan, where its buildings take the player's materials and grow by its plan.
    bool is_in_own_neighborhood_room() const;
    static bool is_neighborhood_room(int room_id) { return room_id == NEIGHBORHOOD_ROOM_ID; }
    millis get_next_material_request_left_msec() const;

    // The doors into the clan's chat.

    chat_message_list* get_common_messages() const;
    chat_message_list* get_notification_messages() const;
    chat_message_list* get_managment_messages() const;
    int get_common_messages_count() const;
    int get_notification_messages_count() const;
    int get_managment_messages_count() const;
    std::optional<object_type_id> get_material_id() const;
    std::optional<object_id> get_object_id() const;
    void clear_material_id() const;
    void clear_object_id() const;
    bool check_and_update_material_request_message(std::string_view user_id) const;
    void set_next_material_request_time(double time) const;
    const chat_message* get_last_received_message() const;
    bool can_send_message() const;
    bool is_smartfox_available() const;
    void remove_join_requests(std::string_view user_id) const;
    bool send_message(std::string_view text);
    bool send_notification_message(std::string_view text);
    void send_cancel_unlock_skin(const chat_message& request);
    void try_update_user_active(const chat_message& message);
    void on_app_suspend() const;
    void reset_unread_common_messages() const;
    void reset_unread_notification_messages() const;
    void reset_unread_managment_messages() const;
    void reset_messages() const;
    /// What the chat button shows: join requests only for those who may answer them.
    int get_all_unread_message_count() const;
    void reload_last_read_time_message() const;

    // Commands on their way out: in the clan's room they carry the own clan's id.

    void try_add_command_processing(vorn_command& command) override;
    void try_add_multi_command_processing(std::span<vorn_command> commands) override;

    void notify_callback(const notification& event) override;

private:
    // The intake.
    void parse_neighborhoods(const state_node& state);
    void save(state_node& country) const;
    /// A clan of the state's list as the game holds it: one that is not the player's own lists him nowhere, so that
    /// neither a state read back nor a record restored from the list brings him into a clan that he has left.
    json_value listed_clan(json_view raw) const;
    void fill_friend_neighborhoods_data(const std::optional<json_value>& friend_neighborhoods);
    void update_exps_viewed(const neighborhood_parser::pair_list& viewed);
    void update_neighborhoods_data(bool is_changed);
    void store_last_join() const;
    void update_own_neighborhood_friends_info() const;
    void init_headquarters_buildsite(bool force);
    void try_show_neighood_materials_sale_dlg();
    void remove_temprorary_friends();
    bool preprocess_neighborhood_info(json_view raw, bool full_update, bool need_rewrite);
    void fill_role_texts();
    bool self_can(bool role_ability::*ability) const;
    std::optional<bool> role_map_entry(
        std::optional<int> role, const name_map<bool>& (role_ability::*map)() const) const;
    void refresh_headquarters_emblem() const;
    bool check_order_slot(const order_request& request, bool is_port, callback& on_error) const;
    callback slot_error_callback(const order_request& request, callback on_error) const;
    neighborhood_commands::get_order_params order_params(
        const order_request& request, std::optional<std::string> item_ids) const;

    // The result messages.
    void parse_messages(const state_node& state);
    void on_accept_kick_message(const std::optional<json_value>& params);
    void on_leave_message(json_view params);
    void on_join_refused(json_view params);
    void show_commit_material_error(object_type_id item_id, amount count) const;
    void add_sent_join_request(std::string_view neighborhood_id, std::int64_t server_time) const;
    void parse_orders_response(const state_node& message) const;

    // The information answers and the clan windows.
    static json_value format_http_request_neighborhoods_users(json_view raw);
    void on_foreign_neighborhood_info_updated();
    void register_checkers(engine& host);
    void invoke_offline_gifts_checker(const vorn_scriptable_checker* checker, unsigned mask);
    void invoke_offline_exp_checker(const vorn_scriptable_checker* checker, unsigned mask);

    // The membership actions.
    callback append_leave_neighborhood_callback(callback on_complete) const;
    void append_leave_competitions_callbacks() const;

    neighborhood_cache m_cache;

    // The private state, as the engine's save and every clan feature read it.
    std::vector<offline_gift> m_offline_received_gifts;
    kept_record<std::multiset<std::pair<object_type_id, std::string>, std::less<>>> m_material_gifts_heard{
        "the help gifts heard"};
    bool m_initialized = false;
    bool m_materials_action_session_shown = false;
    bool m_neighborhoods_available_by_version = false;
    bool m_neighborhoods_available_by_version_2 = false;
    std::string m_access_token;
    bool m_wise = false;
    std::map<vorn_gender, std::map<int, user_role_info>> m_user_roles_info;
    std::map<int, std::string> m_neighborhood_types_info;
    std::optional<std::string> m_old_neighborhood_id;
    /// The player's clan: kept by the journal, so that a removal or a join that a take-back reaches comes back.
    kept_record<std::optional<std::string>> m_own_clan{"the player's clan", unless_brought_anew{}};
    /// The clan whose room the player stands in, as the field brought it: kept by the journal, so that a removal that
    /// a take-back reaches leaves the room the player stood in with it.
    kept_record<std::optional<std::string>> m_current_field_neighborhood_id{"the room's clan", unless_brought_anew{}};
    std::optional<std::string> m_xml_owner_neighborhood_id;
    /// One clan at a time, kept by the journal.
    kept_map<std::string, double> m_lvl_ups_viewed{"the clans' level-ups viewed", unless_brought_anew{}};
    /// The stage unlock requests sent: key to the server second of the request. Kept by the journal, a request at a
    /// time.
    kept_map<std::string, std::int64_t> m_requests_unlock_skin{"the stage unlock requests sent"};
    /// The clan and level of the last level-up window queued.
    struct local_level_up {
        std::string nd_id;
        int nd_lvl = 0;
        bool operator==(const local_level_up&) const = default;
    };
    /// The level-up last shown: kept with the gain that reached it, so that a refusal of the gain takes it back.
    kept_record<local_level_up> m_last_local_lvl_up_info{"the clan's last level-up shown"};
    std::optional<object_id> m_headquarters_buildsite;
    std::optional<std::string> m_previous_field_owner;
    std::vector<callback> m_friends_update_functions;
    name_map<std::vector<std::string>> m_neighborhoods_friends_map;
    neighborhood_parser::neighborhoods_data m_neighborhoods;
    /// Kept by the journal, so that a command sent before the mark came runs again without it.
    kept_record<std::set<std::string>> m_invited_friends_list{"the friends invited"};
    bool m_request_neighborhood_info_pending = false;
    rejected_command m_last_rejected_command;
    neighborhood::found_neighborhoods m_found_neighborhoods;
};

/// The wire names of the commands that change the room's field.
std::span<const std::string_view> update_field_commands();

/// "public", "by_request", "private", or "invalid_neighborhood_type".
std::string neighborhood_type_to_string(int type);

} // namespace city::neighborhood
