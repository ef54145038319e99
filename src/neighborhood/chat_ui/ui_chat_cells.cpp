// What the chat's cells hold beyond a text: clan events, help and skin-unlock requests, the unique emblem award and
// join requests, with the actions of their buttons.

#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/windows.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "neighborhood/chat_ui/ui_chat_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/emblem_service.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view log_prefix = "[ui_chat_utils] ";

void show_only(const widget& shown, const widget& hidden)
{
    shown.show();
    hidden.hide();
}

const object_info* find_type(std::optional<object_type_id> type_id)
{
    return type_id ? framework().object_factory().get_object_info_by_type_id(*type_id) : nullptr;
}

/// The record as it stands now in the common list, which the chat manager may have changed since the cell was built.
const chat_message& live_request(const neighborhood_manager* manager, const chat_message& built)
{
    // The result refers either to an entry of the common list or to the built argument, so it is
    // valid while both stay unchanged. Copy what is needed before a call that may change the list.
    const chat_message_list* list = manager ? manager->get_common_messages() : nullptr;
    // A record without an rmid is not searched for: two empty rmids compare equal, so it would
    // match the first listed help request that has none either.
    if (list && built.rmid)
        for (const chat_message& listed : list->messages)
            if (listed.type == message_types::help_request && listed.rmid == built.rmid)
                return listed;
    return built;
}

} // namespace

// Clan events.

void ui_chat_utils::set_chat_system_message(const widget& cell, const chat_message& message)
{
    if (!cell)
        return;
    using namespace message_types;
    const bool is_own_join = message.type == user_joined && message.user_id == own_user_id();
    // The decision line is laid out before the branches below, since it also sets the cell's
    // height and offsets for the early returns.
    set_decision_line(cell, message, is_own_join);

    const player_info profile = m_manager ? m_manager->get_player_info(message.user_id) : player_info();
    const vorn_gender gender = profile.gender;
    const auto gendered = [gender](std::string text) { return city_utils::get_gender_formatted_string(text, gender); };
    const auto icon = [](std::string_view name) { return ui_utils::get_device_texture_name(name); };

    if (is_own_join) {
        show_only(cell.find_child("own_message_bg"), cell.find_child("message_bg"));
        cell.find_child("own_center_system_message_label")
            .set_caption(gendered(tr("*CityNeighborhoodChatYouJoin", "you join to clan")));
        cell.find_child("own_system_image").set_texture_name(icon("chat_icon_entrance"));
        return;
    }
    if (message.type == level_up) {
        // A level-up belongs to the clan and not to one player, so the icon takes the avatar's
        // place and the player lines further down are skipped. A record without a level reads as
        // 0.
        show_only(cell.find_child("level_up_icon"), cell.find_child("person_image"));
        const int level = message.neighborhood_level.value_or(0);
        cell.find_child("center_full_system_message_label")
            .set_caption(replace_fields(
                tr("*CityNeighborhoodMessageLevelUp", "State level up: {value}.\nCongratulations!"), {{"value", level}}));
        cell.find_child("level_label").set_caption(to_text(level));
        cell.find_child("system_image").set_texture_name(icon("chat_icon_notice"));
        return;
    }

    std::string text;
    std::string_view image = "chat_icon_notice";
    if (message.type == user_role_changed) {
        // Roles are compared as ordered numbers, and a missing one counts as member. A rise that
        // ends at co_leader gives the co-leader text; with both fields missing the roles are
        // equal, no case matches and the text stays empty.
        const int role = message.role.value_or(member);
        const int old_role = message.old_role.value_or(member);
        if (role > old_role && role == leader)
            text = gendered(tr("*CityNeighborhoodChatChangeRoleLeader", "Appointed Leader"));
        else if (role > old_role && role == co_leader)
            text = gendered(tr("*CityNeighborhoodChatChangeRoleCoLeader", "Appointed Co-Leader"));
        else if (role < old_role && old_role == co_leader)
            text = gendered(tr("*CityNeighborhoodChatChangeRoleDisrateCoLeader", "Disappointed Co-Leader"));
    } else if (message.type == user_joined) {
        text = gendered(tr("*CityNeighborhoodChatUserJoin", "user join"));
        image = "chat_icon_entrance";
        request_joined_profile(message);
    } else if (message.type == user_left) {
        // One event type covers both ways out: a non-empty decision selects the kick text, while
        // an absent or empty one means that the player left.
        const bool kicked = message.decision && !message.decision->empty();
        text = kicked ? gendered(tr("*CityNeighborhoodChatUserKick", "user kicked"))
                      : gendered(tr("*CityNeighborhoodChatUserLeft", "user left"));
        image = "chat_icon_leave";
    }
    cell.find_child("user_name_label").set_caption(neighborhood_utils::get_player_info_name(&profile));
    show_avatar(cell.find_child("person_image"), profile.avatar_url);
    cell.find_child("low_system_message_label").set_caption(text);
    cell.find_child("system_image").set_texture_name(icon(image));
}

