/*
 * Builds the rows of the request list and fills them from the request, its info and the sender's
 * profile. create_request_cell() chooses between a request face, a callback face, or a holder with
 * both, and each face is filled by a fixed run of steps over one request_cell. The steps depend on
 * each other: availability comes first because the button steps check it, and the right item comes
 * before the text because need_show_reward picks the label. The finished record is then copied
 * into the button handlers, which pass it to the actions in m_actions.
 */
#include "friends/requests/city_requests_cells.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/layouts.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/emblem_service.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view cell_layout = "city_requests_cell";
constexpr std::string_view reward_item_layout = "city_requests_reward_item";
constexpr std::string_view right_item_tag = "cell_right_item_bg";
// Space between neighbouring rewards; a single reward does not use it.
constexpr double reward_item_gap = 4;

/// The answer buttons and the tag of the icon inside each.
constexpr std::pair<std::string_view, std::string_view> answer_buttons[] = {
    {"cell_accpet", "cell_accept_image"},
    {"cell_send", "cell_send_image"},
    {"cell_receive", "cell_accept_image"},
};

// Pairs the name of an item in a reward with the texture that stands for it.
struct reward_icon {
    std::string_view item;
    std::string_view icon;
};

// The order matters: within one reward entry the pictures appear in the order of this table,
// whatever order the entry itself has.
constexpr reward_icon reward_icons[] = {
    {"exp", "icon_level"}, {"coins", "icon_coins"}, {"respect", "respect_heart"}, {"gold", "reg_icon_bucks"}};
// Only these two items can appear as property badges; others in the reward are passed over.
constexpr reward_icon property_icons[] = {{"exp", "xp_icon"}, {"coins", "coins_icon"}};

void set_icon(const widget& button, std::string_view icon_tag, std::string_view texture)
{
    button.find_child(icon_tag).set_texture_name(ui_utils::get_texture_name(texture));
}

/// A label that says nothing of its own reads "Apply".
std::string use_label(std::string_view key)
{
    // The key "Use" is treated like an empty one; other keys are looked up among the client
    // strings.
    if (key.empty() || key == "Use")
        return tr("*CommonUseButtonText", "Apply");
    return get_client_string(key);
}

// Id 0 means no object, so the factory is not asked. Callers check for null before they use the
// result.
const object_info* object_of(object_type_id id)
{
    return id == 0 ? nullptr : framework().object_factory().get_object_info_by_type_id(id);
}

} // namespace

// Keeps one line break, at the first empty line, and turns the line breaks after it into spaces.
// "Hi\n\nOne\nTwo" becomes "Hi\nOne Two", while "One\nTwo", which has no empty line, becomes "One
// Two".
std::string request_cells::get_post_description(std::string_view post)
{
    const auto runs_together = [](std::string_view text) { return replace_all(text, "\n", " "); };
    const std::size_t empty_line = post.find("\n\n");
    if (empty_line == std::string_view::npos)
        return runs_together(post);
    // The 2 skips both line breaks of the empty line; a single one is put back between the parts.
    return std::string(post.substr(0, empty_line)) + "\n" + runs_together(post.substr(empty_line + 2));
}

// Returns the widget that stands for the whole row: the holder when both faces are needed,
// otherwise the face itself.
widget request_cells::create_request_cell(const widget& list, const received_request& request, const rectangle& rect)
{
    if (m_model.is_need_callback(request)) {
        const widget holder = list.create_child(rect);
        // The faces are children of the holder, so their rectangle starts at 0, 0; using rect here
        // would add the row's offset twice.
        const rectangle inside{0, 0, rect.width, rect.height};
        // The dialog finds the two faces by these tags when it fades from one to the other, so
        // both must be direct parts of the same holder.
        create_request_cell_impl(holder, request, inside).set_tag(accept_state_tag);
        create_request_cell_callback_impl(holder, request, inside).set_tag(callback_state_tag).hide();
        return holder;
    }
    // A response has no request face to show first, so it starts with the callback face.
    if (is_ask_response(request))
        return create_request_cell_callback_impl(list, request, rect);
    return create_request_cell_impl(list, request, rect);
}

