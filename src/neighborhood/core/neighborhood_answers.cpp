// What the server's answers do to the clans: the search results, the result messages of clan commands, the messages
// about one room building, and keeping the chat connected.

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/game_controller.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/http.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "neighborhood/services/emblem_service.h"
#include "neighborhood/services/quests_services.h"
#include "neighborhood/services/room_services.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

// Turns what the server says into changes of the clan cache, the player's own clan, the storage
// and the room's field, and tells the player about refusals. parse_server_response drives the main
// path: clan records first, then the messages, then the room buildings, so each step sees what the
// one before it left. parse_messages looks for its known codes one by one, so a single answer can
// set off several handlers. The join, leave and kick handlers change the cache or the own clan
// before they refresh the dialogs that show them. Services are fetched where they are needed and
// skipped when absent.
constexpr std::int64_t join_request_life = 86400; ///< Seconds.
constexpr std::string_view join_request_name = "neighborhood_join_request";
constexpr std::string_view order_quest_type = "generated_quest_order";

/// The send-material error's red.
constexpr rgba error_red = rgba::from_bytes(232, 25, 5);
constexpr rgba white = rgba::from_shares(1, 1, 1);

/// The first child of the messages node with that code.
const state_node* first_message(const state_node& messages, std::string_view code)
{
    // Later messages with the same code are passed over, so a code that may come several times in
    // one answer needs its own loop, as in preprocess_parse_messages. The pointer returned leads
    // into the messages node and lives no longer than it.
    for (const state_node& child : messages.get_childs_vector())
        if (child.get_attribute("code") == code)
            return &child;
    return nullptr;
}

/// The message's params; nothing when it has none that read as a JSON object.
std::optional<json_value> params_of(const state_node* message)
{
    // Null is accepted so that the result of first_message can be passed straight in. The caller
    // then can't tell a missing message from one with unreadable params; where that matters, it
    // keeps the message pointer as well.
    if (!message)
        return std::nullopt;
    const std::string* text = message->find_attribute("params");
    if (!text || text->empty())
        return std::nullopt;
    std::optional<json_value> params = json_value::parse(*text);
    // Text such as [1, 2] parses but is refused here, so callers can look up keys without checking
    // the kind of value first.
    if (!params || !params->view().is_object())
        return std::nullopt;
    return params;
}

std::optional<std::string> text_of(json_view value)
{
    return value ? value.as_text() : std::nullopt;
}

/// The material goes back to the storage; nothing for a type that is not known or a quantity that is missing.
void return_material(json_view material_id, json_view quantity)
{
    const std::optional<std::int64_t> type_id = material_id.as_integer();
    // The storage is addressed by type name while the message brings a number, so the type has to
    // be found before anything can be added.
    const object_info* info = type_id ? find_info(static_cast<object_type_id>(*type_id)) : nullptr;
    const std::optional<std::int64_t> count = quantity.as_integer();
    if (info && count)
        game().add_to_barn(info->type_name, *count);
}

} // namespace

// The search.

std::optional<std::vector<neighborhood_info>> neighborhood_manager::parse_neighborhood_search_response(
    const vorn_net_param_scripting* answer, const search_params& params)
{
    // An empty optional means that the answer could not be read; an empty list means that the
    // search ran and found nothing.
    if (!answer || answer->data.empty()) {
        errlog("[neighborhood_manager_private:parse_neighborhood_search_response] the answer has no data");
        return std::nullopt;
    }
    const std::optional<json_value> parsed = json_value::parse(answer->data);
    if (!parsed || !parsed->view()["data"])
        return std::nullopt;
    std::vector<neighborhood_info> found;
    for (const json_view raw : parsed->view()["data"].elements()) {
        neighborhood_info record;
        neighborhood_parser::process_neighborhood_info(record, raw);
        found.push_back(std::move(record));
    }
    // The cache keeps only the ids, under a key made from the search params, so the full records
    // still go back to the caller. An empty result is not stored, and an earlier entry under the
    // same key then stays as it was.
    if (!found.empty())
        m_cache.set_cached_neighborhood_search(&found, params);
    return found;
}