// The moves are relative, so this must run once per freshly loaded cell; a second run would shift
// everything again. With distance 4, inset 6 and low 20, a cell with a decision grows by 30, its
// time label moves by 30, the bubble by 24 and the decision bar by 4. Without a decision the cell
// grows by 10, the time label moves by 10 and both bubbles by 4.
void ui_chat_utils::set_decision_line(const widget& cell, const chat_message& message, bool is_own_join) const
{
    const double distance = get_widget_distance();
    const double inset = get_insight_widget_distance();
    const double low = get_system_low_message_high();
    // A player's own join shows no decision, even if the record carries one. That is why
    // own_message_bg is moved in the second branch alone.
    const bool shown = !is_own_join && message.decision && !message.decision->empty();
    const widget time_label = cell.find_child("time_label");
    if (shown) {
        cell.set_height(cell.rect().height + low + distance + inset);
        time_label.move_by({0, low + distance + inset});
        cell.find_child("message_bg").move_by({0, low + distance});
        cell.find_child("low_message_bg").move_by({0, distance});
        cell.find_child("low_message_label")
            .set_caption(replace_fields(tr("*CityNeighborhoodChatDecision", "Decision: {user_name}"),
                {{"user_name", display_name(*message.decision)}}));
        return;
    }
    cell.set_height(cell.rect().height + distance + inset);
    time_label.move_by({0, distance + inset});
    cell.find_child("message_bg").move_by({0, distance});
    cell.find_child("own_message_bg").move_by({0, distance});
    cell.find_child("low_message_bg").hide();
}

void ui_chat_utils::request_joined_profile(const chat_message& message)
{
    city_chat* open_chat = chat();
    // Asks once per player while the set keeps the id, and not for records marked offline. The id
    // goes in before the request is sent, so cells built while the answer is pending don't ask
    // again.
    if (!open_chat || !m_manager || message.offline.value_or(false) || open_chat->set_unique_user_id.contains(message.user_id))
        return;
    open_chat->set_unique_user_id.insert(message.user_id);
    // The callback captures the window handle and a copy of the id, not this or the message, which
    // may be gone when the answer comes. The handle is turned into a city_chat at that moment, and
    // a null result drops the answer.
    const window host = m_chat_dialog;
    const std::string user_id = message.user_id;
    m_manager->get_player_info(user_id, [host, user_id] {
        if (city_chat* open = host.scripting_object<city_chat>())
            open->update_join_user_info_widget(user_id);
    });
}

// Attachments: each gives the height that it adds to the cell.

double ui_chat_utils::set_attachment(const widget& cell, const chat_message& message, bool is_own)
{
    switch (message.type) {
    case message_types::help_request:
        return set_help_request(cell, message, is_own);
    case message_types::skin_ulocked:
        return set_skin_unlocked(cell, message);
    case message_types::request_skin_unlock:
        return set_skin_unlock_request(cell, message, is_own);
    case message_types::unique_emblem_element:
        return set_unique_emblem_element(cell, message);
    default:
        return 0;
    }
}