// Collects what the later steps share. Info stays null for a request the model does not know, and
// profile stays empty for a sender who is not found, so the steps check both.
request_cell request_cells::make_cell(const widget& parent, const received_request& request, const rectangle& rect) const
{
    request_cell data;
    data.request = request;
    data.info = m_model.info_of(request);
    if (const friend_profile* sender = framework().friends().find_friend(request.friend_id(), true))
        data.profile = *sender;
    // The row takes the place the list gives it, whatever size the layout was drawn at.
    data.cell = parent.create_child(cell_layout, rect).set_rect(rect);
    return data;
}

// Fills the face on which the player answers a request. The order of the calls is part of the
// contract.
widget request_cells::create_request_cell_impl(
    const widget& parent, const received_request& request, const rectangle& rect)
{
    request_cell data = make_cell(parent, request, rect);
    // Must precede the button steps: they leave the active state of a disabled button alone.
    update_availability(data);
    // Must precede fill_text(), since it sets need_show_reward, which decides between the narrow
    // and the wide label.
    fill_right_item(data);
    fill_text(data);
    fill_sender(data);
    fill_buttons(data);
    fill_cancel_button(data, data.info && data.info->can_discard);
    fill_right_item_action(data);
    return data.cell;
}

// The same run of steps for the face that offers to send something back. It has its own picture,
// text and button, and a separate flag for whether it may be discarded.
widget request_cells::create_request_cell_callback_impl(
    const widget& parent, const received_request& request, const rectangle& rect)
{
    request_cell data = make_cell(parent, request, rect);
    update_availability(data);
    fill_callback_right_item(data);
    fill_callback_text(data);
    fill_sender(data);
    fill_callback_button(data);
    fill_cancel_button(data, data.info && data.info->can_call_back_discard);
    fill_right_item_action(data);
    return data.cell;
}

// A missing profile blocks the cell only while the friends are still being queried. Once the query
// has completed, a request from an unknown sender can be answered too.
bool request_cells::is_disabled(const request_cell& data) const
{
    return !data.profile && !framework().friends().is_query_friends_completed();
}

void request_cells::update_availability(const request_cell& data) const
{
    const bool disabled = is_disabled(data);
    for (const auto& [tag, icon] : answer_buttons) {
        const widget button = data.cell.find_child(tag);
        set_icon(button, icon, "requests_disabled_ok");
        button.set_disabled(disabled);
    }
    data.cell.find_child(right_item_tag).set_disabled(disabled);
    // This button belongs to the whole list, so every cell sets it to the same value, which
    // depends on the query and not on the cell.
    m_accept_all_button.set_disabled(!framework().friends().is_query_friends_completed());
}

// Fills the right area with one picture and marks the cell as having a reward. If the layout has
// no such area, the mark stays unset and the text gets the label without a reward.
void request_cells::show_image(request_cell& data, std::string_view texture) const
{
    const widget area = data.cell.find_child(right_item_tag);
    if (!area)
        return;
    const rectangle room = area.rect();
    const widget image =
        framework().json_ui_manager().create_widget(area, "vorn_proxy_texture_widget", {0, 0, room.width, room.height});
    ui_utils::set_picture(image, texture);
    area.show();
    data.need_show_reward = true;
}

// Shows at most two badges. An item missing from the reward takes no slot: with coins alone, 50 of
// them, cell_property_1 reads "+50" and the second badge is left untouched.
void request_cells::show_properties(const request_cell& data) const
{
    if (!data.info)
        return;
    int filled = 0;
    for (const request_reward& entry : data.info->get_reward())
        for (const auto& [item, icon] : property_icons) {
            const std::optional<amount> value = entry.get_item(item);
            // The missing value is tested first, so filled grows only for values that exist; from
            // the third on they are skipped.
            if (!value || ++filled > 2)
                continue;
            const widget property = data.cell.find_child(fmt::format("cell_property_{}", filled));
            property.set_texture_name(ui_utils::get_texture_name(icon)).show().raise();
            property.find_child("property_value").set_caption(fmt::format("+{}", *value));
        }
}

