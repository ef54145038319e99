// The frame of the chat's cells: times, the grouping of one sender's messages, the text bubble and the separator.

#include "neighborhood/chat_ui/ui_chat_utils.h"

#include "core/city_utils.h"
#include "core/sound/remote_music_player.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

// Turns chat messages into laid-out cells for the window bound by init. A builder loads a layout
// into the cell, settles whether the message gets a header with its time, then has the text and
// attachment set, and adds the unread separator last, since that step measures the finished cell.
// Headers depend on a map of group start times by sender, shared by the builders, so the order in
// which new messages are built affects the result. The free functions supply ages, captions,
// distances that vary by device, and the check made before chat actions.
constexpr std::string_view log_prefix = "[ui_chat_utils] ";
constexpr std::int64_t sec_in_min = 60;

constexpr std::array chat_samples = {remote_music_player::association{"0", "53_chat_window"}};

bool is_clan_event(int type)
{
    using namespace message_types;
    return type == user_joined || type == user_left || type == user_role_changed || type == level_up;
}

// Together with is_clan_event this decides what build_common_message accepts. A type in neither
// list, such as a notification or governor change, is logged there and gets no message layout.
bool is_common_text(int type)
{
    using namespace message_types;
    return type == text || type == help_request || type == request_skin_unlock || type == skin_ulocked;
}

// These messages force a header on themselves and on the message right after them, whatever the
// sender's grouping says.
bool is_skin_message(int type)
{
    return type == message_types::request_skin_unlock || type == message_types::skin_ulocked;
}

/// The kinds whose bubble background gives way to their attachment.
bool hides_bubble(int type)
{
    using namespace message_types;
    return type == help_request || type == request_skin_unlock || type == skin_ulocked || type == unique_emblem_element;
}

// Layouts differ in which children they have, so a missing widget is skipped. A negative distance
// moves the widget the other way, which happens when a cell ends up shorter than its layout.
void move_up(const widget& target, double by)
{
    if (target)
        target.move_by({0, by});
}

} // namespace

// The module's state.

void ui_chat_utils::init(const window& chat_dialog, neighborhood_manager* manager)
{
    m_chat_dialog = chat_dialog;
    // The manager is kept as a plain pointer and not owned here. It may be null, and the methods
    // that use it check for that.
    m_manager = manager;
}

city_chat* ui_chat_utils::chat() const
{
    // Looked up afresh on each call rather than cached, so callers test the result for null before
    // using the window.
    return m_chat_dialog.scripting_object<city_chat>();
}

ui_chat_utils& get_ui_chat_utils()
{
    return framework().component<ui_chat_utils>();
}

void register_ui_chat_utils(engine& host)
{
    // get_ui_chat_utils finds the component by this type, so registration has to come before its
    // first use.
    host.add_component<ui_chat_utils>();
}

const std::string& own_user_id()
{
    return framework().game().user_id;
}

// Times.

std::int64_t message_age(const chat_message& message)
{
    // Both times are in milliseconds. Rounding down means a message 2.5 seconds old counts as 2.
    const auto age = static_cast<std::int64_t>(
        std::floor((static_cast<double>(framework().clock().tick()) - message.created_at) / ms_per_second));
    // A message stamped at or ahead of the local clock would otherwise give zero or a negative
    // age.
    return std::max<std::int64_t>(age, 1);
}

std::string add_left_word(std::string_view text)
{
    return replace_fields(tr("*CityNeighborhoodLeft", "{some_time} left"), {{"some_time", text}});
}

std::string perform_time(double seconds)
{
    // An age of 59 gives "now", while 60 already goes through the short time string.
    if (seconds >= sec_in_min)
        return add_left_word(neighborhood_utils::message_time_to_short_str(seconds));
    return tr("*CityTimeNow", "now");
}

double get_widget_distance()
{
    // set_chat_message_text uses this both as the extra height of the bubble over its label and as
    // the gap added to the cell beside the bubble.
    return framework().device().is_tablet ? 15 : 10;
}

double get_insight_widget_distance()
{
    return framework().device().is_tablet ? 4 : 0;
}

