// Entering the clan's room and finding one's way in it, asking the clan for materials and giving them, keeping the
// room's field in step, and taking the orders of the room's order houses.

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/rooms_api.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "neighborhood/commands/neighborhood_command_builders.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/quests_services.h"
#include "neighborhood/services/room_services.h"

namespace city::neighborhood {
namespace {

// The failure callback for room entry: it is handed to enter_room directly, and
// enter_own_neighborhood_room_custom_cb uses it when the caller gives no error callback.
void show_need_connect_message()
{
    framework().rooms_api().show_need_connect_message(false);
}

/// Whether the command's rules would take its tarvbucks: too few lead to the shop's not-enough dialog, and nothing
/// goes out. Any other refusal is the rules' to tell as the command runs.
bool can_pay_forcing(const vorn_command& command)
{
    if (!framework().cmd_processor().dry_run(command).is_refused_as(refusal_kind::money_short))
        return true;
    framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
    return false;
}

// Three values mean that nobody holds a slot: no id, an empty id and the id "0". An id such as
// "17" counts as a holder.
bool is_free_slot_holder(const std::optional<std::string>& user_id)
{
    return !user_id || user_id->empty() || *user_id == "0";
}

} // namespace

// Takes one of three ways in. The player's own clan is entered with enter_room from his own field,
// and with leave_friend_field from anyone else's. Another clan's room is reached by visiting one
// of its members. Every way gets the same pair of clan ids, the one being viewed and the one
// wanted.
void neighborhood_manager::enter_neighborhood_room(std::string_view neighborhood_id, std::optional<std::string> target)
{
    // Checked before anything else, so a locked feature leaves the open windows, the room and the
    // building service as they were.
    if (get_neighborhoods_locked_by_version_2()) {
        errlog("[enter_neighborhood_room] Error: clans_2 locked!");
        return;
    }
    if (room_building_service* buildings = room_buildings())
        buildings->clear_lock_call_item_create_cmd();
    // A missing and an empty target are treated alike: both fall back to the room's centre object.
    // That name is itself empty when there are no room options.
    if (!target || target->empty())
        target = get_center_nagivate_object();

    // Only enter_room gets this full callback. Leaving another player's field runs the owner check
    // alone, and a visit to another clan only moves the view to the target. The target is captured
    // by copy, so the callback does not depend on this call's parameters.
    const auto on_room = guard([this, target] {
        on_update_neighborhood_info();
        focus_on_object_with_name(target);
        try_show_neighood_materials_sale_dlg();
        validate_neighborhood_owner_room();
    });
    // The clan whose room is on the screen now, or an empty id when the player stands in no clan
    // room.
    const std::string viewed_id = is_in_neighborhood_room() ? m_current_field_neighborhood_id->value_or("") : "";
    const clan_rooms clans{viewed_id, std::string(neighborhood_id)};
    rooms_api_service& rooms = framework().rooms_api();

    // An unknown answer counts as another clan, so the code then goes on to the visit below.
    if (is_own_neighborhood_id(std::string(neighborhood_id)).value_or(false)) {
        framework().windows().close_all_modals();
        // On another player's field the way home is leave_friend_field, which is told the clan
        // room as the place to arrive at. Only from the player's own field can enter_room be
        // called directly.
        if (!game().is_own_field())
            rooms.leave_friend_field(
                NEIGHBORHOOD_ROOM_ID, neighborhood_id, guard([this] { validate_neighborhood_owner_room(); }));
        else
            rooms.enter_room(NEIGHBORHOOD_ROOM_ID, on_room, show_need_connect_message, clans);
        return;
    }

    // Another clan's room is opened through the city of one of its members, so a member's id is
    // needed first. With none known the method ends here, and the open windows stay.
    const std::optional<std::string> member_id = get_neighborhood_user_id(neighborhood_id);
    if (!member_id)
        return;
    const bool is_started = rooms.visit_to_friend_and_activate_object(*member_id, 0, NEIGHBORHOOD_ROOM_ID,
        vorn_city_tarvelund_room_id, guard([this, target] { focus_on_object_with_name(target); }), {}, clans);
    // The windows close only once the visit has started, so a visit that does not start leaves the
    // player where he was. The own-clan way above closes them beforehand.
    if (is_started)
        framework().windows().close_all_modals();
}

// Goes to the player's own clan room by whichever way fits where he stands: a field update if he
// is already in a clan room, leave_friend_field from another player's field, or enter_room from
// his own. The two callbacks are passed on only in the last case.
void neighborhood_manager::enter_own_neighborhood_room_custom_cb(callback on_complete, callback on_error)
{
    // Empty callbacks are replaced here, so that enter_room gets two that can be called.
    if (!on_complete)
        on_complete = [] {};
    if (!on_error)
        on_error = show_need_connect_message;
    framework().windows().close_all_modals();
    // The id is copied before the branches and is empty when the player has no clan.
    const std::string own_id = (*m_own_clan).value_or("");
    if (is_in_neighborhood_room())
        update_neighborhood_room((*m_own_clan));
    else if (!game().is_own_field())
        framework().rooms_api().leave_friend_field(NEIGHBORHOOD_ROOM_ID, own_id);
    else
        framework().rooms_api().enter_room(
            NEIGHBORHOOD_ROOM_ID, std::move(on_complete), std::move(on_error), {"", own_id});
}

// Moves the view to an object found by its name or, failing that, by its quest tag. The name wins
// when both would match, and the view stays put when neither does.
void neighborhood_manager::focus_on_object_with_name(const std::optional<std::string>& name) const
{
    if (!name)
        return;
    game_object* object = misc_functions::find_object_on_field(*name);
    if (!object)
        object = framework().quests_processor().find_object_on_field_by_quest_tag(*name);
    if (object)
        framework().scene_view().focus_on_object(*object, true);
}

// Material help.

void neighborhood_manager::ask_choose_material(object_type_id material, callback on_success, callback on_error)
{
    // Read once and used for both the trial run and the real command, so that the price checked is
    // the price of the command that goes out. Two separate reads could differ.
    const bool force = need_force_material_request();
    if (!can_pay_forcing(create_neighborhood_send_material_request_cmd((*m_own_clan).value_or(""), material, force)))
        return;
    neighborhood_commands::send_material_request_command(
        (*m_own_clan).value_or(""), material, force, std::move(on_success), std::move(on_error));
}

// Asks the clan at once when that is allowed. Otherwise it opens the waiting dialog, where one
// button asks through ask_choose_material, with its money check, and the other runs on_chat_ask.
void neighborhood_manager::try_ask_choose_material(object_type_id material, object_id object, callback on_chat_ask)
{
    if (can_ask_choose_material()) {
        ask_choose_material(material);
        return;
    }
    const window waiting = create_dialog(city_chat_waiting_ask_material,
        city_chat_waiting_ask_material_params{
            .on_ok_callback = guard([this, material] {
                // The success callback is given only on this way, so the chat's forced help
                // request follows a request made from the dialog and not the direct one above.
                ask_choose_material(material, guard([this, material] { success_ask_choose_material_cb(material); }));
            }),
            .on_request_callback = std::move(on_chat_ask),
        });
    // The chat is told the material and the object before the dialog opens, so both are in place
    // whichever button the player presses.
    if (chat_service* chat_manager = chat()) {
        chat_manager->set_material_id(material);
        chat_manager->set_object_id(object);
    }
    // The window is empty if the dialog could not be created, and then nothing is shown.
    if (waiting)
        waiting.do_modal();
}

// Runs once a request made from the waiting dialog has succeeded. It calls the chat's forced
// variant, whereas send_local_help_request calls the ordinary one.
void neighborhood_manager::success_ask_choose_material_cb(object_type_id material)
{
    if (chat_service* chat_manager = chat())
        chat_manager->force_local_help_request(material, *this);
}

void neighborhood_manager::send_local_help_request(object_type_id material)
{
    if (chat_service* chat_manager = chat())
        chat_manager->send_local_help_request(material, *this);
}

// When the money is short the shop's dialog opens and the method returns without calling either
// callback. ask_choose_material behaves the same way.
void neighborhood_manager::skip_material_cooldown(callback on_success, callback on_error)
{
    // Only a wait that runs is paid for: with none the skip goes to its rules, which refuse it, and no shop opens.
    if (need_force_material_request() &&
        !can_pay_forcing(create_neighborhood_skip_material_cooldown_cmd((*m_own_clan).value_or(""))))
        return;
    neighborhood_commands::send_skip_material_cooldown(
        (*m_own_clan).value_or(""), std::move(on_success), std::move(on_error));
}

void neighborhood_manager::send_commit_material_request(
    object_type_id material, std::string_view user_id, callback on_success, callback on_error)
{
    // The clan is required here, unlike in the requests above, which pass an empty id without one.
    // The id is dereferenced below with no fallback, so this check must stay ahead of it.
    if (!has_own_neighborhood()) {
        errlog("[neighborhood_manager:send_commit_material_request] the player has no neighborhood");
        call_if_set(on_error);
        return;
    }
    neighborhood_commands::send_commit_material_request_command(
        *(*m_own_clan), material, user_id, std::move(on_success), std::move(on_error));
}

// The room's field.

callback neighborhood_manager::append_update_room_callback(callback on_success) const
{
    // Wraps the caller's callback so that it runs first and the room update event is fired after
    // it. Listeners are therefore notified once the caller has dealt with the result.
    return [on_success = std::move(on_success)] {
        call_if_set(on_success);
        framework().notify_center().fire_event(events::neighborhood_room_update, call_async, 0);
    };
}

// An update notice matters only while a clan room is on the screen. Anywhere else it is dropped,
// and no command goes out.
void neighborhood_manager::room_field_update_recieved(std::string_view time)
{
    if (is_in_neighborhood_room())
        send_update_room(time);
}

void neighborhood_manager::send_update_room(std::string_view time, callback on_success, callback on_error) const
{
    // Keeps one update time from being fetched twice. When the field is already up to date for
    // this time the method only logs it, and neither callback is called.
    if (!field().check_field_updated_at_time(time)) {
        vrblog("neighborhood", "[neighborhood_manager:send_update_room] the field was updated at {} already", time);
        return;
    }
    // The success callback goes out wrapped, so each successful update also fires the room update
    // event.
    neighborhood_commands::send_update_room_command((*m_own_clan).value_or(""), get_room_field_update_delay(),
        append_update_room_callback(std::move(on_success)), std::move(on_error));
}

// The order houses.

bool neighborhood_manager::check_order_slot(const order_request& request, bool is_port, callback& on_error) const
{
    // Gives every failed check the same ending: a log line under the name of the sending method,
    // which is_port selects, then the error callback, then false for the caller to return. The
    // callback is taken by reference so that a caller whose check passes can still move it into
    // the command.
    const auto refuse = [&](std::string_view reason) {
        errlog("[neighborhood_manager:{}] {}",
            is_port ? "send_neighborhood_item_port_get_order" : "send_neighborhood_item_get_order", reason);
        call_if_set(on_error);
        return false;
    };
    if (ui_utils::is_internet_connection_lost())
        return refuse("internet connection is lost");
    // Must come before the lookups below, which dereference both values. order_params relies on
    // the same check having been made.
    if (!request.house_id || !request.slot_number)
        return refuse("the house or the slot is missing");
    if (!find_object(*request.house_id))
        return refuse("the house is not on the field");
    order_slots_service* slots = order_slots();
    if (!slots)
        return refuse("the order slots manager is missing");
    const order_slot* slot = slots->get_order_by_item_and_index(
        std::to_string(*request.house_id), *request.slot_number, request.version, false);
    if (!slot)
        return refuse("the slot is missing");
    // Only a waiting slot can be taken. slot_error_callback puts a slot back into this state after
    // a failed send, which lets the player try again.
    if (slot->ready != slot_ready_state::wait)
        return refuse("the order is done");
    if (const order_take_refusal refusal = refuse_order_take(*slot, is_port); refusal != order_take_refusal::none)
        return refuse(describe(refusal));
    return true;
}

// Holds the part of the check that depends on who has the slot and on the player's clan. A taken
// slot is reported ahead of a missing clan when both apply.
neighborhood_manager::order_take_refusal neighborhood_manager::refuse_order_take(
    const order_slot& slot, bool is_port) const
{
    const bool is_held = !is_free_slot_holder(slot.user_id);
    // A port slot is taken as long as it has a holder, whatever its expiry time. A house slot is
    // taken only while time is left: with expire_time 1000 it is refused at server time 990, where
    // 10 seconds remain, and may be taken at 1000, where the difference is 0.
    if (is_port ? is_held : is_held && slot.expire_time - game().get_server_time_sec() > 0)
        return order_take_refusal::taken;
    // Removed from his clan, the player still stands in its room until his travel out ends.
    if (!has_own_neighborhood())
        return order_take_refusal::no_neighborhood;
    return order_take_refusal::none;
}

std::string_view neighborhood_manager::describe(order_take_refusal refusal)
{
    // Every refusal has its own case and there is no default, so a compiler that warns about
    // unhandled enumerators will point here when a new one is added. The return below covers
    // values outside the enum.
    switch (refusal) {
    case order_take_refusal::none: return "the slot may be taken";
    case order_take_refusal::taken: return "the slot is taken";
    case order_take_refusal::no_neighborhood: return "the player has no neighborhood";
    }
    return "";
}

/// On an error after sending, the slot is ready to be taken again.
callback neighborhood_manager::slot_error_callback(const order_request& request, callback on_error) const
{
    // The request is captured by copy and the slot is looked up again when the error arrives. A
    // pointer kept from the time of sending could outlive the slot, which may be gone by then.
    return [request, on_error = std::move(on_error)] {
        // A refusal's callback is no command: the slot is freed beneath the commands in flight.
        framework().cmd_processor().land_outside("an order slot freed", [request] {
            if (order_slots_service* slots = order_slots())
                if (order_slot* slot = slots->get_order_by_item_and_index(std::to_string(request.house_id.value_or(0)),
                        request.slot_number.value_or(0), request.version, true))
                    slot->ready = slot_ready_state::wait;
        });
        call_if_set(on_error);
    };
}

// Port orders carry no item ids, so order_params gets none. The check must pass first, because
// order_params dereferences the house, the slot and the service without testing them.
void neighborhood_manager::send_neighborhood_item_port_get_order(
    const order_request& request, callback on_complete, callback on_error) const
{
    if (!check_order_slot(request, true, on_error))
        return;
    neighborhood_commands::send_neighborhood_item_port_get_order(
        order_params(request, std::nullopt), std::move(on_complete), slot_error_callback(request, std::move(on_error)));
}

void neighborhood_manager::send_neighborhood_item_get_order(
    const order_request& request, std::string_view item_ids, callback on_complete, callback on_error) const
{
    if (!check_order_slot(request, false, on_error))
        return;
    // The ids arrive as a view and are copied into a string, so the parameters own their text.
    neighborhood_commands::send_neighborhood_item_get_order(order_params(request, std::string(item_ids)),
        std::move(on_complete), slot_error_callback(request, std::move(on_error)));
}

// Tells whether an order could be taken, without sending anything, logging a refusal or marking
// the slot. It tests only that the slot can be found and leaves the rest to the command's own
// rules. Whether item ids are given decides between the house command and the port command.
rule_verdict neighborhood_manager::ask_order_take(
    const order_request& request, std::optional<std::string_view> item_ids) const
{
    order_slots_service* slots = order_slots();
    // The order of these tests matters: the ids are dereferenced only after they are known to be
    // set, and the service is used only after its null test.
    if (!request.house_id || !request.slot_number || !find_object(*request.house_id) || !slots ||
        !slots->get_order_by_item_and_index(
            std::to_string(*request.house_id), *request.slot_number, request.version, false))
        return {.passes = false, .reason = "no such order slot"};
    const neighborhood_commands::get_order_params params =
        order_params(request, item_ids ? std::optional<std::string>(*item_ids) : std::nullopt);
    // Only a view, so params has to stay alive until the dry run below is over.
    const std::optional<std::string_view> clan = params.neighborhood_id;
    const vorn_scriptable_command take = item_ids
        ? create_neighborhood_item_get_order_cmd(
              *params.item_id, *params.klass, *params.order_index, *params.order_version, *item_ids, clan)
        : create_neighborhood_item_port_get_order_cmd(
              *params.item_id, *params.klass, *params.order_index, *params.order_version, clan);
    return framework().cmd_processor().dry_run(take);
}

// Precondition: the house and slot ids are set, the house is on the field, the service exists and
// the slot can be found. Callers make sure of this through check_order_slot or the tests in
// ask_order_take.
neighborhood_commands::get_order_params neighborhood_manager::order_params(
    const order_request& request, std::optional<std::string> item_ids) const
{
    const order_slot* slot = order_slots()->get_order_by_item_and_index(
        std::to_string(*request.house_id), *request.slot_number, request.version, false);
    // The order's index and version come from the slot's own data and not from the request, whose
    // slot number and version serve only to find the slot.
    return {
        .item_id = *request.house_id,
        .klass = find_object(*request.house_id)->info().type_name,
        .order_index = slot->data_index,
        .order_version = slot->data_version,
        .item_ids = std::move(item_ids),
        .neighborhood_id = (*m_own_clan),
    };
}

} // namespace city::neighborhood