// Uses the first badge for the calculated reward. Its caller does not call show_properties() for
// the same cell, so the slot is free.
void request_cells::show_transport_property(const request_cell& data) const
{
    if (data.request.calculated_reward <= 0)
        return;
    const widget property = data.cell.find_child("cell_property_1");
    property.set_texture_name(ui_utils::get_texture_name("coins_icon")).show().raise();
    property.find_child("property_value").set_caption(fmt::format("+{}", data.request.calculated_reward));
}

// Gathers the known items of the reward, creates a widget for each and lays them out in the right
// area. With no items, or with no area, the cell is left unchanged.
void request_cells::show_reward_items(request_cell& data, const request_info& info) const
{
    std::vector<std::pair<std::string_view, amount>> items;
    for (const request_reward& entry : info.get_reward())
        for (const auto& [item, icon] : reward_icons)
            if (const std::optional<amount> value = entry.get_item(item))
                items.emplace_back(icon, *value);
    const widget area = data.cell.find_child(right_item_tag);
    if (items.empty() || !area)
        return;

    const rectangle room = area.rect();
    std::vector<widget> made;
    for (const auto& [icon, value] : items) {
        const widget item = area.create_child(reward_item_layout);
        if (!item) {
            // A widget that cannot be created is logged and left out; the layout below counts only
            // those that were made.
            errlog("[city_requests_dialog] can't create reward item");
            continue;
        }
        item.find_child("reward_value").set_caption(fmt::format("x{}", value));
        item.find_child("reward_image").set_texture_name(ui_utils::get_texture_name(icon));
        made.push_back(item);
    }
    if (made.size() == 1) {
        // One item fills the area: its picture in the middle, its value at the right edge.
        const widget item = made.front();
        item.set_rect({0, 0, room.width, room.height});
        const widget image = item.find_child("reward_image");
        const widget value = item.find_child("reward_value");
        const rectangle picture = image.rect();
        image.set_position({(room.width - picture.width) / 2, (room.height - picture.height) / 2});
        value.set_position({room.width - value.rect().width, value.rect().y});
    } else {
        // Starting at minus one gap makes up for the gap added after the last item. Three items 30
        // wide give -4 + 3 * 34 = 98, which is 90 for the items and 8 for two gaps.
        double total = -reward_item_gap;
        for (const widget& item : made)
            total += item.rect().width + reward_item_gap;
        // Centres the row: with 200 of room and a total of 98, the first item starts at 51. A row
        // wider than the room gets a negative start and sticks out equally at both ends.
        double x = (room.width - total) / 2;
        for (const widget& item : made) {
            item.set_position({x, (room.height - item.rect().height) / 2});
            x += item.rect().width + reward_item_gap;
        }
    }
    // The mark is set only if something was made, so a cell whose widgets all failed still gets
    // the label without a reward.
    if (!made.empty()) {
        area.show();
        data.need_show_reward = true;
    }
}