double ui_chat_utils::set_help_request(const widget& cell, const chat_message& message, bool is_own)
{
    // The layout holds two panels, one for the asker and one for the other members; is_own picks
    // one and the other is hidden.
    const widget panel = cell.find_child(is_own ? "owner_ask_material_bg" : "ask_material_bg");
    cell.find_child(is_own ? "ask_material_bg" : "owner_ask_material_bg").hide();
    panel.show();
    const double height = panel ? panel.rect().height + get_widget_distance() : 0;
    const object_info* material = find_type(message.item_id);
    // An unknown material still returns the height, because the panel is already shown and takes
    // up its place in the cell.
    if (!material || !panel)
        return height;

    panel.find_child("need_material_label")
        .set_caption(replace_fields(
            tr("*CityNeighborhoodChatAskMaterialWidgectText", "needed {material}"), {{"material", material->description}}));
    ui_utils::set_picture(panel.find_child("icon_material"), material->image_path);
    show_help_progress(panel, message);
    const int count = message.count.value_or(0);
    const int current = message.current.value_or(0);

    city_chat* open_chat = chat();
    if (is_own) {
        const clans_config* config = get_clans_config();
        // Whole seconds until the request lapses: lifetime minus age, floored, and held at 0 once
        // it is over. With a lifetime of 3600000 ms and an age of 500 ms, 3599500 ms are left,
        // which gives 3599. With no config the lifetime counts as 0.
        const double left = std::max(0.0,
            std::floor((static_cast<double>(config ? config->material_request_lifetime : 0)
                           - (static_cast<double>(framework().clock().tick()) - message.created_at))
                / ms_per_second));
        const std::string shown = neighborhood_utils::message_time_to_str(left);
        const widget timer = panel.find_child("time_ask_material_value_label");
        timer.set_caption(shown.empty() ? "0" : shown);
        panel.find_child("time_ask_material_label").set_caption(tr("*CityNeighborhoodChatAskMaterialTimeLeft", "time left:"));
        // The chat holds a single slot for the asker's own request, so the panel built last is the
        // one it refers to.
        if (open_chat)
            open_chat->owner_ask_material_data = {.ask_material_widget = panel, .timer_label = timer};
        return height;
    }

    const amount in_barn = framework().game().get_barn_items_count_by_type_id(material->type_id);
    const widget you_have = panel.find_child("you_have_material_label");
    you_have.set_caption(you_have_text(material->type_id));
    const widget button = panel.find_child("give_material_button");
    const chat_manager* chat_state = get_chat_manager();
    // The button needs stock in the barn, a request not yet filled, a manager that lets the player
    // write, and a connection. At 5 of 5 given it is inactive whatever the barn holds. A missing
    // chat manager doesn't count as offline.
    const bool can_give = in_barn > 0 && current < count && m_manager && m_manager->can_send_message()
        && !ui_utils::is_internet_connection_lost() && !(chat_state && chat_state->is_chat_offline());
    button.set_active(can_give);
    button.find_child("give_material_button_label").set_caption(tr("*CityNeighborhoodChatGiveMaterialButtonLabel", "Give"));
    // Both actions hold a copy of the message, since the tap comes after the caller's reference is
    // out of scope. The copy may be outdated by then, so give_material_button_action looks the
    // request up again.
    button.set_action([this, message] { give_material_button_action(message); });
    button.set_unactive_action([this, message] { give_pressed_while_inactive(message); });
    if (open_chat)
        open_chat->ask_material_vector.push_back(
            {.button = button, .item_id = material->type_id, .you_have_material_label = you_have, .rmid = message.rmid});
    return height;
}

void ui_chat_utils::give_pressed_while_inactive(const chat_message& message) const
{
    // An inactive button has several possible causes, and past the connection check just one gets
    // a message here: an empty barn. With the item in stock the cause is another one, such as a
    // filled request, and the tap ends silently.
    if (!m_manager || !chat_connection_check(*m_manager))
        return;
    if (!message.item_id || framework().game().get_barn_items_count_by_type_id(*message.item_id) > 0)
        return;
    framework().dialogs().show_message_box({.type = message_box_local_error,
        .dlg_text = tr("*CityNeighborhoodChatNoMaterialInBarn", "This material is not in Barn"),
        .button_text = tr("*CityOKButton", "OK"),
        .over_non_modals = true});
}

