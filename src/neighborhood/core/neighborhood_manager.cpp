// The manager's start-up, the intake of the game state, the room switch and the reset.

#include "neighborhood/core/neighborhood_manager.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/game_controller.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/rooms_api.h"
#include "engine/model/sales.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/friends.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/statistics.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "neighborhood/services/player_info_service.h"
#include "neighborhood/services/quests_services.h"
#include "neighborhood/services/room_services.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

// Ties the clan manager to the engine and keeps its clan data in step with the game state.
// on_init_script registers the hooks and state handlers, and the first parsed state runs init.
// From there parse_neighborhoods reads the clan list, and update_neighborhoods_data finds the
// player's clan in it, fills the cache, reports a change of clan and moves the player to a fitting
// room. Saving goes back to the list, with the own clan taken from its cached record. The order of
// these steps matters, since later ones read the ids that earlier ones set.
constexpr std::string_view last_join_group = "neighborhood_last_join";
constexpr std::string_view last_join_key = "own_neighborhood_id";
constexpr std::string_view headquarters_tag = "neighborhood_headquarters_buildsite";
constexpr std::string_view materials_sale_type = "neighborhood_items";

constexpr std::string_view update_field_command_names[] = {
    "neighborhood_item_create",
    "generated_quest_complete",
    "generated_quest_goal_force_complete",
    "update_room",
    "neighborhood_item_apply_material",
    "neighborhood_item_port_get_order",
    "neighborhood_item_get_order",
    "neighborhood_item_unlock_buildsite",
    "neighborhood_item_apply_all_materials_with_barn",
};

void parse_order_slots(const state_node& state, bool is_response)
{
    // The service may be absent, and its share of the state is then skipped. is_response tells a
    // server's response from a full game state.
    if (order_slots_service* slots = order_slots())
        slots->parse_game_state(state, is_response);
}

void parse_generated_quests(const state_node& state, bool is_response)
{
    if (generated_quests_service* quests = generated_quests())
        quests->parse_game_state(state, is_response);
}

bool is_own_field()
{
    return game().is_own_field();
}

std::string id_text(json_view raw)
{
    return raw["id"].text();
}

} // namespace

std::span<const std::string_view> update_field_commands()
{
    // The span points at an array with static storage, so callers may keep it.
    return update_field_command_names;
}

void neighborhood_manager::on_init_script(engine& host)
{
    host.plug_in<neighborhood_command_processing>(this);
    host.cmd_processor().hooks.add_command_additional_param = [this](const vorn_command& command) {
        return add_command_additional_param(command);
    };
    // The HUD asks for the count through this function, so no copy of it has to be kept up to date
    // there.
    host.hud().chat_unread_count = [this] { return get_all_unread_message_count(); };
    // After the field: the room items that the server refused leave it, then the order slots read their share, then
    // the clans, and the clan quests last, since they need the own clan.
    host.game_state().add_handler({
        .name = "neighborhood_messages",
        .order = parse_order::clans,
        .parse_game_state = [](const state_node& state) { parse_order_slots(state, false); },
        .parse_server_response =
            [this](const state_node& response) {
                preprocess_parse_messages(response);
                parse_order_slots(response, true);
            },
    });
    // Shares its order value with the handler above, so the sequence described there leaves this
    // one to be registered second.
    host.game_state().add_handler({
        .name = std::string(name),
        .order = parse_order::clans,
        .parse_game_state =
            [this](const state_node& state) {
                // The version lock ends parse_game_state early but not this lambda, so the
                // generated quests still read their share.
                parse_game_state(state);
                parse_generated_quests(state, false);
            },
        .parse_server_response =
            [this](const state_node& response) {
                parse_server_response(response);
                parse_generated_quests(response, true);
            },
        .save = [this](state_node& country) { save(country); },
        .own_nodes = {"neighborhoods"},
    });
    host.game().get_field().process_object_messages = [this](std::string_view messages, game_object& object) {
        return process_object_messages(messages, object);
    };
    host.controller().add_listener(life(), [this] { process(); });
    register_checkers(host);
}