// Picks what the right area shows by the kind of request. The first test that matches decides and
// returns, so the order of the branches counts; a kind that none of them knows falls to the
// general reward list at the end.
void request_cells::fill_right_item(request_cell& data) const
{
    if (!data.info) {
        return;
    }
    const request_info& info = *data.info;
    const received_request& request = data.request;
    if (is_ask_material(info) || is_ask_item(info))
        return show_image(data, request.image);
    if (is_ask_fuel(info)) {
        show_image(data, request.image);
        return show_properties(data);
    }
    if (is_accept_staff(info)) {
        const object_info* position =
            framework().object_factory().get_object_info_by_type_name(m_model.controller().processor().get_staff_position(request));
        // An unknown position leaves the area empty, and with it the label without a reward.
        if (position) {
            show_image(data, position->image_path);
            show_properties(data);
        }
        return;
    }
    if (is_accept_contract_help(info)) {
        if (const object_info* contract = object_of(request.contract_id)) {
            show_image(data, contract->shop_image_path);
            // The icon tells the two kinds of contract help apart: the subtype help_contract shows
            // the help icon, the rest the recover icon.
            data.cell.find_child(info.subtype == "help_contract" ? "cell_help_icon" : "cell_recover_icon").show();
        }
        return;
    }
    if (is_accept_social_contract_help(info)) {
        show_image(data, request.image);
        return show_properties(data);
    }
    if (is_accept_gift(info)) {
        if (const object_info* gift = object_of(request.item_id))
            show_image(data, gift->shop_image_path);
        return;
    }
    if (is_accept_transport(info)) {
        show_image(data, request.image);
        return show_transport_property(data);
    }
    if (is_accept_transport_back(info)) {
        if (request.calculated_reward > 0) {
            // Wraps the calculated reward in a temporary info so that show_reward_items() can draw
            // it. A reward of 120 becomes a single coins item reading "x120".
            request_info coins;
            coins.reward.push_back({{{"coins", request.calculated_reward}}});
            show_reward_items(data, coins);
        }
        return;
    }
    if (is_accept_material(info) || is_accept_animal(info))
        return show_image(data, request.image);
    show_reward_items(data, info);
}

// Gives a gift only for a response that is a thanks; in other cases, and when info is null, the
// result is empty. The text and the button label both rely on it to tell a thanks from an ordinary
// callback.
std::optional<send_gift_info> request_cells::thanks_gift(const request_cell& data)
{
    if (!data.info || !is_ask_response(data.request) || !is_ask_response_thanks(*data.info))
        return {};
    return m_model.get_send_gift(data.request.friend_id());
}

// A gift from the model comes first. Without one, the request that would be sent back is created
// and its reward shown; if there is no such request or no info for it, the area stays as it was.
void request_cells::fill_callback_right_item(request_cell& data)
{
    if (const std::optional<send_gift_info> gift = m_model.get_send_gift(data.request.friend_id()))
        return show_image(data, gift->image_path);
    const std::optional<received_request> back =
        m_model.controller().processor().create_callback_request(data.request);
    if (const request_info* info = back ? m_model.info_of(*back) : nullptr)
        show_reward_items(data, *info);
}

std::string request_cells::sender_name(const request_cell& data) const
{
    return data.profile ? social_api::get_normalized_user_name(*data.profile, social_api::user_name_city) : "";
}

// The post texts need a definite gender, so a missing profile and an unknown gender both fall back
// to male.
vorn_gender request_cells::sender_gender(const request_cell& data) const
{
    return data.profile && data.profile->gender != vorn_unknown ? data.profile->gender : vorn_male;
}

// Writes the request's text and, when the request names a neighborhood that the manager knows,
// turns the cell into an invitation with an emblem and its own labels. Without a manager or a
// known neighborhood the plain text is used.
void request_cells::fill_text(const request_cell& data) const
{
    const requests_processor& processor = m_model.controller().processor();
    neighborhood::neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    const auto clan = manager ? manager->get_neighborhood_info(data.request.neighborhood_id(), true) : nullptr;
    // An invitation takes the label beside the reward even without a reward picture, because the
    // emblem needs the room on the right.
    const widget text = data.cell.find_child(data.need_show_reward || clan ? "cell_info_with_reward" : "cell_info");
    text.show();
    if (!clan) {
        text.set_caption(get_post_description(
            processor.get_formatted_receive_post(data.request, sender_gender(data), sender_name(data))));
        return;
    }
    text.set_caption(get_post_description(processor.get_formatted_receive_post_with_params(
        data.request, sender_gender(data), {{"neighborhood", clan->name}, {"0", sender_name(data)}})));
    data.cell.find_child(right_item_tag).show();
    const widget place = data.cell.find_child("cell_emblem_place");
    place.show();
    if (neighborhood::emblem_model_service* emblems = neighborhood::emblem_model(); emblems && place)
        emblems->build_widget(place, clan->emblem, "cell_emblem_place");
    data.cell.find_child("cell_cancel_label").set_caption(tr("*CityNeighborhoodChatJoinRequestReject", "Cancel"));
    // Comes after update_availability(), which sets this icon too, and before fill_buttons(),
    // which may replace it, for example when the button is inactive.
    set_icon(data.cell.find_child("cell_accpet"), "cell_accept_image", "requests_show");
}