// Returns true once the command is handed over, not when the gift has gone through; that is known
// in the success callback.
bool ui_chat_utils::give_material_button_action(const chat_message& message)
{
    if (!m_manager || !chat_connection_check(*m_manager))
        return false;
    // Checks against the listed record and not the one the cell was built with. If the cell was
    // built at 4 of 5 and the list now says 5 of 5, current equals count and nothing is sent.
    const chat_message& request = live_request(m_manager, message);
    if (request.current.value_or(0) >= request.count.value_or(0) || !request.item_id)
        return false;
    // The item and requester are copied because request may refer into the message list, which can
    // change once the command is on its way.
    const object_type_id item_id = *request.item_id;
    const std::string requester = request.user_id;
    const window host = m_chat_dialog;
    neighborhood_manager* manager = m_manager;
    // On success the player's gifts are updated even if the chat was closed meanwhile; the chat's
    // own update needs the window to still hold a city_chat.
    m_manager->send_commit_material_request(
        item_id, requester,
        [manager, host, item_id, requester] {
            manager->update_neighborhood_gifts(own_user_id());
            if (city_chat* open = host.scripting_object<city_chat>())
                open->on_give_material_update(item_id, requester);
        },
        [] { errlog("{}the material request command failed", log_prefix); });
    return true;
}

std::string ui_chat_utils::building_name(const chat_message& message) const
{
    // An unknown building gives an empty name, and the callers then leave the label as the layout
    // has it.
    const object_info* building = find_type(message.item_id);
    return building ? misc_functions::get_dynamic_object_name(
                          *building, message.neighborhood_id.value_or(""), message.game_room_id.value_or(0))
                    : std::string();
}

double ui_chat_utils::set_skin_unlocked(const widget& cell, const chat_message& message)
{
    cell.find_child("person_image").hide();
    cell.find_child("user_name_label").hide();
    if (const std::string name = building_name(message); !name.empty())
        cell.find_child("skin_unlock_label")
            .set_caption(replace_fields(tr("*CityNeighborhoodSkinIsUnlocked", "{name} is available now!"), {{"name", name}}));
    const widget panel = cell.find_child("skin_unlock_bg");
    panel.show();
    panel.find_child("low_message_label")
        .set_caption(replace_fields(
            tr("*CityNeighborhoodChatDecision", "Decision: {user_name}"), {{"user_name", display_name(message.user_id)}}));
    panel.find_child("show_button_middle").set_action([this, message] { unlock_skin_show_button_cb(message, false); });
    return panel ? panel.rect().height + get_widget_distance() : 0;
}

double ui_chat_utils::set_skin_unlock_request(const widget& cell, const chat_message& message, bool is_own)
{
    cell.find_child("person_image").hide();
    cell.find_child("user_name_label").hide();
    if (const std::string name = building_name(message); !name.empty())
        cell.find_child("request_skin_unlock_label")
            .set_caption(replace_fields(
                tr("*CityNeighborhoodsSkinUnlock", "Request for restructuring: {quarter_name}"), {{"quarter_name", name}}));
    const widget panel = cell.find_child("skin_unlock_request_bg");
    panel.show();
    panel.find_child("low_message_label").set_caption(display_name(message.user_id));
    const widget right = panel.find_child("show_button_right");
    const widget middle = panel.find_child("show_button_middle");
    const widget cancel = panel.find_child("cancel_button");
    right.set_action([this, message] { unlock_skin_show_button_cb(message, false); });
    middle.set_action([this, message] { unlock_skin_show_button_cb(message, false); });
    neighborhood_manager* manager = m_manager;
    cancel.set_action([manager, message] {
        if (manager)
            manager->send_cancel_unlock_skin(message);
    });
    cancel.find_child("cancel_button_label")
        .set_caption(is_own ? tr("*CityNeighborhoodsSkinCancel", "Cancel") : tr("*CityNeighborhoodsSkinRefuse", "Refuse"));
    // The asker may withdraw the request, and a member with the unlock right may refuse it. Both
    // see the show button next to cancel, whose label tells the two cases apart; others see the
    // lone show button in the middle.
    const bool may_answer = is_own || (m_manager && m_manager->self_can_unlock_buildsites());
    right.set_visible(may_answer);
    cancel.set_visible(may_answer);
    middle.set_visible(!may_answer);
    // The buttons are left with the open chat together with the place and the asker, so that it
    // can reach them after the cell is built.
    if (city_chat* open_chat = chat())
        open_chat->request_skin_unlock_vector.push_back({.position_x = message.position_x.value_or(0),
            .position_y = message.position_y.value_or(0),
            .show_button_right = right,
            .cancel_button = cancel,
            .show_button_middle = middle,
            .owner_id = message.user_id});
    return panel ? panel.rect().height + get_widget_distance() : 0;
}