void neighborhood_manager::init()
{
    // The flag is set before the work starts. Both intakes of a game state call init, and calls
    // after the first return here.
    if (std::exchange(m_initialized, true))
        return;
    const neighborhood_versions& versions = get_neighborhood_versions();
    m_neighborhoods_available_by_version = versions.is_neighborhood_avaialable_by_version;
    m_neighborhoods_available_by_version_2 = versions.is_neighborhood_avaialable_by_version_2;
    fill_role_texts();
    if (chat_service* chat_manager = chat())
        chat_manager->init();
}

void neighborhood_manager::handle_event(event_name event, notification_value value) const
{
    // Heard on a later turn, where what its listeners change is a change of its own: posted as a change first runs,
    // not again as it runs again over a refusal.
    game().journal().on_commit([event, value = std::move(value)] {
        framework().notify_center().fire_event(event, call_async, value);
    });
}

// The game-state intake.

void neighborhood_manager::parse_game_state(const state_node& state)
{
    // The first state comes once every feature that plugs into the clans has registered.
    init();
    if (get_neighborhoods_locked_by_version())
        return;
    vrblog("neighborhood", "neighborhood_manager_private:parse_game_state");
    // The chat gets its connection data before the clans are parsed, as the parsing below already
    // calls on the chat.
    if (chat_service* chat_manager = chat())
        chat_manager->update_chat_connection_data();
    reset_orders_pending_state();
    parse_neighborhoods(state);

    // Has to follow parse_neighborhoods, which sets the field's clan id. On the player's own field
    // in the own clan the buildings and area limits are refreshed from this state; on another
    // player's field the branch below refreshes the appearance instead.
    if (is_own_neighborhood_id(m_current_field_neighborhood_id).value_or(false) && is_own_field()) {
        if (room_building_service* buildings = room_buildings()) {
            buildings->on_update_building();
            buildings->parse_area_limits_data(state);
        }
    }
    if (!is_own_field())
        if (room_building_service* buildings = room_buildings())
            buildings->culc_appearance_info();
}

void neighborhood_manager::parse_owner_friend_neighborhood_state(const state_node& state)
{
    // This may be the first state to arrive, so init runs here too, ahead of the version lock
    // since it is what reads the version flags.
    init();
    if (get_neighborhoods_locked_by_version())
        return;
    // Takes in the friend's clan alone. The list of the player's own clans, the chat and the room
    // stay as they are.
    fill_friend_neighborhoods_data(neighborhood_parser::parse_owner_friend_neighborhoods_data(state, true));
}

void neighborhood_manager::parse_neighborhoods(const state_node& state)
{
    // A different owner means that the field has changed, so what was known of the old field's
    // clan is dropped. The first state has no previous owner and drops nothing.
    const city_game& city = game();
    if (m_previous_field_owner && *m_previous_field_owner != city.owner_id)
        reset_current_field_data();

    // Must be set before the friend's clans are filled in, because an empty list there falls back
    // on this id.
    m_xml_owner_neighborhood_id = get_field_neighborhood_id_from_state(&state);
    if (!is_own_field())
        fill_friend_neighborhoods_data(neighborhood_parser::parse_friend_neighborhoods_data(state, true));

    bool is_changed = false;
    // A state without clan data keeps the former list, and is_changed stays false so that
    // update_neighborhoods_data stops early.
    if (auto parsed = neighborhood_parser::parse_neighborhoods_data(state)) {
        m_neighborhoods = std::move(*parsed);
        is_changed = true;
    }
    update_exps_viewed(neighborhood_parser::parse_neighborhoods_exp_data(state));
    update_neighborhoods_data(is_changed);
    if (chat_service* chat_manager = chat())
        chat_manager->rebuild_input_messages();
    // Recorded at the end, since the comparison at the top needs the owner of the state before.
    m_previous_field_owner = city.owner_id;
}

void neighborhood_manager::fill_friend_neighborhoods_data(const std::optional<json_value>& friend_neighborhoods)
{
    // Three cases: no data leaves the field's clan as it was, an empty list takes the clan id
    // named in the state, and a filled list takes its first record.
    if (!friend_neighborhoods)
        return;
    const std::vector<json_view> records = friend_neighborhoods->view().elements();
    if (records.empty()) {
        m_current_field_neighborhood_id.set(m_xml_owner_neighborhood_id);
        return;
    }
    preprocess_neighborhood_info(records.front(), false, false);
    m_current_field_neighborhood_id.set(id_text(records.front()));
}