// A thanks is worded from the request itself, an ordinary callback from the request that would be
// sent back. If no such request can be made, the label is shown with the caption it already has.
void request_cells::fill_callback_text(const request_cell& data)
{
    const widget text = data.cell.find_child(data.need_show_reward ? "cell_info_with_reward" : "cell_info");
    text.show();
    const requests_processor& processor = m_model.controller().processor();
    if (thanks_gift(data)) {
        text.set_caption(get_post_description(
            processor.get_formatted_send_post(data.request, sender_gender(data), sender_name(data))));
        return;
    }
    if (const std::optional<received_request> back = processor.create_callback_request(data.request))
        text.set_caption(
            get_post_description(processor.get_formatted_send_post(*back, sender_gender(data), sender_name(data))));
}

void request_cells::fill_sender(const request_cell& data) const
{
    const widget avatar = data.cell.find_child("cell_avatar");
    // The default avatar is set first, so there is a picture to show while a remote one loads and
    // when there is no profile.
    avatar.set_seady_progress_as_image(social_api::get_default_avatar_name());
    if (data.profile) {
        const std::string picture = social_api::get_normalized_user_avatar(*data.profile);
        if (social_api::has_user_local_avatar(*data.profile))
            avatar.set_texture_name(picture);
        else
            avatar.set_remote_texture(picture);
    }
    data.cell.find_child("cell_name").set_caption(sender_name(data));
    // Level and platform come from the profile, so without one their widgets are not touched.
    if (!data.profile)
        return;
    data.cell.find_child("cell_exp").show();
    data.cell.find_child("cell_exp_value").set_caption(to_text(data.profile->level));
    data.cell.find_child("cell_platform")
        .set_texture_name(
            ui_utils::get_texture_name(social_api::get_normalized_user_platform(*data.profile, true)))
        .show();
}

// The handler gets its own copies of the action and the cell's data, because the record is a local
// of the create methods and is gone by the time of a tap. Changes made to the record after this
// call do not reach the handler. An empty action is ignored.
callback request_cells::bind(const std::function<void(const request_cell&)>& action, const request_cell& data) const
{
    return [action, data] {
        if (action)
            action(data);
    };
}