void neighborhood_manager::update_found_neighborhoods(const std::vector<std::string>* ids)
{
    // The old result goes even when ids is null: a null list clears the search and still fires the
    // event below.
    m_found_neighborhoods.reset();
    if (ids) {
        // The views point into the ids of records that m_found_neighborhoods.data holds from the
        // same pass on, so they stay valid for the whole loop.
        std::set<std::string_view> listed;
        for (const std::string& id : *ids) {
            const shared_neighborhood record = get_neighborhood_info(id, true);
            if (!record || !listed.insert(record->id).second)
                continue;
            m_found_neighborhoods.data.push_back(record);
            m_found_neighborhoods.ids.push_back(record->id);
        }
        // The total counts the list as given, with duplicates and clans for which no record was
        // got. For the ids a, a, b with no record of b, data holds one clan and total is 3.
        m_found_neighborhoods.total = static_cast<int>(ids->size());
        // Only data is sorted. The ids keep the order of the given list, so the same index in both
        // may stand for different clans.
        std::ranges::sort(m_found_neighborhoods.data, [](const shared_neighborhood& a, const shared_neighborhood& b) {
            return neighborhood_utils::sort_neighborhood_search(*a, *b);
        });
    }
    handle_event(events::on_neighborhood_search_result_changed);
}

// The periodic duty.

void neighborhood_manager::process()
{
    // While the progress window is up, neither the connection nor the idle message is attended to;
    // the next call after it closes takes them up again.
    if (framework().dialogs().is_progress_window_visible())
        return;
    connect_to_chat_server();
    // The connection is asked for first, so that the idle message goes to a chat that has already
    // been told to connect.
    if (has_own_neighborhood())
        if (chat_service* chat_manager = chat())
            chat_manager->send_idle_message();
}

void neighborhood_manager::connect_to_chat_server()
{
    if (get_neighborhoods_locked_by_version() || !has_own_neighborhood())
        return;
    if (chat_service* chat_manager = chat())
        chat_manager->connect_to_chat_server(*this);
}

// The server's answers to commands.

void neighborhood_manager::parse_server_response(const state_node& state)
{
    // With the clans locked by version the whole answer is dropped, the clan records as well as
    // the messages.
    if (get_neighborhoods_locked_by_version())
        return;
    parse_neighborhoods(state);
    parse_messages(state);
    const city_game& city = game();
    // Read only after parse_messages, because a leave answer may just have cleared both the own
    // clan and the field's clan id through clean_own_neighborhood. An ownership that can't be told
    // counts as not own.
    if (is_own_neighborhood_id(m_current_field_neighborhood_id).value_or(false) && city.is_own_field()) {
        if (room_building_service* buildings = room_buildings()) {
            buildings->on_update_building();
            buildings->parse_area_limits_data(state);
        }
    }
    // Excludes the branch above, which needs the own field. On the own field without the own
    // clan's room neither of the two runs.
    if (!city.is_own_field())
        if (room_building_service* buildings = room_buildings())
            buildings->culc_appearance_info();
}

void neighborhood_manager::preprocess_parse_messages(const state_node& state)
{
    // The cells are those of the own clan's room: an answer that comes once the player has gone elsewhere takes
    // nothing from the field that he stands on.
    const state_node* messages = state.find_in_country("messages");
    if (!messages || !is_in_own_neighborhood_room())
        return;
    bool is_removed = false;
    for (const state_node& message : messages->get_childs_vector()) {
        // All messages are walked here, not just the first with the code, since one answer may
        // refuse several items, each with its own cell.
        if (message.get_attribute("code") != "nd_room_item_not_created")
            continue;
        const std::string x = message.get_attribute("x_coord");
        const std::string y = message.get_attribute("y_coord");
        const std::optional<std::int64_t> cell_x = to_integer(x);
        const std::optional<std::int64_t> cell_y = to_integer(y);
        if (!cell_x || !cell_y)
            continue;
        for (game_object* object : field().get_objects()) {
            // Positions are fractional, so the match is exact: an object at 3.5 is not on cell 3
            // and stays.
            if (object->position.x != static_cast<double>(*cell_x) ||
                object->position.y != static_cast<double>(*cell_y))
                continue;
            field().remove_object(object->id());
            // The cell's lock goes together with the object that was refused.
            if (room_building_service* buildings = room_buildings())
                buildings->remove_lock_pos(static_cast<int>(*cell_x), static_cast<int>(*cell_y));
            is_removed = true;
            // One message takes away at most one object, and the walk over the objects ends as
            // soon as a removal has changed the field.
            break;
        }
    }
    // Done once after the loop, however many items were removed, and not at all when no cell
    // matched.
    if (is_removed)
        field().clear_extra_roads();
}