double ui_chat_utils::set_unique_emblem_element(const widget& cell, const chat_message& message) const
{
    cell.find_child("person_image").hide();
    cell.find_child("user_name_label").hide();
    // The right to edit the clan picks the panel. The editable one gets a button that opens the
    // emblem editor, while the plain one has no action set. Without a manager the plain panel is
    // used.
    const bool can_edit = m_manager && m_manager->self_can_edit_neighborhood();
    const widget editable = cell.find_child("get_unique_reward_bg_can_edit");
    const widget plain = cell.find_child("get_unique_reward_bg");
    const widget panel = can_edit ? editable : plain;
    (can_edit ? plain : editable).hide();
    panel.show();
    if (can_edit)
        panel.find_child("show_button_middle").set_action([this] { show_neighborhood_edit_emblem(); });
    panel.find_child("get_unique_reward_label")
        .set_caption(tr("*CityClansCompetitionsGetUniqueReward", "State received a unique emblem"));
    if (const object_info* reward = find_type(message.item_id))
        ui_utils::set_picture(panel.find_child("reward_texture"), reward->image_path);
    return panel ? panel.rect().height + get_widget_distance() : 0;
}

void ui_chat_utils::unlock_skin_show_button_cb(const chat_message& message, bool show_metro_style)
{
    const vector2 position(message.position_x.value_or(0), message.position_y.value_or(0));
    if (!m_manager)
        return;
    // The lookup goes through the game's current field, so away from the clan's room the player is
    // taken there first and the lookup waits for the callback.
    if (m_manager->is_in_neighborhood_room()) {
        show_object_by_pos(position, show_metro_style);
        return;
    }
    // The callback copies the position and the flag and reaches the helper through
    // get_ui_chat_utils(), so it holds neither this nor the message.
    m_manager->enter_own_neighborhood_room_custom_cb(
        [position, show_metro_style] { get_ui_chat_utils().show_object_by_pos(position, show_metro_style); });
}

void ui_chat_utils::show_object_by_pos(vector2 position, bool show_metro_style) const
{
    // The spot may be empty by the time the button is pressed; the call then ends with the view
    // unmoved.
    game_object* object = framework().game().get_field().object_by_position(position);
    if (!object)
        return;
    framework().scene_view().focus_on_object(*object, true);
    if (show_metro_style)
        show_metro_style_dialog(*object, "");
}

// Join requests.