void neighborhood_manager::update_exps_viewed(const neighborhood_parser::pair_list& viewed)
{
    if (viewed.empty())
        return;
    // Keeps the highest experience seen for a clan. With 120 kept, an incoming 100 changes nothing
    // and 150 replaces it, so an older state can't bring back a level-up already viewed.
    for (const auto& [id, exp] : viewed)
        if (const double* kept = m_lvl_ups_viewed.find(id); !kept || exp > *kept)
            m_lvl_ups_viewed.set(id, exp);
}

bool neighborhood_manager::preprocess_neighborhood_info(json_view raw, bool full_update, bool need_rewrite)
{
    if (!raw) {
        errlog("[neighborhood_manager_private:preprocess_neighborhood_info] Error! neighborhood_info is nil");
        return false;
    }
    neighborhood_info record;
    neighborhood_parser::process_neighborhood_info(record, raw);
    // A rewrite replaces the cached record and counts as done. Otherwise the cache decides, and an
    // update that it refuses comes back as false.
    if (need_rewrite) {
        m_cache.set_cached_neighborhood_info(record);
        return true;
    }
    return m_cache.try_update_cached_neighborhood_info(record, full_update).value_or(false);
}

void neighborhood_manager::update_neighborhoods_data(bool is_changed)
{
    // Taken before the loop below sets new ids, so it still names the former clan: the field's
    // clan on the player's own field, the own clan elsewhere. It is refreshed even when the list
    // is unchanged.
    m_old_neighborhood_id = is_own_field() ? *m_current_field_neighborhood_id : (*m_own_clan);
    if (!is_changed)
        return;

    const std::string& user_id = game().user_id;
    bool is_found = false;
    for (const json_view raw : m_neighborhoods.neighborhoods.view().elements()) {
        // A record without members is neither cached nor considered as the own clan.
        const json_view users = raw["users"];
        if (!users)
            continue;
        const std::string id = id_text(raw);
        // Membership decides which clan is the player's own: the player's id must be a key among
        // the users. If two records list the player, the later one wins.
        if (users[user_id]) {
            // Read before the record goes into the cache, or the comparison below would set the
            // new emblems against themselves.
            const std::optional<unique_emblems> before = get_own_neighborhood_unique_emblems();
            preprocess_neighborhood_info(raw, true, false);
            if (is_own_field())
                m_current_field_neighborhood_id.set(id);
            m_own_clan.set(id);
            // A record without an id was refused by the cache: there is nothing to compare.
            const shared_neighborhood cached = raw["unique_emblems"] ? get_neighborhood_info(id, true) : nullptr;
            if (cached && cached->unique_emblems != before)
                update_unique_emblems(cached->unique_emblems);
            is_found = true;
            continue;
        }
        // The own clan's record no longer lists the player, so the player has left it. Its
        // temporary friends go while m_own_clan still names the clan.
        if ((*m_own_clan) && *(*m_own_clan) == id)
            remove_temprorary_friends();
        preprocess_neighborhood_info(raw, false, false);
    }
    // No record lists the player. The own clan is cleared after the temporary friends, not before
    // them.
    if (!is_found) {
        remove_temprorary_friends();
        clean_own_neighborhood();
    }

    // An empty token keeps the one already held.
    if (!m_neighborhoods.access_token.empty())
        m_access_token = m_neighborhoods.access_token;
    // Once true it stays true here, even if a later state comes without it.
    m_wise = m_wise || m_neighborhoods.wise;
    if (chat_service* chat_manager = chat())
        chat_manager->try_update_next_material_request_time(m_neighborhoods.next_material_request_time);

    // Compares the clan from before the loop with the one found. From "7" to "9" the chat and
    // quests are reset and the change is reported; from no clan to "9" it is reported without a
    // reset, as there was no former clan to clear.
    if (m_old_neighborhood_id != (*m_own_clan)) {
        if (m_old_neighborhood_id) {
            if (chat_service* chat_manager = chat())
                chat_manager->reset_chat();
            if (generated_quests_service* quests = generated_quests())
                quests->reset();
        }
        handle_event(events::on_neighborhood_changed);
        store_last_join();
    }

    // After leaving a clan the old id is passed on, so that a player still standing in that clan's
    // room can be moved out of it.
    update_neighborhood_room(has_own_neighborhood() ? (*m_own_clan) : m_old_neighborhood_id);
    // Put on a list of functions to run with the friends' update, not called here.
    m_friends_update_functions.push_back([this] { update_own_neighborhood_friends_info(); });
    const name_map<neighborhood_user> members = get_own_neighborhood_users();
    try_add_friend(&members, true);
}