double get_one_time_message_distance()
{
    // Taken off the height of a grouped cell along with its time label, and added to the rise of
    // the bubble tails.
    return framework().device().is_tablet ? 14 : 7;
}

double get_system_low_message_high()
{
    return framework().device().is_tablet ? 22 : 14;
}

bool city_play_chat()
{
    // The key has to match an entry of chat_samples.
    return remote_music_player::play_sample_association_impl("0", chat_samples);
}

bool chat_connection_check(const neighborhood_manager& manager)
{
    // The checks run from the widest cause to the narrowest and stop at the first failure, so one
    // tooltip appears at most.
    if (ui_utils::is_internet_connection_lost()) {
        neighborhood_utils::show_server_unavailable_tooltip();
        return false;
    }
    const chat_manager* chat = get_chat_manager();
    // With no chat manager the offline test is passed over, and the decision falls to
    // can_send_message.
    if (chat && chat->is_chat_offline()) {
        neighborhood_utils::show_chat_unavailable_tooltip();
        return false;
    }
    if (!manager.can_send_message()) {
        neighborhood_utils::show_server_unavailable_tooltip();
        return false;
    }
    return true;
}

// The grouping of one sender's messages.

bool ui_chat_utils::update_last_build_message_time_by_user_id(std::string_view user_id, std::int64_t seconds)
{
    // The lookup works on the view directly; a string is built just when a new sender has to be
    // inserted.
    auto found = m_last_build_message_time_by_user_id.find(user_id);
    if (found == m_last_build_message_time_by_user_id.end())
        found = m_last_build_message_time_by_user_id.emplace(std::string(user_id), sender_grouping()).first;
    // Another sender's message ends everyone else's group. If A, B and A write within a few
    // seconds, A's second message gets a header again. Entries are zeroed, not erased, so found
    // stays valid.
    for (auto& [other, grouping] : m_last_build_message_time_by_user_id)
        if (other != user_id)
            grouping = {};
    sender_grouping& own = found->second;
    // Time is measured from the message that opened the group, not from the latest one. With
    // current at 100, messages at 105 and 110 stay grouped, and one at 111 opens a new group,
    // leaving last at 100 and current at 111. A zero current means no open group, so the message
    // opens one whatever its time.
    if (seconds - own.current > interval_set_new_message || own.current == 0) {
        own.last = own.current;
        own.current = seconds;
        return true;
    }
    return false;
}

void ui_chat_utils::reset_last_build_message_time()
{
    // After this the next undecided message of any sender opens a group, because current is 0.
    for (auto& [user, grouping] : m_last_build_message_time_by_user_id)
        grouping = {};
}

void ui_chat_utils::swap_last_current_last_build_message_time(std::string_view user_id)
{
    // Despite the name nothing is exchanged: current steps back to last, and last keeps its value,
    // so a second call changes nothing more. With last 100 and current 111, the group start
    // returns to 100. An unknown sender is ignored.
    if (auto found = m_last_build_message_time_by_user_id.find(user_id);
        found != m_last_build_message_time_by_user_id.end())
        found->second.current = found->second.last;
}

void ui_chat_utils::move_user(std::string_view new_user_id, std::string_view old_user_id)
{
    auto found = m_last_build_message_time_by_user_id.find(old_user_id);
    if (found == m_last_build_message_time_by_user_id.end())
        return;
    // Copied before the erase, which destroys the entry that found points to.
    const sender_grouping moved = found->second;
    m_last_build_message_time_by_user_id.erase(found);
    // Any grouping already held under the new id is overwritten.
    m_last_build_message_time_by_user_id[std::string(new_user_id)] = moved;
}

// Building.

widget ui_chat_utils::load(const widget& cell, std::string_view layout) const
{
    // The open window builds the layout itself; without one the cell loads it directly. The
    // builders ignore the returned widget and search the cell, so they rely on the content ending
    // up under the cell either way.
    if (const city_chat* open_chat = chat())
        return open_chat->build_from_resource(layout, cell);
    cell.load_content(layout);
    return cell;
}