void ui_chat_utils::build_managment_message(const widget& cell, const chat_message& message, bool has_unread_separator)
{
    if (!cell)
        return;
    cell.load_content("city_chat_managment_message_cell");
    const player_info profile = m_manager ? m_manager->get_player_info(message.user_id) : player_info();
    cell.find_child("clan_join_request_caption_label")
        .set_caption(tr("*CityNeighborhoodChatJoinRequestCaption", "Request for join to clan"));
    cell.find_child("user_name_label").set_caption(neighborhood_utils::get_player_info_name(&profile));
    cell.find_child("user_population_label").set_caption(tr("*CityNeighborhoodChatJoinRequestPopulation", "population"));
    cell.find_child("user_population_label_value")
        .set_caption(framework().formats().format_digit_compact(message.population.value_or(0), false, true));
    cell.find_child("level_label").set_caption(to_text(message.level.value_or(0)));
    show_avatar(cell.find_child("person_image"), profile.avatar_url);

    const std::string applicant = message.user_id;
    const window host = m_chat_dialog;
    neighborhood_manager* manager = m_manager;
    cell.find_child("move_button").set_action([manager, host, applicant] {
        if (!manager)
            return;
        // The chat is closed in the last of the three callbacks and not at the tap, so a visit
        // that doesn't get that far leaves it open.
        manager->visit_user_field(applicant, [] {}, [] {}, [host] {
            framework().windows().close_all_modals();
            if (city_chat* open = host.scripting_object<city_chat>())
                open->end_chat_dialog();
        });
    });
    const widget reject = cell.find_child("reject_button");
    reject.set_action([applicant] { get_ui_chat_utils().reject_button(applicant); });
    reject.find_child("reject_button_label").set_caption(tr("*CityNeighborhoodChatJoinRequestReject", "Reject"));

    const widget accept = cell.find_child("accept_button");
    const neighborhood_info own = m_manager ? m_manager->get_own_neighborhood() : neighborhood_info();
    // Free space sets the active state, which decides between the two actions below: with room the
    // tap accepts, without it the box about a full clan opens. A missing manager also counts as no
    // room.
    accept.set_active(m_manager && m_manager->has_neighborhood_free_space(&own));
    accept.set_action([applicant] { get_ui_chat_utils().accept_button(applicant); });
    accept.set_unactive_action([applicant] {
        // Both callbacks of the box refuse the applicant, so dismissing it settles the request;
        // reject_button still checks that the request is listed.
        const auto reject_applicant = [applicant] { get_ui_chat_utils().reject_button(applicant); };
        neighborhood_utils::show_neighborhood_is_full_msgbox({.on_ok_callback = reject_applicant,
            .on_close_callback = reject_applicant,
            .over_non_modals = true,
            .button_text = tr("*CityNeighborhoodCantAcceptCloseLabel", "Close")});
    });
    accept.find_child("accept_button_label").set_caption(tr("*CityNeighborhoodChatJoinRequestAccept", "Accept"));
    // Disabling is separate from the active state above: it tells whether the request is still
    // listed, not whether there is room.
    set_join_request_buttons(cell, applicant);
    city_chat* open_chat = chat();
    if (open_chat)
        open_chat->accept_button_vector.push_back(accept);

    cell.find_child("time_label").set_caption(perform_time(static_cast<double>(message_age(message))));
    if (open_chat)
        open_chat->update_previous_time_label();
    add_unread_separator(cell, has_unread_separator);
}

void ui_chat_utils::set_join_request_buttons(const widget& cell, std::string_view user_id) const
{
    const bool listed = m_manager && m_manager->has_listed_join_request(user_id);
    cell.find_child("accept_button").set_disabled(!listed);
    cell.find_child("reject_button").set_disabled(!listed);
}

void ui_chat_utils::follow_join_requests() const
{
    if (city_chat* open_chat = chat())
        open_chat->follow_join_requests();
}

void ui_chat_utils::accept_button(std::string_view user_id)
{
    // A request on its way out keeps its cell until the window's next list update, and answers no tap.
    if (!m_manager || !m_manager->has_listed_join_request(user_id) || !chat_connection_check(*m_manager))
        return;
    // The view is copied into a string because the callbacks may run after the caller's text is
    // gone.
    const std::string applicant(user_id);
    m_manager->send_accept_join_request(
        applicant, [applicant] { get_ui_chat_utils().join_request_success_cb(applicant); },
        [] {
            errlog("{}the join request could not be accepted", log_prefix);
            get_ui_chat_utils().follow_join_requests();
        });
    // The buttons are brought in line right after sending, without waiting for the answer. The
    // failure callback does it again, so that they match the list as it stands then.
    follow_join_requests();
}