void neighborhood_manager::store_last_join() const
{
    preference_store& preferences = framework().preferences();
    // Leaving a clan clears the stored id, so joining the same clan again later counts as a new
    // join.
    if (!has_own_neighborhood()) {
        preferences.set_string(last_join_group, last_join_key, "");
        return;
    }
    const std::string& own_id = *(*m_own_clan);
    // Preferences outlast a session. A start in the same clan finds its id here and sends no
    // second statistics event.
    if (preferences.get_string(last_join_group, last_join_key, "") == own_id)
        return;
    framework().statistics().send_custom_event(
        framework().networks().get_user_id(), "neighborhood_changed", {{"data", own_id}});
    preferences.set_string(last_join_group, last_join_key, own_id);
}

void neighborhood_manager::update_own_neighborhood_friends_info() const
{
    std::vector<std::string> ids;
    // The player's own id is left out, so a clan with no other members sends no request.
    for (const auto& [id, member] : get_own_neighborhood_users())
        if (id != game().user_id)
            ids.push_back(id);
    if (ids.empty())
        return;
    if (player_info_service* players = player_infos())
        players->get_players_array_info(ids, {}, false, false, true);
}

// The room switch.

void neighborhood_manager::update_neighborhood_room(const std::optional<std::string>& neighborhood_id)
{
    // Outside the clan room there is nothing to switch, whichever clan is passed in.
    if (!is_in_neighborhood_room() || !is_valid_neighborhood_id(neighborhood_id))
        return;
    const std::string id = *neighborhood_id;
    vrblog("neighborhood", "[update_neighborhood_room] neighborhood_id = {}", id);

    // Read before the switch and kept by value, so that the arrival code focuses on the object
    // chosen here.
    const std::string center = get_center_nagivate_object();
    // Shared by the three routes below. The dialogs close before the new room is shown and
    // focused, and the owner check comes last because it may start another switch.
    const auto on_arrival = [this, center] {
        close_main_neighborhood_dlg();
        close_show_neighborhood_dlg();
        on_update_neighborhood_info();
        focus_on_object_with_name(center);
        try_show_neighood_materials_sale_dlg();
        validate_neighborhood_owner_room();
    };
    const auto on_failure = guard([] { framework().rooms_api().show_need_connect_message(false); });
    rooms_api_service& rooms = framework().rooms_api();
    // Copied now, because the member may change while the room is being left.
    const std::optional<std::string> field_id = m_current_field_neighborhood_id;
    const clan_rooms clans{field_id.value_or(""), id};

    // For the own clan a move is needed just when the player stands on another member's field of
    // that clan; the player then goes over to the own field. Otherwise the room already fits.
    if (is_own_neighborhood_id(id).value_or(false)) {
        if (!is_own_field() && field_id == (*m_own_clan)) {
            vrblog("neighborhood", "enter neighborhood field as owner");
            rooms.leave_friend_field(NEIGHBORHOOD_ROOM_ID, id, guard(on_arrival), on_failure);
        }
        return;
    }
    // The player is already on someone else's field, so another clan's room needs no move.
    if (!is_own_field())
        return;

    // Another clan's room is entered by visiting one of its members, so a member's id is needed.
    // Without a cached member the player goes to the main city room instead.
    const std::optional<std::string> member_id = get_neighborhood_user_id(id);
    if (!member_id) {
        vrblog("neighborhood", "back to main location because owner not found");
        rooms.enter_room(vorn_city_tarvelund_room_id, guard(on_arrival), on_failure, {field_id.value_or(""), ""});
        return;
    }
    vrblog("neighborhood", "leave neighborhood field as owner");
    // Open modal windows belong to the field that is about to be left, so they close before the
    // visit starts.
    framework().windows().close_all_modals();
    rooms.visit_to_friend_and_activate_object(*member_id, 0, NEIGHBORHOOD_ROOM_ID, vorn_city_tarvelund_room_id,
        guard([on_arrival] {
            // The competitions hear of the leave after the arrival steps, not when the visit is
            // requested.
            on_arrival();
            if (clans_competitions_service* competitions = get_clans_competitions_manager())
                competitions->call_leave_neighborhood_callbacks();
        }),
        on_failure, clans);
}