void neighborhood_manager::parse_messages(const state_node& state)
{
    // Cleared before the early return, so that a rejection kept here belongs to the latest answer
    // even when that one has no messages.
    m_last_rejected_command = {};
    const state_node* messages = state.find_in_country("messages");
    if (!messages)
        return;
    using namespace neighborhood_utils;

    if (const state_node* message = first_message(*messages, "nd_room_cant_apply_material")) {
        const std::optional<json_value> params = params_of(message);
        // The box is shown even when the params can't be read; the item id is then 0.
        show_cant_apply_material_msg(static_cast<object_type_id>(params ? (*params)["item_id"].integer() : 0));
    }
    if (first_message(*messages, "nd_room_return_materials_on_apply_all"))
        show_cant_apply_pack_materials_msg();
    // A refusal for lack of access gets the same box, but only if the refused command was the
    // applying of a material and the item is named.
    if (const std::optional<json_value> params = params_of(first_message(*messages, "nd_room_no_access")))
        if (const json_view item = (*params)["item_id"])
            if ((*params)["command"].text() == "neighborhood_item_apply_material")
                show_cant_apply_material_msg(static_cast<object_type_id>(item.integer()));
    // The presence of the message is enough to act on; its params only serve to name the player.
    if (const state_node* message = first_message(*messages, "neighborhood_accept_kick"))
        on_accept_kick_message(params_of(message));
    if (const std::optional<json_value> params = params_of(first_message(*messages, "neighborhood_create")))
        if ((*params)["error"].text() == "user_already_joined") {
            show_neighborhood_already_in_clan_msgbox();
            close_neighborhood_create_dlg();
        }
    if (const std::optional<json_value> params = params_of(first_message(*messages, "neighborhood_leave")))
        on_leave_message(params->view());
    if (const std::optional<json_value> params =
            params_of(first_message(*messages, "neighborhood_send_join_request"))) {
        // Only the success is handled here. A refusal under the same code is left to the loop
        // below, where in turn a success matches none of the branches of on_join_refused.
        if (!(*params)["error"] && (*params)["neighborhood_id"]) {
            add_sent_join_request((*params)["neighborhood_id"].text(), game().get_server_time_sec());
            join_neighborhood_request_sent();
            update_show_neighborhood_dlg_from_neighborhoods();
        }
    }
    for (const std::string_view code :
        {"neighborhood_join", "neighborhood_send_join_request", "neighborhood_accept_invite_request"})
        if (const std::optional<json_value> params = params_of(first_message(*messages, code)))
            on_join_refused(params->view());
    // The gifts come as the node's text, not in params. An empty text leaves the earlier list
    // alone; a text that does not parse leaves the list empty. A readable one replaces the list
    // rather than adding to it.
    if (const state_node* message = first_message(*messages, "neighborhood_materials_response"))
        if (!message->text().empty()) {
            m_offline_received_gifts.clear();
            if (const std::optional<json_value> gifts = json_value::parse(message->text()))
                for (const json_view gift : gifts->view().elements())
                    m_offline_received_gifts.push_back({gift["sender_user_id"].text(),
                        static_cast<object_type_id>(gift["item_id"].integer()), gift["count"].integer()});
        }
    if (const state_node* message = first_message(*messages, "neighborhood_accept_join_request")) {
        vrblog("neighborhood", "neighborhood_accept_join_request rejected by server");
        if (const std::optional<json_value> params = params_of(message)) {
            const json_view id = (*params)["neighborhood_id"];
            const json_view member = (*params)["member_id"];
            const json_view error = (*params)["error"];
            // Kept only when clan, member and error are all there, so a filled
            // m_last_rejected_command is always complete.
            if (id && member && error)
                m_last_rejected_command = {"neighborhood_accept_join_request", id.text(), member.text(), error.text()};
        }
    }
    // Logged separately from the handling below, which is skipped when the params can't be read.
    if (first_message(*messages, "neighborhood_commit_material_request"))
        vrblog("neighborhood", "neighborhood_commit_material_request rejected by server");
    if (const std::optional<json_value> params =
            params_of(first_message(*messages, "neighborhood_commit_material_request"))) {
        const json_view item = (*params)["item_id"];
        const json_view count = (*params)["message_count"];
        // Item and count must both be above zero: a count of 0 in the message shows no tooltip.
        if ((*params)["error"].text() == "material_request_error" && item && count && item.number() > 0 &&
            count.number() > 0)
            show_commit_material_error(static_cast<object_type_id>(item.integer()), count.integer());
    }
    if (const state_node* message = first_message(*messages, "nd_room_invalid_quest_version")) {
        vrblog("neighborhood", "wrong quest version or taken by other in port");
        // The message node itself is passed on, since parse_orders_response reads the item from
        // its attributes. The pending state is lifted before the box appears.
        parse_orders_response(*message);
        show_alredy_taken_order();
    }
    if (first_message(*messages, "nd_room_cant_apply_material"))
        vrblog("neighborhood", "apply_material rejected by server");
    if (first_message(*messages, "nd_room_material_applied"))
        vrblog("neighborhood", "apply_material success");
    // Shared by the three order answers. The order slot is released first, then the box is shown
    // if the order was taken, and last the quests service reads the whole state, not just this
    // message. That happens once for each code found.
    const auto order_answer = [&](std::string_view code, std::string_view line, bool is_taken) {
        const state_node* message = first_message(*messages, code);
        if (!message)
            return;
        vrblog("neighborhood", "{}", line);
        parse_orders_response(*message);
        if (is_taken)
            show_alredy_taken_order();
        if (generated_quests_service* quests = generated_quests())
            quests->parse_response_data(state);
    };
    order_answer("nd_room_cant_join_order", "get_order rejected by server", true);
    order_answer("nd_room_order_joined", "get_order success", false);
    order_answer("nd_room_order_slot_lost", "get_order lost", false);
}