std::string ui_chat_utils::display_name(std::string_view user_id) const
{
    // Without a manager the name helper is given null and chooses the name itself.
    if (!m_manager)
        return neighborhood_utils::get_player_info_name(nullptr);
    const player_info profile = m_manager->get_player_info(user_id);
    return neighborhood_utils::get_player_info_name(&profile);
}

void show_avatar(const widget& image, const std::optional<std::string>& avatar_url)
{
    if (!image)
        return;
    const std::string placeholder = ui_utils::get_device_texture_name("default_avatar");
    // Set before the remote picture is requested, so the image has something to show meanwhile,
    // and keeps it when there is no address.
    image.set_texture_name(placeholder);
    image.set_seady_progress_as_image(placeholder);
    if (avatar_url)
        image.set_remote_texture(*avatar_url);
}

void show_help_progress(const widget& panel, const chat_message& message)
{
    // Absent numbers count as zero, so a request without them shows an empty range and "0 / 0".
    const int count = message.count.value_or(0);
    const int current = message.current.value_or(0);
    panel.find_child("progress_bar").set_range(0, count).set_pos(current);
    panel.find_child("progress_bar_label")
        .set_caption(replace_fields(tr("*CityNeighborhoodChatAskMaterialProgressLabel", "{cur_value} / {from_value}"),
            {{"cur_value", current}, {"from_value", count}}));
}

std::string you_have_text(object_type_id material)
{
    return replace_fields(tr("*CityNeighborhoodChatYouHaveMaterialLabel", "you have x{value}"),
        {{"value", framework().game().get_barn_items_count_by_type_id(material)}});
}

void ui_chat_utils::build_common_message(
    const widget& cell, chat_message& message, bool has_unread_separator, int index)
{
    if (!cell)
        return;
    city_chat* open_chat = chat();
    if (is_clan_event(message.type)) {
        load(cell, "city_chat_system_message_cell");
        cell.find_child("time_label").set_caption(perform_time(static_cast<double>(message_age(message))));
        if (open_chat)
            open_chat->update_previous_time_label();
        // A clan event breaks up the conversation, so the next new text message starts with a
        // header even if its sender wrote seconds earlier.
        reset_last_build_message_time();
        set_chat_system_message(cell, message);
    } else if (is_common_text(message.type)) {
        load(cell, "city_chat_common_message_cell");
        // The decision is stored in the message on its first build. Later builds reuse it and
        // leave the grouping map alone; asking the map again would compare the message with newer
        // group times and could change its header.
        const bool was_decided = message.show_time.has_value();
        bool show_time = was_decided ? *message.show_time
                                     : update_last_build_message_time_by_user_id(message.user_id,
                                           static_cast<std::int64_t>(std::floor(message.created_at / ms_per_second)));
        const chat_message_list* list = m_manager ? m_manager->get_common_messages() : nullptr;
        // The upper bound lets index equal the list's size, which still leaves index - 1 on the
        // last element. An index of 0 or one past that bound gives no previous message.
        const chat_message* previous =
            list && index > 0 && index <= std::ssize(list->messages) ? &list->messages[index - 1] : nullptr;
        // These cases add a header but never remove one. They don't touch the map, so a header
        // forced here does not move the start of the sender's group.
        show_time = show_time || has_unread_separator || index == 0 || is_skin_message(message.type) ||
            (previous && is_skin_message(previous->type));
        if (show_time)
            cell.find_child("time_label").set_caption(perform_time(static_cast<double>(message_age(message))));
        else
            cell.find_child("time_label").hide();
        set_chat_message_text(cell, message, show_time);
        if (show_time && open_chat) {
            // The index is cleared for a newly decided header, before the window refreshes its
            // earlier label; rebuilding a cell with a stored decision leaves it as it is.
            if (!was_decided)
                open_chat->last_show_time_idx = -1;
            open_chat->update_previous_time_label();
        }
        // Stores the final value, forced cases included, so a message first built under the unread
        // separator keeps its header when rebuilt without it.
        message.show_time = show_time;
    } else {
        vrblog("neighborhood", "{}unknown type {}", log_prefix, message.type);
    }
    add_unread_separator(cell, has_unread_separator);
}