// Reaching this callback does not mean that the player got in: a refusal is read from the
// manager's last rejected command. The request leaves the list first, as it is settled either way.
void ui_chat_utils::join_request_success_cb(const std::string& user_id)
{
    if (!m_manager)
        return;
    m_manager->remove_join_requests(user_id);
    follow_join_requests();
    const rejected_command& rejected = m_manager->get_last_rejected_command();
    // The last rejection may belong to another command, so the name, the applicant and the clan
    // must all match before it is reported. If the clan comparison gives no answer, it counts as a
    // mismatch.
    if (rejected.name != "neighborhood_accept_join_request" || rejected.member_id != user_id
        || !m_manager->is_own_neighborhood_id(rejected.neighborhood_id).value_or(false))
        return;
    std::string text;
    if (rejected.error_code == "request_not_found") {
        text = tr("*CityNeighborhoodChatUserRequestAlreadyProcessed", "Request was already processed by another user");
    } else {
        const player_info profile = m_manager->get_player_info(user_id);
        // The gender choice is resolved before the name goes in.
        text = format_string_by_values(tr("*CityNeighborhoodChatUserIsAlreadyInOtherClan",
                                           "{name} is already a member of another state, so [sex:he|she] can’t join "
                                           "your state."),
            {{"sex", profile.gender == vorn_female ? 1 : 0}});
        // A female profile picks index 1, "she", and others index 0, "he". Put in after that step,
        // a name that happens to contain square brackets is not read as a choice.
        text = replace_fields(text, {{"name", neighborhood_utils::get_player_info_name(&profile)}});
    }
    framework().dialogs().show_message_box({.type = message_box_local_error,
        .dlg_title = tr("*CityWarning", "Warning!"),
        .dlg_text = text,
        .button_text = tr("*CommonClose", "Close"),
        .over_non_modals = true});
}

void ui_chat_utils::reject_button(std::string_view user_id)
{
    // The same gates as for accepting, but free space plays no part, so a full clan can still
    // refuse.
    if (!m_manager || !m_manager->has_listed_join_request(user_id) || !chat_connection_check(*m_manager))
        return;
    const std::string applicant(user_id);
    m_manager->send_reject_join_request(
        applicant, [applicant] { get_ui_chat_utils().reject_request_success_cb(applicant); },
        [] {
            errlog("{}the join request could not be rejected", log_prefix);
            get_ui_chat_utils().follow_join_requests();
        });
    follow_join_requests();
}

void ui_chat_utils::reject_request_success_cb(const std::string& user_id)
{
    // Here the chat manager drops the request, where the accept path goes through the neighborhood
    // manager. Without a neighborhood manager the chat manager isn't asked for.
    if (chat_manager* chat_state = m_manager ? get_chat_manager() : nullptr)
        chat_state->drop_join_requests(user_id);
}

} // namespace city::neighborhood

namespace city::neighborhood {

void ui_chat_utils::show_neighborhood_edit_emblem() const
{
    // The keyboard is hidden before the manager is tested, so it goes away even when no editor
    // opens.
    hide_keyboard();
    neighborhood_manager* manager = m_manager;
    if (!manager)
        return;
    const neighborhood_info own = manager->get_own_neighborhood();
    // The callback holds the manager pointer by value and asks for the clan id when the edit
    // completes, so the change carries the id that holds then and not the one read at opening.
    const window editor = create_dialog(ui_neighborhood_edit_emblem,
        ui_neighborhood_edit_emblem_params{.neighborhood_emblem_info = own.emblem,
            .complete_callback =
                [manager](const emblem_info& edited) {
                    // Only the emblem's six fields go with the change.
                    neighborhood_patch change{.id = manager->get_own_neighborhood().id};
                    change.emblem = edited;
                    manager->change_neighborhood(&change, [] {}, [] {});
                }});
    if (!editor) {
        errlog("{}failed to create ui_neighborhood_edit_emblem dialog", log_prefix);
        return;
    }
    editor.do_modal();
}

} // namespace city::neighborhood