void neighborhood_manager::on_accept_kick_message(const std::optional<json_value>& params)
{
    const message_queue_service& queue = framework().message_queue();
    // While the box about the removal is on screen or in the queue, a repeated message is dropped
    // whole: no callbacks, no event and no second box.
    if (queue.have_message(neighborhood_utils::remove_user_tag) ||
        queue.has_waiting_message(neighborhood_utils::remove_user_tag))
        return;
    std::string name;
    if (params) {
        name = social_api::get_normalized_user_name_impl((*params)["first_name"].text(), (*params)["last_name"].text(),
            (*params)["city_name"].text(), "", social_api::user_name_person);
        if (name.empty())
            name = tr("*CityUnknownProfile", "Player");
    }
    if (!is_in_neighborhood_room())
        if (clans_competitions_service* competitions = get_clans_competitions_manager()) {
            // The callbacks must be appended before they are called, and both steps come before
            // on_remove_self takes the own clan away.
            competitions->append_leave_neighborhood_callbacks();
            competitions->call_leave_neighborhood_callbacks();
        }
    handle_event(events::on_leave_neighborhood);
    if (has_own_neighborhood())
        on_remove_self();
    // has_own_neighborhood is asked again, as on_remove_self may have changed the answer. The box
    // is left out only for a player who is on his own field, in a clan room and no longer in a
    // clan; in all other cases it is shown.
    if (!(game().is_own_field() && is_in_neighborhood_room() && !has_own_neighborhood()))
        neighborhood_utils::show_remove_user_from_neighborhood_msg(name);
}

void neighborhood_manager::on_leave_message(json_view params)
{
    const std::string error = params["error"].text();
    // A success has no error and names the clan. The own clan is forgotten before the dialog
    // closes and the messages and quests are reset, and the chat counter is redrawn last, when the
    // messages are already gone.
    if (!params["error"] && params["neighborhood_id"]) {
        clean_own_neighborhood();
        close_show_neighborhood_dlg();
        reset_messages();
        if (generated_quests_service* quests = generated_quests())
            quests->reset();
        framework().hud().update_chat_counter_label();
    } else if (error == "owner_cannot_leave_with_other_members") {
        // An owner who still has members gets the leave dialog instead, and the own clan stays
        // untouched. Other errors change nothing.
        neighborhood_utils::show_leave_neighborhood_dlg({});
    }
}