void ui_chat_utils::build_notification_message(const widget& cell, chat_message& message, bool has_unread_separator)
{
    if (!cell)
        return;
    load(cell, "city_chat_notification_message_cell");
    // The answer is ignored because a notification is always shown with its header. The call still
    // matters: it ends other senders' groups and may open one for this sender.
    update_last_build_message_time_by_user_id(
        message.user_id, static_cast<std::int64_t>(std::floor(message.created_at / ms_per_second)));
    cell.find_child("time_label").set_caption(perform_time(static_cast<double>(message_age(message))));
    set_chat_message_text(cell, message, true);
    if (city_chat* open_chat = chat())
        open_chat->update_previous_time_label();
    add_unread_separator(cell, has_unread_separator);
}

void ui_chat_utils::add_unread_separator(const widget& cell, bool has_unread_separator) const
{
    if (!has_unread_separator)
        return;
    // Read before the separator is loaded into the same cell, so that it covers the message alone.
    // A message 80 high with a separator 20 high gives a cell of 100, with the separator at 80.
    const double height = cell.rect().height;
    load(cell, "city_chat_unread_separator_cell");
    const widget separator = cell.find_child("chat_unread_separator_bg");
    if (!separator)
        return;
    cell.set_height(height + separator.rect().height);
    separator.set_position({separator.rect().x, height});
    separator.child("chat_section_separator_label").set_caption(tr("*CityNeighborhoodChatNewMessage", "New message"));
}