// Sets up the buttons of the request face. An ask gets the send button alone; other requests get
// the accept button, and a storable gift may have a second one for using the object right away.
void request_cells::fill_buttons(const request_cell& data) const
{
    const bool is_active = m_model.is_action_active(data);
    const widget accept = data.cell.find_child("cell_accpet");
    const widget send = data.cell.find_child("cell_send");
    const widget receive = data.cell.find_child("cell_receive");
    // An empty key gives an empty caption instead of being looked up.
    const auto label_of = [&](std::string_view key) { return key.empty() ? std::string() : get_client_string(key); };

    if (data.info && is_ask_request(data.request, *data.info)) {
        accept.hide();
        send.show().set_action(bind(m_actions.accept, data)).set_unactive_action(bind(m_actions.accept_unactive, data));
        // A disabled button keeps its state; activity matters only when the cell can be pressed at
        // all.
        if (!send.disabled()) {
            send.set_active(is_active);
            if (!is_active)
                set_icon(send, "cell_send_image", "requests_disabled_send");
        }
        send.find_child("cell_send_label").set_caption(label_of(data.info->receive_button));
        return;
    }

    const bool storable = requests_model::is_storable_gift(data);
    const bool is_new = data.info && is_new_gift(*data.info);
    if (storable)
        accept.set_action(bind(m_actions.accept, data)).set_unactive_action(bind(m_actions.accept_unactive, data));
    else
        accept.set_action(bind(m_actions.use_object, data));
    if (!accept.disabled()) {
        accept.set_active(is_active);
        if (!is_active)
            set_icon(accept, "cell_accept_image", "requests_disabled_ok");
        else if (storable && is_new)
            set_icon(accept, "cell_accept_image", "requests_storage");
    }
    const widget accept_label = accept.find_child("cell_accept_label");
    // The label follows the action: the info's own text for storing, "Apply" for a gift used
    // automatically, "Ok" for the rest.
    if (storable)
        accept_label.set_caption(label_of(data.info ? data.info->receive_button : ""));
    else if (requests_model::is_auto_use_gift(data))
        accept_label.set_caption(tr("*CommonUseButtonText", "Apply"));
    else
        accept_label.set_caption(tr("*CityOk", "Ok"));

    // The second button needs both a storable gift and the request's flag; otherwise the method
    // ends without showing it.
    if (!storable || !data.request.has_additional_button)
        return;
    receive.show().set_action(bind(m_actions.use_object, data));
    if (!receive.disabled()) {
        receive.set_active(is_active);
        if (!is_active)
            set_icon(receive, "cell_accept_image", "requests_disabled_ok");
        else if (is_new)
            set_icon(receive, "cell_accept_image", "requests_ok");
    }
    const widget receive_label = receive.find_child("cell_receive_label");
    if (requests_model::is_buildable_gift(data)) {
        // For a gift that can be built, the second button stays visible only if the request is
        // send_gift_new.
        if (data.request.name != "send_gift_new")
            receive.hide();
        receive_label.set_caption(use_label(data.info ? data.info->build_button : ""));
    } else {
        receive_label.set_caption(use_label(data.info ? data.info->use_button : ""));
    }
}

// The callback face is answered with the send button, so the accept button is hidden.
void request_cells::fill_callback_button(const request_cell& data)
{
    const bool is_active = m_model.is_action_active(data);
    data.cell.find_child("cell_accpet").hide();
    const widget send = data.cell.find_child("cell_send");
    send.show().set_action(bind(m_actions.accept, data)).set_unactive_action(bind(m_actions.accept_unactive, data));
    if (!send.disabled()) {
        send.set_active(is_active);
        if (!is_active)
            set_icon(send, "cell_send_image", "requests_disabled_send");
    }
    // A thanks takes its label from its own info, an ordinary callback from the info of the
    // request named in callback_request. If neither gives a key, the label keeps the layout's
    // text.
    std::string key;
    if (data.info && thanks_gift(data))
        key = data.info->send_button;
    else if (const request_info* back =
                 data.info ? m_model.controller().processor().get_request_info(data.info->callback_request) : nullptr)
        key = back->send_button;
    if (!key.empty())
        send.find_child("cell_send_label").set_caption(get_client_string(key));
}

// The caller passes the flag because the two faces read different ones. The action is bound even
// when the button is hidden.
void request_cells::fill_cancel_button(const request_cell& data, bool can_discard) const
{
    const widget cancel = data.cell.find_child("cell_cancel");
    cancel.set_visible(can_discard).set_action(bind(m_actions.cancel, data));
    // Runs after fill_text(), so a label given in the info replaces the one set there for a
    // neighborhood invitation.
    if (data.info && !data.info->receive_cancel_button.empty())
        cancel.find_child("cell_cancel_label").set_caption(get_client_string(data.info->receive_cancel_button));
}

// Makes the picture on the right a second way to accept, with the same response when the action is
// inactive.
void request_cells::fill_right_item_action(const request_cell& data) const
{
    const widget area = data.cell.find_child(right_item_tag);
    area.set_action(bind(m_actions.accept, data)).set_unactive_action(bind(m_actions.accept_unactive, data));
    if (!area.disabled())
        area.set_active(m_model.is_action_active(data));
}

} // namespace city