void neighborhood_manager::validate_neighborhood_owner_room()
{
    // Catches a player without a clan who stands on the own field in the clan room while the state
    // names a clan. The switch runs this check again on arrival, but by then the player is on a
    // friend's field or out of the clan room, so the two methods don't call each other endlessly.
    if (is_own_field() && is_in_neighborhood_room() && !has_own_neighborhood() && m_xml_owner_neighborhood_id)
        update_neighborhood_room(m_xml_owner_neighborhood_id);
}

void neighborhood_manager::try_show_neighood_materials_sale_dlg()
{
    if (m_materials_action_session_shown)
        return;
    const shop_sale* sale = get_active_neighborhood_materials_sale();
    // A sale must have started and have time left. The session flag is set after the dialog is
    // shown, so a sale that isn't ready now can still be shown on a later arrival.
    if (!sale || sale->get_remaning_time() <= 0 || !sale->is_started())
        return;
    neighborhood_utils::show_neighborhood_sales_materials_dlg();
    m_materials_action_session_shown = true;
}

const shop_sale* neighborhood_manager::get_active_neighborhood_materials_sale() const
{
    // The first active sale of this type is used, and null means there is none.
    for (const shop_sale* sale : framework().sales().get_active_sales())
        if (sale->get_sale_info().sale_type == materials_sale_type)
            return sale;
    return nullptr;
}

std::optional<std::string> neighborhood_manager::get_neighborhood_user_id(std::string_view neighborhood_id) const
{
    // Any member will do for a visit, so the first key is taken. It is returned as a copy, because
    // the shared record may go once this method ends.
    const shared_neighborhood record = m_cache.try_get_cached_neighborhood_info(neighborhood_id, true);
    if (!record || record->users.empty())
        return std::nullopt;
    return record->users.begin()->first;
}

std::optional<double> neighborhood_manager::get_joined(std::string_view neighborhood_id) const
{
    // A clan without a join time gives no value, which callers can tell apart from a time of 0.
    const double* joined = find_in(m_neighborhoods.joined, neighborhood_id);
    return joined ? std::optional(*joined) : std::nullopt;
}

std::optional<double> neighborhood_manager::get_joined_own_neighborhood() const
{
    return (*m_own_clan) ? get_joined(*(*m_own_clan)) : std::nullopt;
}

void neighborhood_manager::on_friend_added(std::string_view id, std::string_view clan, int level) const
{
    // The friend is added before the event is fired, so listeners that read the friends will find
    // the new one.
    framework().friends().add_friend_to_neighborhood(id, clan, level, true);
    framework().notify_center().fire_event(city::events::stable_friends_changed, call_async, 0);
}

void neighborhood_manager::init_headquarters_buildsite(bool /*force*/)
{
    // The first object with the tag is taken. If there is none, or it is of another kind, the id
    // found earlier stays.
    const auto found = field().get_objects_by_quest_tag(headquarters_tag);
    if (found.empty())
        return;
    game_object& headquarters = *found.front();
    if (!headquarters.is_object_type(neighborhood_scriptable_buildsite_kind))
        return;
    // Kept as an id and not as a pointer, since the field can lose the object. Later uses look it
    // up again.
    m_headquarters_buildsite = headquarters.id();
    refresh_headquarters_emblem();
}

void neighborhood_manager::refresh_headquarters_emblem() const
{
    if (!m_headquarters_buildsite)
        return;
    // Drawn once as a change runs, and as one runs again over a refusal, once the game has settled.
    game().journal().redraw("the headquarters' emblem", [id = *m_headquarters_buildsite] {
        // The field may have lost the building since it was found.
        game_object* headquarters = find_object(id);
        // Two kinds of scripting object can draw the emblem, and the general emblem interface is
        // tried first. A building that has gone gives null in both branches and nothing is drawn.
        if (auto* emblem =
                headquarters ? dynamic_cast<headquarters_emblem*>(&headquarters->scripting_object()) : nullptr)
            emblem->update_emblem();
        else if (auto* buildsite = headquarters
                ? dynamic_cast<city_neighborhood_scriptable_buildsite*>(&headquarters->scripting_object())
                : nullptr)
            buildsite->update_emblem();
    });
}

