// The way in to the manager, the clans' tooltips, and their message boxes.

#include "neighborhood/core/neighborhood_utils.h"

#include "core/city_utils.h"
#include "core/gender_utils.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/player_info_service.h"
#include "support/containers.h"

namespace city::neighborhood_utils {
namespace {

// Put on the box and looked up before the next one opens, so that only one box of this kind is on
// the screen.
constexpr std::string_view cant_apply_material_tag = "cant_apply_material_msg_dlg";
constexpr std::string_view storage_tag = "city_storage_dlg";
constexpr std::string_view storage_misc_button = "tab_theme_button_misc";

/// The server-unavailable tooltip's red.
constexpr rgba alarm_red = rgba::from_bytes(211, 3, 9);
constexpr rgba white = rgba::from_shares(1, 1, 1);

std::string ok_text()
{
    return tr("*CityOKButton", "OK");
}

std::string close_text()
{
    return tr("*CommonClose", "close");
}

std::string warning_title()
{
    return tr("*CityWarning", "Warning");
}

std::string error_title()
{
    return tr("*CityServerRespondErrorTitle", "Error");
}

// A box with one button and no callbacks, for messages that need no answer.
window show_box(message_box_type type, std::string title, std::string text, std::string button)
{
    return framework().dialogs().show_message_box(
        {.type = type, .dlg_title = std::move(title), .dlg_text = std::move(text), .button_text = std::move(button)});
}

// Like show_box, but with the caller's two callbacks. The other fields of the options are not read
// here, so a box that needs the button text or over_non_modals has to fill in its own parameters,
// as show_neighborhood_is_full_msgbox does.
window show_box_with(
    const message_params& options, message_box_type type, std::string title, std::string text, std::string button)
{
    return framework().dialogs().show_message_box({.type = type,
        .dlg_title = std::move(title),
        .dlg_text = std::move(text),
        .button_text = std::move(button),
        .on_ok_callback = options.on_ok_callback,
        .on_close_callback = options.on_close_callback});
}

/// The player's own gender, from the player info manager's description.
vorn_gender own_gender()
{
    // Falls through to the network profile when the player info service is missing and also when
    // it has no entry for the player.
    if (neighborhood::player_info_service* players = neighborhood::player_infos())
        if (const player_info* own = players->get_player_info(game().user_id))
            return own->gender;
    return get_user_gender(framework().networks().get_user_profile());
}

/// The clans' queue of tooltips: one waits for the one before it to begin drifting away.
struct tooltip_request {
    std::string text;
    vector2 center;
    tooltip_colors colors;
    tooltip_options options;
};

// The front request is the tooltip on the screen now, and those behind it are waiting. It stays in
// the queue until it completes, so an empty queue means that none of these tooltips is showing.
struct tooltip_queue {
    std::deque<tooltip_request> requests;
};

tooltip_queue& queue()
{
    // The queue lives as long as the game; it is never reset.
    if (auto* kept = framework().find_component<tooltip_queue>())
        return *kept;
    // The first call creates the queue, and later calls find it among the framework's components.
    return framework().add_component<tooltip_queue>();
}

void show_request(const tooltip_request& request)
{
    show_tooltip(request.text, request.center, request.colors, request.options);
}

} // namespace

neighborhood_manager* get_neighborhood_manager()
{
    // The manager is the neighborhood component's script: without the one there is not the other.
    auto* manager = framework().find_component<neighborhood_manager>();
    // Callers have to expect null, and those in this file test for it before use.
    if (!manager) {
        errlog("[ neighborhood_utils ] neighborhood_scripting is nil");
        errlog("[ neighborhood_utils ] neighborhood_manager is nil");
        return nullptr;
    }
    return manager;
}

// Tooltips.

void add_queued_tooltip(std::string_view text, vector2 center, const tooltip_colors& colors, tooltip_options options)
{
    tooltip_queue& waiting = queue();
    // Has to be read before the push, since afterwards the queue is never empty.
    const bool was_empty = waiting.requests.empty();
    // Links the chain: each tooltip's completion starts the next one. Any on_complete set by the
    // caller is replaced.
    options.on_complete = [] { show_next_queued_tooltip(); };
    waiting.requests.push_back({std::string(text), center, colors, std::move(options)});
    // Only the first tooltip is shown from here. If A, B and C are added in a row, A appears at
    // once, B when A completes and C when B completes.
    if (was_empty)
        show_request(waiting.requests.front());
}

void show_next_queued_tooltip()
{
    tooltip_queue& waiting = queue();
    // Calling pop_front on an empty deque is undefined, so a call with nothing queued ends here.
    if (waiting.requests.empty())
        return;
    // Removes the tooltip that has just completed. The one now in front is shown and stays in the
    // queue until its own completion.
    waiting.requests.pop_front();
    if (!waiting.requests.empty())
        show_request(waiting.requests.front());
}

void show_server_unavailable_tooltip()
{
    // The tooltip is centred on the desktop: a screen of 1000 by 600 puts it at 500, 300.
    const rectangle screen = desktop().rect();
    show_tooltip(tr("*CityNeighborhoodChatDisconnect", "Server is temporarily unavailable"),
        {screen.width / 2, screen.height / 2}, {alarm_red, white}, {.outline_type = surf_font_outline_type::double_});
}

void show_chat_unavailable_tooltip()
{
    show_server_unavailable_tooltip();
}

// Shows nothing on the screen: it only logs where the tooltip would have been, and the duration is
// unused. The tooltip functions below that take a widget all end here. An empty widget or text
// returns before the log.
void show_widget_tooltip(const widget& target, std::string_view text, double /*duration*/)
{
    if (!target || text.empty())
        return;
    // The logged point is the widget's centre: a left edge of 100 and a width of 40 give 120.
    const rectangle place = target.screen_rect();
    vrblog("neighborhood", "[neighborhood_utils] widget tooltip at {},{} is switched off", place.x + place.width / 2,
        place.y + place.height / 2);
}

void show_neighborhood_no_free_space_tooltip(const widget& target)
{
    show_widget_tooltip(target, tr("*WestNeighborhoodNoFreeSpace", "Neighborhood has no free space"), 0);
}

void show_neighborhood_higher_level_required_tooltip(const widget& target)
{
    show_widget_tooltip(target, tr("*WestNeighborhoodHigherLevelRequired", "Higher level required"), 0);
}

void show_build_neighborhood_house_tooltip(const widget& target)
{
    show_widget_tooltip(target, tr("*WestBuildNeighborhoodHouse", "Build neighborhood house"), 0);
}

// The text depends on the player's gender, which is worked out before the tooltip is passed on.
void show_join_request_already_sent_tooltip(const widget& target)
{
    const vorn_gender gender = own_gender();
    show_widget_tooltip(target,
        city_utils::get_gender_formatted_string(
            tr("*WestNeighborhoodJoinRequestAlreadySent", "You've already sent request"), gender, gender),
        0);
}

// Boxes.

void show_internet_connection_lost_tooltip(const widget& /*ignored*/)
{
    // Opens a message box despite the name, and the widget has no effect. The room's methods call
    // this when they find the connection lost.
    show_box(message_box_server_error, error_title(),
        tr("*CityNeighborhoodsNoInternet", "Internet connection is required."), ok_text());
}

void show_not_enough_space_for_sale()
{
    framework().dialogs().show_message_box({
        .type = message_box_server_error,
        .dlg_title = tr("*CityNeighborhoodSalesMaterialsBarnIsFullCaption", "Attention!"),
        .dlg_text = tr("*CityNeighborhoodSalesMaterialsBarnIsFullDesc", "There is not enough space, free the barn"),
        .button_text = tr("*CityInBarn", "In barn"),
        .on_ok_callback =
            [] {
                // The storage dialog has to be opened before it can be found by its tag. The
                // button for miscellaneous items is then pressed in code, so the player lands on
                // that tab. If the button is not found, the storage stays on the tab it opened
                // with.
                framework().dialogs().show_storage_dialog();
                const window storage = framework().windows().find_window(storage_tag);
                if (const widget misc = storage.find_child(storage_misc_button))
                    misc.run_action();
            },
    });
}

void show_not_enough_space_in_barn()
{
    show_box(message_box_server_error, tr("*CityNeighborhoodBarnMaterialIsFullCaption", "Barn is full"),
        tr("*CityNeighborhoodBarnMaterialIsFullDesc",
            "There is not enough space for materials for the order, free the barn"),
        ok_text());
}

void show_alredy_active_order()
{
    // The gender comes straight from the network profile here, without asking the player info
    // service first as own_gender does.
    const vorn_gender gender = get_user_gender(framework().networks().get_user_profile());
    show_box(message_box_server_error, tr("*CityNeighborhoodOrdersAlreadyTakenCaption", "The task runs"),
        city_utils::get_gender_formatted_string(
            tr("*CityNeighborhoodOrdersAlreadyTakenDesc", "At the moment, you are performing another task"), gender,
            gender),
        ok_text());
}

// The id of the player who took the order is not used, so the text is the same whoever it was.
void show_alredy_taken_order(std::string_view /*user_id*/)
{
    show_box(message_box_server_error, tr("*CityNeighborhoodOrdersAlreadyTakenCaption", "The task runs"),
        tr("*CityNeighborhoodOrdersAlreadyTakenByUserDesc", "The task was taken by another player"), ok_text());
}

void show_not_allow_to_unlock_skin()
{
    show_box(message_box_server_error, error_title(),
        tr("*CityNeighborhoodsUnlockSkinWrongRole",
            "Unlock skin can be carried out only by the Leader or the Co-Leader of the state."),
        ok_text());
}

void show_neighborhood_not_found_msgbox(const message_params& options)
{
    show_box_with(options, message_box_server_error, warning_title(),
        tr("*CityNeighborhoodWasDeletedByLeader", "Neighborhood disbanded."), ok_text());
}

void show_neighborhood_access_type_changed_msgbox(const message_params& options)
{
    // The new access type arrives as ready text in text_value and replaces {value}: a text_value
    // of "open" gives a message ending in "open" between quotes.
    const std::string text = replace_fields(
        tr("*CityNeighborhoodAccessTypeChanged", "Management has changed the type of state to \"{value}\"."),
        {{"value", options.text_value}});
    show_box_with(options, message_box_server_error, warning_title(), text, ok_text());
}

void show_unaccessible_object_msgbox()
{
    // The text stays empty when the room has no entry or no name, and the box is then shown
    // without a message.
    std::string text;
    const auto rooms = framework().rooms_api().get_rooms_info();
    // The rooms are listed from 1 in the engine's table: the main city's entry is at its id + 1.
    if (const auto* main_city = element_at(rooms, vorn_city_tarvelund_room_id); main_city && !main_city->name.empty())
        text = format_checked(tr("*CityRequiredLocation", "Available in %s"), {main_city->name});
    show_box(message_box_plain, "", text, ok_text());
}

void show_neighborhood_already_in_clan_msgbox(const message_params& options)
{
    show_box_with(options, message_box_local_error,
        tr("*CityJoinNeighborhoodAlreadyInClanCaption", "You are already in neighborhood"),
        tr("*CityJoinNeighborhoodAlreadyInClanText",
            "You can not join a new neighborhood until you will not leave the current"),
        ok_text());
}

void show_neighborhood_is_full_msgbox(const message_params& options)
{
    // Filled in here and not through show_box_with, because the caller may choose the button text
    // and over_non_modals. An empty button text falls back to the usual OK.
    framework().dialogs().show_message_box({
        .type = message_box_server_error,
        .dlg_title = tr("*CityNeighborhoodJoinCaption2", "Join to the state"),
        .dlg_text = tr("*CityNeighborhoodIsFull", "The state is full"),
        .button_text = options.button_text.empty() ? ok_text() : options.button_text,
        .on_ok_callback = options.on_ok_callback,
        .on_close_callback = options.on_close_callback,
        .over_non_modals = options.over_non_modals,
    });
}

void return_friend_request_already_sent()
{
    show_box(message_box_local_error, warning_title(),
        tr("*CityNeighborhoodAlreadySentReturnInGame", "You have already send request to return in game current user"),
        ok_text());
}

// Tells the player that he was removed from his clan, either at once or through the message queue.
// Closing the box by either button accepts the removal.
void show_remove_user_from_neighborhood_msg(
    std::string_view name, std::optional<int> room_id, std::optional<vorn_gender> gender)
{
    // A second notice is dropped while a box with this tag is open, so the removal is not
    // announced twice at the same time.
    if (framework().windows().find_window(remove_user_tag))
        return;
    std::string text;
    if (!name.empty()) {
        // A missing gender is read as male when the form of the sentence is chosen. It is the
        // gender of the player who made the decision, not of the one removed.
        const vorn_gender decided_by = gender.value_or(vorn_male);
        // The name goes in after the gender choices, so that brackets in a name stay as they are.
        text = replace_fields(
            city_utils::get_gender_formatted_string(tr("*CityNeighborhoodRemovedFromNeighborhood",
                                                        "You are excluded from the state . Solution: {user_name}."),
                decided_by, decided_by),
            {{"user_name", name}});
    } else {
        text = tr("*CityNeighborhoodRemovedCommon", "You are excluded from the state.");
    }
    // Both ways of closing the box run this, so the player cannot dismiss it without accepting.
    // The manager is looked up when the button is pressed, not now, since it may have gone in the
    // meantime.
    const callback accept = [] {
        if (neighborhood_manager* manager = get_neighborhood_manager())
            manager->accept_kick();
    };
    message_box_params box{.type = message_box_local_error,
        .dlg_text = text,
        .button_text = close_text(),
        .on_ok_callback = accept,
        .on_close_callback = accept,
        .tag = std::string(remove_user_tag)};

    // Without a given room, the one the player is in now counts.
    const int room = room_id.value_or(game().room_id);
    neighborhood_manager* manager = get_neighborhood_manager();
    // On the player's own field and outside the clan room the notice can wait, so it is queued for
    // that room. In the clan room, on another player's field or without a manager it is shown at
    // once.
    if (game().is_own_field() && manager && !neighborhood_manager::is_neighborhood_room(room)) {
        // This only creates the box. The message queue receives it below and decides when it is
        // shown.
        const window waiting = framework().dialogs().get_message_box(std::move(box));
        if (!waiting)
            return;
        // The window and the queue entry carry the same tag as the lookup at the top of the
        // function.
        waiting.set_tag(remove_user_tag);
        framework().message_queue().add_messsage_back(
            {.tag = std::string(remove_user_tag), .dialog = waiting, .rooms = {room}});
        return;
    }
    framework().dialogs().show_message_box(std::move(box));
}

void show_cant_apply_material_dlg(const std::string& text)
{
    // Several refused materials in a row give one box. The first text stays, and later ones are
    // dropped until it is closed.
    if (framework().windows().find_window(cant_apply_material_tag))
        return;
    framework().dialogs().show_message_box({.type = message_box_local_error,
        .dlg_text = text,
        .button_text = close_text(),
        .tag = std::string(cant_apply_material_tag)});
}

void show_cant_apply_material_msg(object_type_id material)
{
    // The material appears only in the log, and the message to the player does not name it.
    vrblog("neighborhood", "[neighborhood_utils:show_cant_apply_material_msg] material {}", material);
    show_cant_apply_material_dlg(tr("*CityNeighborhoodsNoNeedMaterialsForCurrentBuilding",
        "These materials are no longer required for the construction of the building"));
}

void show_cant_apply_pack_materials_msg()
{
    show_cant_apply_material_dlg(tr("*CityNeighborhoodsNoNeedPartMaterialsForCurrentBuilding",
        "Part of the materials is no longer required for the construction of the building and returned to you"));
}

void join_neighborhood_request_sent()
{
    const window message = create_dialog(neighborhood::ui_neighborhood_message_dlg,
        neighborhood::ui_neighborhood_message_params{neighborhood::neighborhood_message_params{
            .caption = tr("*CityNeighborhoodJoinCaption2", "Join to the state"),
            .dlg_text = tr("*CityNeighborhoodJoinRequestWasSend", "Join Neighborhood request was send"),
            .ok_callback = [] {},
        }});
    // Creation can fail and give an empty window, which must not be run as a modal.
    if (!message) {
        vrblog("neighborhood", "failed to create ui_neighborhood_message_dlg dialog");
        return;
    }
    message.do_modal();
}

// Free space and missing resources.

bool check_if_neighborhood_has_free_space(const neighborhood_info* record, const widget& target)
{
    // A null record skips the manager lookup and ends in false, just as a missing manager does.
    // Neither case shows a tooltip.
    neighborhood_manager* manager = record ? get_neighborhood_manager() : nullptr;
    if (!manager)
        return false;
    if (!manager->has_neighborhood_free_space(record)) {
        // Only a clan that is really full gets this message, so a caller that receives false
        // without it knows that the check could not be made.
        show_neighborhood_no_free_space_tooltip(target);
        return false;
    }
    return true;
}

void show_build_resource_object(const game_object& object)
{
    // The id is captured and not the object, which may be removed while the box is open. The
    // callback finds it again and does nothing if it has gone.
    const object_id id = object.id();
    framework().dialogs().show_msgbox_ex_dlg(
        tr("*CityNeighborhoodsNotEnoughResources", "Not enough resources"),
        tr("*CityNeighborhoodsNotEnoughResourcesDescription",
            "Replenish resources to complete the construction of the block"),
        "",
        [id] {
            if (const game_object* still_there = find_object(id))
                focus_resources_object(*still_there);
        },
        tr("*CityNeighborhoodsNotEnoughResourcesButtonName", "Refill"));
}

// Leads the player to a building where he can get resources. It picks an area from what the object
// produces, takes that area's list of building types and moves the view to the first one that is
// on the field and whose product has no unmet requirements.
void focus_resources_object(const game_object& object)
{
    const object_info* produced = find_info(object.info().produce);
    neighborhood_manager* manager = get_neighborhood_manager();
    if (!manager)
        return;
    // Area 0 is the list used by default. If the product requires area 2 and the limit check for
    // the object fails, list 2 is used. If the check passes, or no area is required, it stays at
    // list 0.
    int area = 0;
    // The product may be unknown, and then no area is required of it.
    const std::optional<int> required_area =
        produced ? produced->facet<neighborhood_buildsite_info>().require_area_limit : std::nullopt;
    if (required_area && !manager->check_area_limit_for_build_object(&object))
        area = *required_area;

    // The table itself or its entry for the area may be missing, and in either case the view does
    // not move.
    const auto* areas = get_neighborhood_map_area_resources_building();
    const auto* buildings = areas ? find_in(*areas, area) : nullptr;
    if (!buildings)
        return;
    // The order of the list sets the preference, since the first suitable building ends the
    // search.
    for (const std::string& type_name : *buildings) {
        const game_object* building = misc_functions::find_object_on_field(type_name);
        if (!building)
            continue;
        const std::string& produced_name = building->info().produce;
        const object_info* produced_info = find_info(produced_name);
        // Skips a building that produces nothing, whose product is unknown, or whose product still
        // has something required.
        if (produced_name.empty() || !produced_info ||
            !misc_functions::check_requires_and_return_required(*produced_info).empty())
            continue;
        // The windows close only after a building has been found, so an unsuccessful search leaves
        // the screen unchanged. They have to go first, or they would cover the building in view.
        framework().windows().close_all_modals();
        framework().scene_view().focus_on_object(*building, true);
        return;
    }
}

// Closing a window by its tag.

void close_scriptable_dlg(std::string_view tag)
{
    // Runs the dialog's own close action, as if its button had been pressed, so whatever the
    // dialog does on closing still happens. With no dialog under this tag, nothing is done.
    if (auto* shown = framework().windows().find_module<dialog>(tag))
        shown->on_close_button_action();
}

} // namespace city::neighborhood_utils