void neighborhood_manager::on_join_refused(json_view params)
{
    using namespace neighborhood_utils;
    const std::string error = params["error"].text();
    // Kept optional because the branches that correct the cache need a clan to correct;
    // user_already_joined does without it.
    const std::optional<std::string> id = text_of(params["neighborhood_id"]);
    if (error == "access_denied" && id && params["access_type"]) {
        const int type = params["access_type"].small();
        const cache_type_update update{.access_type = type};
        // The cached clan takes the new access type before the dialog is refreshed, so the dialog
        // does not show the type that led to the refused request. A clan that the cache does not
        // hold is not added.
        m_cache.update_type_cached_neighborhood_info(*id, &update);
        update_show_neighborhood_dlg_from_neighborhoods();
        // A type that the game does not know shows no name.
        const std::string* type_name = get_neighborhood_type_name(type);
        show_neighborhood_access_type_changed_msgbox({.text_value = type_name ? *type_name : ""});
    } else if (error == "neighborhood_not_found" && id) {
        const cache_type_update update{.neighborhood_removed = true};
        // Removes the clan from the cache and also its id from the cached searches, so a search
        // repeated from the cache no longer lists it.
        m_cache.update_type_cached_neighborhood_info(*id, &update);
        const callback search_again = [] {
            // The manager is looked up when the box is answered rather than captured, since it may
            // be gone by then. OK and close run the same callback: both lead back to the search.
            if (neighborhood_manager* manager = get_neighborhood_manager()) {
                manager->ui_neighborhood_search_neighborhood();
                manager->close_show_neighborhood_dlg();
            }
        };
        show_neighborhood_not_found_msgbox({.on_ok_callback = search_again, .on_close_callback = search_again});
    } else if (error == "neighborhood_full" && id) {
        const cache_type_update update{.neighborhood_is_full = true};
        // The manager must be passed here: the cache acts on the full flag only through it and
        // would otherwise do nothing.
        m_cache.update_type_cached_neighborhood_info(*id, &update, this);
        update_show_neighborhood_dlg_from_neighborhoods();
        show_neighborhood_is_full_msgbox();
    } else if (error == "user_already_joined") {
        show_neighborhood_already_in_clan_msgbox();
    }
}

void neighborhood_manager::show_commit_material_error(object_type_id item_id, amount count) const
{
    const object_info* info = find_info(item_id);
    // With the description Brick and a count of 5 the default text becomes "Can not send material:
    // Brick x5". A type that is not known leaves the name empty.
    const std::string text =
        replace_fields(tr("*CityNeighborhoodCommitMaterialError", "Can not send material: {name} x{count}"),
            {{"name", info ? info->description : ""}, {"count", to_text(count)}});
    // The tooltip is placed at the middle of the desktop: 512, 384 on one of 1024 by 768.
    const rectangle screen = desktop().rect();
    neighborhood_utils::add_queued_tooltip(text, {screen.width / 2, screen.height / 2}, {error_red, white});
}

void neighborhood_manager::add_sent_join_request(std::string_view neighborhood_id, std::int64_t server_time) const
{
    // The last field is the moment the request lapses, in server seconds: a request sent at 1000
    // is kept with 87400. Server time is used, so a change of the device's clock does not move it.
    game().add_sent_game_request({std::string(join_request_name), std::string(neighborhood_id), "",
        static_cast<double>(server_time + join_request_life)});
}

void neighborhood_manager::parse_orders_response(const state_node& message) const
{
    order_slots_service* slots = order_slots();
    const std::optional<std::int64_t> item_id = to_integer(message.get_attribute("item_id"));
    // Needs the slots service, a readable item id and the building itself; if one is missing, the
    // pending state stays as it is.
    const game_object* house = slots && item_id ? find_object(*item_id) : nullptr;
    if (!house)
        return;
    const std::string& quest_type = house->info().facet<neighborhood_order_house_info>().generated_quest_type;
    // The house's quest type picks the slot, not the message's code: every type other than
    // order_quest_type counts as the port's.
    const std::string_view kind = quest_type == order_quest_type ? "" : "port";
    slots->set_order_panding_state(kind, false);
}

void neighborhood_manager::reset_orders_pending_state() const
{
    if (order_slots_service* slots = order_slots())
        slots->reset_orders_pending_state();
}

// The own clan.