// The reset.

void neighborhood_manager::reset_data(bool need_reset_cache)
{
    vrblog("neighborhood", "neighborhood_manager:reset_data");
    // The own clan goes first, so the resets that follow already see a player without one.
    m_own_clan.set(std::nullopt);
    if (is_own_field())
        reset_current_field_data();
    m_lvl_ups_viewed.clear();
    m_requests_unlock_skin.clear();
    m_last_local_lvl_up_info.set({});
    m_materials_action_session_shown = false;
    m_request_neighborhood_info_pending = false;
    // The caller chooses whether cached clan records survive the reset; the ids and flags above
    // are cleared either way.
    if (need_reset_cache)
        m_cache.reset();
    if (chat_service* chat_manager = chat())
        chat_manager->reset_chat();
    if (generated_quests_service* quests = generated_quests())
        quests->reset();
    // Comes after the chat's reset, or the label would show the count from before it.
    framework().hud().update_chat_counter_label();
}

// The values handed back to the engine.

void neighborhood_manager::save(state_node& country) const
{
    // The chat's access token comes with every state; a saved game does not keep it.
    state_node& node = country.child("neighborhoods");
    node.set_text(get_neighborhoods_json());
    node.set_attribute("wise", get_wise());
    node.set_attribute("next_material_request_time", get_next_material_request_time());
    // Read only here, but a state read back must still say when the player joined each clan.
    if (!m_neighborhoods.joined.empty())
        node.set_attribute("joined", neighborhood_parser::write_pair_list(m_neighborhoods.joined));
    // Written on the country node itself, not on the "neighborhoods" child that holds the rest.
    country.set_attribute("neighborhood_exps", get_viewed_exps_json());
}

std::string neighborhood_manager::get_neighborhoods_json() const
{
    // Saving reads the records and writes nothing into them. The own clan has one source, its record in the cache,
    // which a refusal still reaches; every other clan goes out as it is listed.
    const json_value& list = m_neighborhoods.neighborhoods;
    // An empty list is written as "{}", while a filled one is written as an array.
    if (list.view().elements().empty())
        return "{}";
    // Left empty without an own clan. The loop tests it before it dereferences the own clan's id,
    // so that read is reached just when there is a clan.
    const std::optional<neighborhood_info> own =
        has_own_neighborhood() ? std::optional(get_own_neighborhood()) : std::nullopt;
    json_value written = json_value::array();
    // The order of the list is kept. With clans "7" and "9" and "9" the own one, "7" goes out as
    // listed and "9" from its cached record. An own clan missing from the list is not added.
    for (const json_view raw : list.view().elements())
        written.push(own && id_text(raw) == *(*m_own_clan) ? neighborhood_parser::to_json(*own) : listed_clan(raw));
    return written.dump();
}

json_value neighborhood_manager::listed_clan(json_view raw) const
{
    // Edits a copy, so the parsed list stays as it was.
    json_value record(raw);
    const std::string& user_id = game().user_id;
    // A clan that the player has left may still list the player. The entry is taken out of the
    // saved copy, because update_neighborhoods_data picks the own clan by membership and would put
    // the player back into it on the next load.
    if (raw["users"][user_id] && !is_own_neighborhood_id(id_text(raw)).value_or(false)) {
        json_value users(raw["users"]);
        users.erase(user_id);
        record.set("users", std::move(users));
    }
    return record;
}

std::string neighborhood_manager::get_viewed_exps_json() const
{
    // Writes the highest experience viewed for the clans, as gathered by update_exps_viewed.
    return neighborhood_parser::write_pair_list(m_lvl_ups_viewed.all());
}

double neighborhood_manager::get_next_material_request_time() const
{
    // The chat keeps this time, handed to it in update_neighborhoods_data. Without a chat the
    // saved value is 0.
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_next_material_request_time() : 0;
}

std::optional<std::string> neighborhood_manager::get_field_neighborhood_id_from_state(const state_node* state)
{
    // A missing state, country node or attribute gives no id, and so does an empty attribute, so
    // callers need to test for just one kind of absence.
    const state_node* country = state ? state->get_country_node() : nullptr;
    const std::string* id = country ? country->find_attribute("neighborhood_id") : nullptr;
    return id && !id->empty() ? std::optional(*id) : std::nullopt;
}

} // namespace city::neighborhood