void ui_chat_utils::set_chat_message_text(const widget& cell, const chat_message& message, bool show_time)
{
    // A record always has its text, if empty: help requests and notices carry none.
    if (!cell)
        return;
    // Notifications, skin unlocks and governor changes use the left-hand widgets for other
    // people's messages even when they carry the player's own id.
    const bool is_own = message.user_id == own_user_id() && message.type != message_types::notification &&
        message.type != message_types::skin_ulocked && message.type != message_types::governor_changed;
    const bool is_grouped = !show_time;
    const double distance = get_widget_distance();
    const double inset = get_insight_widget_distance();
    const double one_time = get_one_time_message_distance();
    const double loaded_height = cell.rect().height;

    widget label;
    std::string text = message.text;
    if (is_own) {
        label = cell.find_child("owner_message_label");
        cell.find_child("message_label_bg").hide();
        cell.find_child("person_image").hide();
        cell.find_child("chat_bubble_tail").hide();
        if (is_grouped)
            cell.find_child("owner_chat_bubble_tail").hide();
    } else {
        label = cell.find_child("message_label");
        cell.find_child("owner_message_label_bg").hide();
        cell.find_child("owner_chat_bubble_tail").hide();
        // For a governor change this id is the incoming governor, so the name and picture in the
        // cell are theirs; the outgoing one comes from from_user_id and appears in the text.
        std::string sender = message.user_id;
        if (message.type == message_types::governor_changed) {
            const player_info previous =
                m_manager ? m_manager->get_player_info(message.from_user_id.value_or("")) : player_info();
            const player_info next = m_manager ? m_manager->get_player_info(message.user_id) : player_info();
            // The gender choices are resolved before the names go in, so a name is never read as a choice.
            text = city_utils::get_gender_formatted_string(
                tr("*CityNeighborhoodChatGovernorChanged",
                    "Due to a long absence, the governor {prev_governor} was removed "
                    "from office. Greetings to the new governor {new_governor}"),
                previous.gender, next.gender);
            text = replace_fields(text,
                {{"prev_governor", neighborhood_utils::get_player_info_name(&previous)},
                    {"new_governor", neighborhood_utils::get_player_info_name(&next)}});
        }
        cell.find_child("user_name_label").set_caption(display_name(sender));
        const player_info profile = m_manager ? m_manager->get_player_info(sender) : player_info();
        show_avatar(cell.find_child("person_image"), profile.avatar_url);
        if (is_grouped) {
            cell.find_child("chat_bubble_tail").hide();
            cell.find_child("user_name_label").hide();
            cell.find_child("person_image").hide();
        }
    }
    if (!label)
        return;

    // The label grows with its text; the cell grows with the label and the attachment.
    label.set_caption(text);
    const double window_scale = chat() ? chat()->scale() : 1;
    // The width is fixed and the height left open, so the result tells how tall the wrapped text
    // becomes.
    const vector2 size = framework().dialogs().calc_text_size(text, label, label.rect().width * window_scale, 0);
    const double line = framework().dialogs().calc_text_size("Q", label, 0, 0).y;
    // Half a line is kept as slack, and the label never shrinks. At scale 1, a label 20 high with
    // text 50 high and a line of 16 grows by 38 to 58; text 10 high gives -2, so the label stays
    // at 20.
    const double growth = std::max(0.0, size.y - label.rect().height + line / 2);
    label.set_height((label.rect().height + growth) / window_scale);
    label.set_position({label.rect().x, distance / 2});

    // Returns the height the attachment needs, which is added to the cell below.
    const double attachment = set_attachment(cell, message, is_own);
    const widget name_label = cell.find_child("user_name_label");
    const double name_height = name_label ? name_label.rect().height : 0;
    const widget bubble = cell.find_child(is_own ? "owner_message_label_bg" : "message_label_bg");
    double bubble_height = 0;
    // A hidden bubble contributes no height, leaving the attachment to take its place.
    if (hides_bubble(message.type)) {
        bubble.hide();
    } else if (bubble) {
        bubble.set_height(label.rect().height + distance);
        bubble_height = bubble.rect().height + distance;
    }
    // With a name of 20, a label of 58, a distance of 10, no attachment and no inset, the bubble
    // is 68 and counts as 78, so the cell is 98 high.
    double height = name_height + bubble_height + attachment + inset;
    const widget time_label = cell.find_child("time_label");
    // A grouped cell gives back the room of its hidden time label: with a label of 14 and a
    // one-time distance of 7, 98 becomes 77.
    if (is_grouped)
        height -= time_label.rect().height + one_time;
    cell.set_height(height);

    // The change against the loaded layout, without the inset. Widgets that follow the cell's full
    // change in height add the inset back; the role label does not.
    const double grown = height - loaded_height - inset;
    move_up(cell.find_child("user_role_label"), grown);
    if (!is_grouped)
        move_up(time_label, grown + inset);
    move_up(cell.find_child("user_image_widget"), grown + inset);
    move_up(name_label, grown + inset);
    move_up(bubble, distance);
    move_up(cell.find_child(is_own ? "owner_ask_material_bg" : "ask_material_bg"), distance);
    move_up(cell.find_child("skin_unlock_request_bg"), distance);
    move_up(cell.find_child("skin_unlock_bg"), distance);
    const bool can_edit = m_manager && m_manager->self_can_edit_neighborhood();
    // The layout has a separate reward panel for players who may edit the neighborhood, so the one
    // moved depends on that right.
    move_up(cell.find_child(can_edit ? "get_unique_reward_bg_can_edit" : "get_unique_reward_bg"), distance);
    const widget tail = cell.find_child(is_own ? "owner_chat_bubble_tail" : "chat_bubble_tail");
    move_up(tail, distance + grown + (is_grouped ? time_label.rect().height : 0));
    // This comes on top of the move above, so the tail of a message with a header rises by
    // distance, grown and one_time together.
    move_up(cell.find_child("chat_bubble_tail"), one_time);
    move_up(cell.find_child("owner_chat_bubble_tail"), one_time);

    if (const widget avatar = cell.find_child("person_image")) {
        const double avatar_height = avatar.rect().height;
        // With a header the picture sits directly under the name: in a cell of 98 with a name of
        // 20 and a picture of 30, y is 48 and its top edge is at 78. This must follow the final
        // height.
        const double y = is_grouped ? height - avatar_height + one_time : height - name_height - avatar_height;
        avatar.set_position({avatar.rect().x, y});
    }
}

} // namespace city::neighborhood