void neighborhood_manager::clean_own_neighborhood()
{
    if (has_own_neighborhood()) {
        const shared_neighborhood own = m_cache.try_get_cached_neighborhood_info(*(*m_own_clan));
        // A clan that still has members stays in the cache like any other clan; only an empty one
        // is dropped. This has to come before m_own_clan is cleared, which supplies the id.
        if (own && own->users.empty())
            m_cache.cache_remove_neighborhood(*(*m_own_clan));
    }
    m_own_clan.set(std::nullopt);
    // Away from the own field the current clan id and the level-up notes are left as they are.
    if (!game().is_own_field())
        return;
    m_current_field_neighborhood_id.set(std::nullopt);
    m_lvl_ups_viewed.clear();
    m_last_local_lvl_up_info.set({});
}

void neighborhood_manager::update_unique_emblems(const std::optional<unique_emblems>& emblems) const
{
    // No value means that there is nothing new, so the emblems already known stay and no event is
    // fired. An empty set of emblems, by contrast, is passed on.
    if (!emblems)
        return;
    if (emblem_model_service* model = emblem_model())
        model->set_unique_emblems(*emblems);
    framework().notify_center().fire_event(events::clans_unique_emblems_updated, call_async, 0);
}

std::optional<unique_emblems> neighborhood_manager::get_own_neighborhood_unique_emblems() const
{
    return get_own_neighborhood().unique_emblems;
}

// The messages about one building of the room.

bool neighborhood_manager::process_object_messages(std::string_view messages, game_object& object) const
{
    // The quotes arrive escaped: {&quot;code&quot;:&quot;a&quot;} becomes {"code":"a"} before it
    // is parsed. The entries below are views into this value, so it has to outlive them.
    const std::optional<json_value> parsed = json_value::parse(replace_all(messages, "&quot;", "\""));
    // Turns false only when a refusal concerns the stage that the building is in now. Text that
    // can't be parsed gives no entries and so returns true.
    bool result = true;
    // Shared by both kinds of material refusal: one call shows at most one such box, while the
    // materials are given back for each entry.
    bool is_box_shown = false;
    vorn_clans_buildsite_base* buildsite = as_clans_buildsite(object);
    const auto concerns_current_stage = [&](json_view entry) {
        // A refusal of another stage still returns its material but does not affect the result.
        // For an object that is not a clans' buildsite this is false throughout.
        return buildsite && entry["replaces"].text() == buildsite->replaces();
    };
    const std::vector<json_view> entries = parsed ? parsed->view().elements() : std::vector<json_view>{};
    for (const json_view entry : entries) {
        const std::string code = entry["code"].text();
        if (code == "nd_room_cant_apply_material") {
            return_material(entry["material_id"], entry["quantity"]);
            if (!std::exchange(is_box_shown, true))
                neighborhood_utils::show_cant_apply_material_msg(
                    static_cast<object_type_id>(entry["material_id"].integer()));
            if (concerns_current_stage(entry))
                result = false;
        } else if (code == "nd_room_return_materials_on_apply_all") {
            const json_view materials = entry["ret_materials"];
            const json_view quantities = entry["ret_quantites"];
            // Without both lists nothing is returned, no box is shown and the result stands.
            if (materials && quantities) {
                const std::vector<json_view> ids = materials.elements();
                // Ids and quantities pair by position: ids 7 and 9 with quantities 2 and 4 give
                // back two of type 7 and four of type 9.
                for (std::size_t at = 0; at < ids.size(); ++at)
                    return_material(ids[at], quantities.at(static_cast<std::int64_t>(at)));
                if (!std::exchange(is_box_shown, true))
                    neighborhood_utils::show_cant_apply_pack_materials_msg();
                if (concerns_current_stage(entry))
                    result = false;
            }
        } else if (code == "nd_cant_unlock_buildsite") {
            // Not held back by is_box_shown and without effect on the result, which speaks only of
            // materials.
            neighborhood_utils::show_not_allow_to_unlock_skin();
            vrblog("neighborhood", "unlock_buildsite rejected by server");
        }
        // Runs for every entry whatever its code, after the stage has been compared above. Fields
        // that the entry lacks are passed as empty optionals rather than as zeros.
        if (buildsite)
            buildsite->del_local_material(
                entry["replaces"].as_text(), entry["material_id"].as_integer(), entry["quantity"].as_integer());
    }
    return result;
}

} // namespace city::neighborhood
