#include "headless/checks/random_player.h"

#include "engine/city_data.h"
#include "engine/commands/command_keys.h"
#include "engine/craft/craft_object_base.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/friends.h"
#include "engine/scene/buff_object.h"
#include "engine/transport/transit.h"
#include "engine/ui/internal/list_control.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "headless/fake_chat_server.h"
#include "headless/fake_server.h"
#include "headless/widget_path.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::headless {
namespace {

constexpr std::string_view entering_steps[] = {"open", "tap-object", "action"};
constexpr std::string_view changing_steps[] = {"set", "give", "response", "remove", "start-quest", "start-tutorial"};

constexpr std::array passing_times = {"jump 20ms", "jump 100ms", "wait 300ms", "jump 500ms", "jump 1s", "jump 1s",
    "jump 3s", "jump 10s", "jump 1m", "jump 10m", "jump 1h", "jump 2d"};
constexpr std::array server_moods = {
    "refuse", "refuse after 1s", "refuse after 1m", "delay 300ms", "delay 2s", "delay 1m"};

window front_modal()
{
    return framework().windows().get_active_modal_dialog();
}

void collect_shown(const widget& root, std::vector<widget>& shown)
{
    if (!root.visible() || root.disabled())
        return;
    shown.push_back(root);
    for (const widget& child : root.children())
        collect_shown(child, shown);
}

bool is_button(const widget& candidate)
{
    return candidate.node()->is_button();
}

bool is_leaf(const widget& candidate)
{
    return candidate.childs_count() == 0;
}

bool has_cells(const widget& candidate)
{
    return candidate.control<list_control>() && list_widget(candidate).cell_count() > 0;
}

std::string step_on(std::string_view step, const widget& target)
{
    return target ? fmt::format("{} {}", step, as_word(path_of(target))) : "";
}

} // namespace

std::string as_word(const std::string& text)
{
    return text.find_first_of(" \"#\\\n") == text.npos ? text : json_value(text).dump();
}

random_player::random_player(
    dice chance, const fake_server& server, const fake_chat_server& chat, const std::vector<script_line>& history)
    : m_dice(chance), m_server(server), m_chat(chat)
{
    for (const script_line& line : history) {
        if (contains(entering_steps, line.words.front().text))
            m_entrances.push_back("try " + line.source);
        if (contains(changing_steps, line.words.front().text))
            m_changes.push_back("try " + line.source);
    }
}

std::string random_player::next_step()
{
    static constexpr std::pair<std::size_t, std::string (random_player::*)()> moves_by_percent[] = {
        {31, &random_player::tap_button},
        {4, &random_player::tap_anything},
        {2, &random_player::tap_cell},
        {8, &random_player::tap_object},
        {4, &random_player::drag},
        {4, &random_player::move_finger},
        {4, &random_player::press_back},
        {11, &random_player::enter_again},
        {6, &random_player::send_again},
        {3, &random_player::change_again},
        {1, &random_player::change_money},
        {12, &random_player::pass_time},
        {7, &random_player::upset_server},
        {3, &random_player::send_state},
    };

    m_unlisted.clear();
    std::string step;
    while (step.empty()) {
        std::size_t thrown = m_dice.below(100);
        const auto* move = moves_by_percent;
        while (thrown >= move->first)
            thrown -= move++->first;
        step = (this->*move->second)();
    }
    return step;
}

std::string random_player::sending_step(const wire_command* after)
{
    std::string step;
    for (int tries = 0; step.empty() && tries < 10; ++tries) {
        switch (m_dice.below(after ? 12 : 8)) {
        case 0: step = send_again_sound(); break;
        case 1: step = send_to_neighbour(nullptr); break;
        case 11: step = send_to_neighbour(after); break;
        case 4: step = tap_cell(); break;
        case 5: step = tap_object(); break;
        case 6:
        case 7: step = enter_again(); break;
        case 8: step = tap_object_of(*after); break;
        case 9: step = send_again_step(*after); break;
        case 10: step = send_again_sound(); break;
        default: step = tap_button(); break;
        }
    }
    return step;
}

widget random_player::pick_widget(bool (*test)(const widget&))
{
    std::vector<widget> shown;
    const widget modal = front_modal();
    collect_shown(modal ? modal : desktop(), shown);
    for (const widget& each : shown)
        if (each.control<list_control>())
            m_list_sizes.insert(list_widget(each).cell_count());
    std::erase_if(shown, std::not_fn(test));
    return shown.empty() ? widget() : m_dice.pick(shown);
}

std::string random_player::pick_point()
{
    const widget target = pick_widget(is_leaf);
    const vector2 point = center_of((target ? target : desktop()).screen_rect());
    return fmt::format("{:.0f},{:.0f}", point.x, point.y);
}

std::string random_player::tap_button()
{
    return step_on("try-tap", pick_widget(is_button));
}

std::string random_player::tap_anything()
{
    return "try-tap " + (m_dice.below(4) == 0 ? "1,1" : pick_point());
}

/// It scrolls there, which brings other buttons into view.
std::string random_player::tap_cell()
{
    const widget list = pick_widget(has_cells);
    if (!list)
        return "";
    const std::size_t cell = m_dice.below(static_cast<std::size_t>(list_widget(list).cell_count()));
    return "try try-tap " + as_word(fmt::format("{}/{}", path_of(list), cell));
}

std::string random_player::tap_object()
{
    const auto objects = field().get_objects();
    return front_modal() || objects.empty() ? "" : fmt::format("tap-object {}", m_dice.pick(objects)->id());
}

/// An object that the command names, if the field has one.
std::string random_player::tap_object_of(const wire_command& command)
{
    std::vector<object_id> named;
    for (const auto& [key, value] : command.params.all())
        if (const auto id = to_exact_integer(value); id && *id > 0 && field().get_object_by_id(*id))
            named.push_back(*id);
    return front_modal() || named.empty() ? "" : fmt::format("try tap-object {}", m_dice.pick(named));
}

std::string random_player::drag()
{
    const std::string from = front_modal() ? pick_point() : "";
    return from.empty() ? "" : fmt::format("drag {} {}", from, pick_point());
}

/// A slow drag, in the middle of which anything may happen.
std::string random_player::move_finger()
{
    const bool was_down = std::exchange(m_is_finger_down, !m_is_finger_down || m_dice.below(2) == 0);
    return (!was_down ? "press " : m_is_finger_down ? "move " : "release ") + pick_point();
}

std::string random_player::press_back()
{
    return front_modal() ? "back" : "";
}

std::string random_player::travel()
{
    // Half the time, where the player has friends, a friend's main city: what was sent from the player's own field
    // must not land on a field of the same room that another owns.
    std::vector<std::string> friends;
    for (const std::string& user_id : framework().friends().get_friends())
        if (framework().friends().is_real_friend_id(user_id) && user_id != game().owner_id)
            friends.push_back(user_id);
    if (!friends.empty() && m_dice.below(2) == 0)
        return fmt::format("try travel {} of {}", vorn_city_tarvelund_room_id, m_dice.pick(friends));
    // Now and then another clan's room, through the member whose field the server keeps for it: what was sent from
    // the player's own clan must not land there.
    std::vector<std::string> clan_rooms;
    for (const auto& section : framework().data().sections("places"))
        for (const json_view place : section.content.elements())
            if (place["neighborhood_id"] && place["owner"].text() != game().user_id)
                clan_rooms.push_back(fmt::format("try travel {} of {} in clan {}", place["room"].small(),
                    place["owner"].text(), place["neighborhood_id"].text()));
    if (!clan_rooms.empty() && m_dice.below(2) == 0)
        return m_dice.pick(clan_rooms);
    std::vector<int> others;
    for (const room_description& room : framework().rooms_api().get_rooms_info())
        if (!room.name.empty() && (room.id != game().room_id || !game().is_own_field()) &&
            (room.opened || m_dice.below(4) == 0))
            others.push_back(room.id);
    return others.empty() ? "" : fmt::format("try travel {}", m_dice.pick(others));
}

std::string random_player::outside_change()
{
    const std::string& player = game().user_id;
    const std::vector<chat_extension_params> history = m_chat.room_history();
    // Members that the sample clans list, those that the room's messages have named (a newcomer, a member's new id),
    // and newcomers.
    std::vector<std::string> members{"2002", "3003", "3004", "5005", "5006"};
    for (const chat_extension_params& message : history)
        for (const std::string_view key : {"user_name", "decision", "from_user_id"})
            if (const std::string named = message.get_string(key);
                !named.empty() && named != player && !contains(members, named))
                members.push_back(named);
    const auto member = [&] { return m_dice.pick(members); };
    // Of what the room holds, the help requests that are still short.
    std::vector<const chat_extension_params*> requests;
    for (const chat_extension_params& message : history)
        if (message.get_integer("msg_type") == 2 && message.get_integer("current") < message.get_integer("count"))
            requests.push_back(&message);

    const millis time = game().get_server_time_msec() + ++m_messages;
    json_value params = json_value::object();
    const auto set = [&params](std::string_view key, auto value) { params.set(key, value); };
    set("user_name", member());
    switch (m_dice.below(21)) {
    case 0:
        // A newcomer, let in by the player or another member.
        set("msg_type", 3);
        set("level", m_dice.pick(std::array{1, 12, 40}));
        set("decision", m_dice.below(2) == 0 ? player : member());
        break;
    case 1:
        set("msg_type", 4);
        set("decision", "");
        break;
    case 2:
        // A member removed by another, or by the player.
        set("msg_type", 4);
        set("decision", m_dice.below(2) == 0 ? player : member());
        break;
    case 3:
        // Now and then the player himself is removed.
        set("msg_type", 4);
        if (m_dice.below(3) == 0)
            set("user_name", player);
        set("decision", member());
        break;
    case 4:
        // A member's role, or the player's, changed by another.
        set("msg_type", 7);
        if (m_dice.below(3) == 0)
            set("user_name", player);
        set("role", static_cast<std::int64_t>(m_dice.below(3)));
        set("old_role", static_cast<std::int64_t>(m_dice.below(3)));
        set("decision", member());
        break;
    case 5:
        // The clan's settings.
        set("msg_type", 8);
        set("description", m_dice.pick(std::array{"Stone masons", "Bridge builders", ""}));
        set("min_level", m_dice.pick(std::array{1, 10, 45}));
        set("country", m_dice.pick(std::array{"Velmark", "Osterland"}));
        set("access_type", static_cast<std::int64_t>(m_dice.below(3)));
        if (m_dice.below(2) == 0)
            set("emblem",
                R"({"bg_index":1,"bg_color":3,"border_index":2,"border_color":0,"symbol_index":4,)"
                R"("symbol_color":1})");
        break;
    case 6:
        // A member asks for help, or the player's own request comes back.
        set("msg_type", 2);
        if (m_dice.below(3) == 0)
            set("user_name", player);
        set("item_id", m_dice.pick(std::array{9001, 9002}));
        set("count", 5);
        set("rmid", static_cast<std::int64_t>(40 + m_dice.below(4)));
        break;
    case 7:
    case 8: {
        // Help given on a request that the room holds: a unit more, or all of it.
        if (requests.empty())
            return outside_change();
        const chat_extension_params& request = *m_dice.pick(requests);
        const std::int64_t count = request.get_integer("count");
        set("msg_type", 2);
        set("user_name", request.get_string("user_name"));
        set("item_id", request.get_integer("item_id"));
        set("count", count);
        set("current", m_dice.below(3) == 0 ? count : std::min(count, request.get_integer("current") + 1));
        if (const std::int64_t rmid = request.get_integer("rmid"); rmid != 0)
            set("rmid", rmid);
        set("decision", m_dice.below(3) == 0 ? player : member());
        break;
    }
    case 9: set("msg_type", 9); break;
    case 10:
    case 11:
    case 12:
        // The clan's experience; the player's own gain, as the chat echoes it, brings the clan competition's points
        // too.
        if (m_dice.below(3) == 0)
            set("user_name", player);
        set("msg_type", 21);
        set("neighborhood_exp", m_dice.pick(std::array{10, 125, 180, 310, 395, 1000, 50000}));
        break;
    case 13:
        set("msg_type", 22);
        set("neighborhood_level", m_dice.pick(std::array{2, 3, 11}));
        break;
    case 14:
        // A member's new id.
        set("msg_type", 25);
        set("from_user_id", member());
        set("user_name", fmt::format("{}", 6001 + m_dice.below(3)));
        break;
    case 15:
        set("msg_type", 30);
        set("nd_chest_number", static_cast<std::int64_t>(m_dice.below(3)));
        set("nd_chest_points", m_dice.pick(std::array{5, 120, 395, 400, 2000}));
        break;
    case 16:
        // A text, or a notice; a text that is not base64 where the chat encodes them is the game's to report.
        set("msg_type", static_cast<std::int64_t>(m_dice.below(2)));
        set("m", m_dice.pick(std::array{"SGVsbG8=", "Hello"}));
        break;
    case 17:
        // A newcomer asks to join, and may take it back.
        set("user_name", fmt::format("{}", 5007 + m_dice.below(2)));
        set("msg_type", m_dice.below(2) == 0 ? 5 : 10);
        set("expire_at", time + m_dice.pick(std::array{-1000, 3600000}));
        break;
    case 18:
        // Another member has changed the clan's room, or asks for a skin there, or has unlocked one.
        if (m_dice.below(2) == 0) {
            set("msg_type", 20);
            set("updated_time", fmt::format("{}", time / ms_per_second));
        } else {
            set("msg_type", m_dice.below(2) == 0 ? 24 : 23);
            set("x", m_dice.pick(std::array{4, 10, 14}));
            set("y", m_dice.pick(std::array{6, 10, 12}));
            set("expire_at", m_dice.pick(std::array<std::int64_t, 3>{-1, 0, time + 600000}));
        }
        break;
    default:
        // The clan's emblem has a new element, or a new governor.
        set("msg_type", m_dice.below(2) == 0 ? 26 : 27);
        break;
    }
    set("time", time);
    json_value message = json_value::object();
    message.set("params", std::move(params));
    return "chat receive " + message.view().dump();
}

std::string random_player::enter_again()
{
    return front_modal() || m_entrances.empty() ? "" : m_dice.pick(m_entrances);
}

/// A command that the game has sent, as a window that shows what no longer holds would send it, or as a client of
/// another version or a forged one would, with one parameter damaged. Its rules must refuse what the game cannot
/// afford now or what makes no sense, and leave no trace when they do.
std::string random_player::send_again()
{
    std::map<std::string, const wire_command*> sent;
    for (const wire_command& command : m_server.received())
        sent.emplace(send_again_step(command), &command);
    if (sent.empty())
        return "";
    const auto& [step, command] = *std::next(sent.begin(), static_cast<long>(m_dice.below(sent.size())));
    if (m_dice.below(2) == 0)
        return step;
    const bool is_keyless = command->params.all().empty();
    if (!is_keyless && m_dice.below(3) == 0)
        if (std::string unlisted = send_unlisted(*command); !unlisted.empty())
            return unlisted;
    // One of its keys, or now and then the room that it goes with undeclared. A command of no keys has only the room,
    // damaged as often, and goes out sound otherwise.
    const bool damages_room = m_dice.below(4) == 0;
    if (is_keyless && !damages_room)
        return step;
    const std::string name = damages_room ? "room_id" : m_dice.pick(command->params.all()).name;
    command_params damaged = as_a_window_sends(*command);
    const std::vector<std::string> others = named_otherwise(*command, name);
    damaged.set(name, others.empty() ? damaged_value(name, command->params.text(name)) : m_dice.pick(others));
    return forged(command->name, damaged);
}

/// Where the key's declaration marks what it names, the values of another record of that kind, as the kind gives
/// them: another member, another clan, one past the list's end; for "room_id", which every command goes with, another
/// room than the command's.
std::vector<std::string> random_player::named_otherwise(const wire_command& command, const std::string& key)
{
    const command_processor& processor = framework().cmd_processor();
    std::vector<const key_kind*> kinds;
    if (key == "room_id")
        kinds.push_back(processor.find_key_kind(command_room_kind));
    if (const command_keys* keys = processor.declared_keys(command.name, command.params))
        kinds.push_back(processor.find_key_kind(keys->kind_of(key)));
    command_params params = command.params;
    params.set("room_id", command.room_id);
    std::vector<std::string> others;
    for (const key_kind* kind : kinds) {
        if (!kind || !kind->others)
            continue;
        for (std::string& other : kind->others(params))
            if (other != params.text(key))
                others.push_back(std::move(other));
    }
    return others;
}

namespace {

/// The members that a type's record has, which tell the sort of storage item it is: the items that one list shows
/// have records of one shape, such as the mining location's resources with a carrying cost each.
struct record_shape {
    explicit record_shape(json_view source)
    {
        for (const auto& [member, value] : source.members())
            members.push_back(fmt::format("{}", member));
    }

    std::vector<std::string> members;
};

/// A storage item that a piece of a parameter names, by its name or, as a piece "ID:QUANTITY" of a load, by its type
/// id. Null for anything else.
const object_info* storage_item_named(const std::string& piece)
{
    const std::size_t colon = piece.find(':');
    const std::string record = piece.substr(0, colon);
    const auto number = to_exact_integer(record);
    if (number && colon == piece.npos)
        return nullptr;
    const object_info* info = number ? find_info(static_cast<object_type_id>(*number)) : find_info(record);
    return info && game().barn().contains(info->type_name) ? info : nullptr;
}

/// A table's list for the command's key; null when it has none.
template <class list, std::size_t size>
const list* list_of(const list (&lists)[size], std::string_view command, std::string_view key)
{
    const auto found =
        std::ranges::find_if(lists, [&](const list& each) { return each.command == command && each.key == key; });
    return found == std::end(lists) ? nullptr : found;
}

/// What the senders of a command list under a key, by their own list function: a storage item that one of them
/// lists is no damage, whatever shape the command has been sent with. A command that is not here is judged by the
/// shapes that it has been sent with.
struct storage_list {
    std::string_view command;
    std::string_view key;
    bool (*lists)(const object_info& item, const command_params& sent);
};

constexpr storage_list storage_lists[] = {
    // Each warehouse page sends it for what its own list offers for sale.
    {"sell_barn", "klass",
        [](const object_info& item, const command_params&) {
            return framework().cmd_processor().is_listed_for_sale(item);
        }},
    // The transit window loads what the vehicle's own station deals in.
    {"send_resources", "resources",
        [](const object_info& item, const command_params& sent) {
            const auto vehicle_id = to_exact_integer(sent.text("vehicle"));
            const auto station_id = to_exact_integer(sent.text("item_id"));
            const game_object* vehicle = vehicle_id ? field().get_object_by_id(*vehicle_id) : nullptr;
            const game_object* station = station_id ? field().get_object_by_id(*station_id) : nullptr;
            const auto kind = vehicle ? vehicle->info().facet<transit_info>().vehicle_kind : std::nullopt;
            return kind && station &&
                contains(resources_manager_api::get_load_resources(*kind, &station->info(), 0), item.type_name);
        }},
};

/// The keys by which a command names an object of the field that it is sent from, as a building's bubble names its
/// building. These commands name a type or a new object by them instead.
constexpr std::string_view object_keys[] = {"item_id", "ship_id"};
constexpr std::string_view naming_no_field_object[] = {"create", "move_from_barn", "sell_barn", "marketplace_publish",
    "neighborhood_send_material_request", "neighborhood_commit_material_request",
    "neighborhood_commit_material_response", "ask_material_gift"};

/// What the senders of a command list under a key that names a field object, by the engine's own list function: an
/// object of the field that none of them lists is no record for it. A command that is not here is sent with objects
/// that are not on the field alone.
struct object_list {
    std::string_view command;
    std::string_view key;
    bool (*lists)(const game_object& object, const command_params& sent);
};

bool is_craft(const game_object& object, const command_params&)
{
    return is_craft_object(object);
}

constexpr object_list object_lists[] = {
    // A buff's bubble runs that buff.
    {"run_buff", "item_id",
        [](const game_object& object, const command_params&) { return object.facet<buff_state>() != nullptr; }},
    // The craft buildings' windows.
    {"craft_put_contract", "item_id", is_craft},
    {"craft_pick_contract", "item_id", is_craft},
    {"craft_force_contract", "item_id", is_craft},
    {"craft_buy_slot", "item_id", is_craft},
    // The transit window sends a vehicle from the station that its tag names.
    {"send_resources", "item_id",
        [](const game_object& object, const command_params& sent) {
            const auto vehicle_id = to_exact_integer(sent.text("vehicle"));
            const game_object* vehicle = vehicle_id ? field().get_object_by_id(*vehicle_id) : nullptr;
            return vehicle && object.info().has_quest_tag(vehicle->info().facet<transit_info>().station_tag);
        }},
};

/// The ids of objects that are not on the field the player is on: those of the other places that the sample city
/// describes (his other rooms, the clans' rooms, a friend's city), and one that no object has. No sender on this field
/// lists them.
std::set<object_id> ids_off_the_field()
{
    std::set<object_id> ids;
    object_id highest = 0;
    for (const game_object* object : field().get_objects())
        highest = std::max(highest, object->id());
    for (const auto& section : framework().data().sections("places"))
        for (const json_view place : section.content.elements())
            for (const json_view object : place["country"]["field"]["object"].elements())
                if (const object_id id = object["id"].integer(); id > 0 && !field().get_object_by_id(id)) {
                    ids.insert(id);
                    highest = std::max(highest, id);
                }
    ids.insert(highest + 1);
    return ids;
}

} // namespace

/// A command that the game has sent, with a record that a window took from a list it showed replaced by another of
/// the same kind that no sender lists: a storage item that the player holds, which no sender's list function offers,
/// or, where the senders' lists are not known here, of a shape that the command has never been sent with under that
/// key. Its rules must refuse it.
std::string random_player::send_unlisted(const wire_command& command)
{
    // What a window took from its list is in what the game has sent, not in what this has made up.
    if (is_forged(command))
        return "";
    struct swap {
        std::string key;
        std::size_t piece = 0;
        std::string other; ///< The record in its place.
    };
    std::vector<swap> swaps;
    for (const auto& [key, value] : command.params.all()) {
        // The key names storage items when each piece of it does; the command has been sent with those shapes.
        const std::vector<std::string> pieces = split_keeping_empty(value, ',');
        if (!std::ranges::all_of(pieces, storage_item_named))
            continue;
        const storage_list* senders = list_of(storage_lists, command.name, key);
        std::set<std::vector<std::string>> sent_shapes;
        for (const wire_command& each : m_server.received())
            if (const std::string* sent = each.name == command.name ? each.params.find(key) : nullptr)
                for (const std::string& piece : split_keeping_empty(*sent, ','))
                    if (const object_info* info = storage_item_named(piece))
                        sent_shapes.insert(info->facet<record_shape>().members);
        const auto is_listed = [&](const object_info& info) {
            return senders ? senders->lists(info, command.params)
                           : sent_shapes.contains(info.facet<record_shape>().members);
        };
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            const bool by_id = pieces[index].find(':') != std::string::npos;
            for (const auto& [name, quantity] : game().barn()) {
                const object_info* info = find_info(name);
                if (!info || quantity <= 0 || is_listed(*info))
                    continue;
                swaps.push_back({key, index, by_id ? fmt::format("{}", info->type_id) : name});
            }
        }
    }
    // Or an object that a sender took from the field: one that is not on it, or another of it that no sender lists.
    std::vector<swap> field_swaps;
    for (const auto& [key, value] : command.params.all()) {
        if (!contains(object_keys, key) || contains(naming_no_field_object, command.name))
            continue;
        const auto id = to_exact_integer(value);
        if (!id || *id <= 0 || !field().get_object_by_id(*id))
            continue;
        for (const object_id other : ids_off_the_field())
            field_swaps.push_back({key, 0, fmt::format("{}", other)});
        if (const object_list* senders = list_of(object_lists, command.name, key))
            for (const game_object* other : field().get_objects())
                if (!senders->lists(*other, command.params))
                    field_swaps.push_back({key, 0, fmt::format("{}", other->id())});
    }
    if (!field_swaps.empty() && (swaps.empty() || m_dice.below(2) == 0))
        swaps = std::move(field_swaps);
    if (swaps.empty())
        return "";
    const swap& chosen = m_dice.pick(swaps);
    std::vector<std::string> pieces = split_keeping_empty(command.params.text(chosen.key), ',');
    std::string& piece = pieces[chosen.piece];
    const std::string record = piece.substr(0, piece.find(':'));
    piece.replace(0, record.size(), chosen.other);
    command_params damaged = as_a_window_sends(command);
    damaged.set(chosen.key, join(pieces, ","));
    m_unlisted = fmt::format("{} with {}={} in place of {}", command.name, chosen.key, chosen.other, record);
    return forged(command.name, damaged);
}

/// A command that the game has sent, sent again as it was.
std::string random_player::send_again_sound()
{
    const auto& received = m_server.received();
    if (received.empty())
        return "";
    return send_again_step(received[m_dice.below(received.size())]);
}

/// A command that the game has sent, or that one, sent again for the next or the previous record: a small whole
/// number among its parameters, such as a slot or a cell, one up or down.
std::string random_player::send_to_neighbour(const wire_command* command)
{
    const auto& received = m_server.received();
    if (!command && received.empty())
        return "";
    const wire_command& chosen = command ? *command : received[m_dice.below(received.size())];
    std::vector<std::pair<std::string, std::int64_t>> small;
    for (const auto& [key, value] : chosen.params.all())
        if (const auto number = to_exact_integer(value); number && *number >= 0 && *number < 100)
            small.emplace_back(key, *number);
    if (small.empty())
        return "";
    const auto& [key, number] = m_dice.pick(small);
    command_params moved = as_a_window_sends(chosen);
    moved.set(key, fmt::format("{}", number == 0 || m_dice.below(2) == 0 ? number + 1 : number - 1));
    return forged(chosen.name, moved);
}

/// A command that no window has sent, as a step; it is remembered as such.
std::string random_player::forged(const std::string& name, const command_params& params)
{
    std::string step = command_step(name, params);
    m_forged.insert(step);
    return "try " + step;
}

/// Whether this has made the command up: as it scheduled it, or with some of the keys that the clan adds to it on its
/// way out from the room where it went out, which need not be the room where this made it up. The room adds only the
/// keys that the command lacks, so a key that the command carried itself stays as it was scheduled; the clan's quests
/// add their counts behind counts that it carried, which its step leaves out.
bool random_player::is_forged(const wire_command& command) const
{
    std::vector<std::string_view> added;
    for (const std::string_view key : keys_added_on_the_way_out)
        if (command.params.find(key))
            added.push_back(key);
    for (std::size_t taken = 0; taken < (std::size_t{1} << added.size()); ++taken) {
        command_params scheduled = command.params;
        for (std::size_t index = 0; index < added.size(); ++index)
            if (taken & (std::size_t{1} << index))
                scheduled.erase(added[index]);
        if (m_forged.contains(command_step(command.name, scheduled)))
            return true;
    }
    return false;
}

std::string random_player::command_step(const std::string& name, const command_params& params)
{
    std::string step = "schedule " + as_word(name);
    const auto& all = params.all();
    for (auto each = all.begin(); each != all.end(); ++each) {
        // What the clan adds on the way out stands behind what the command carried under the same key, which is what
        // a look-up finds; sent again, the command goes out the same way and is given it again.
        const auto is_same_key = [&](const command_params::param& other) { return other.name == each->name; };
        if (contains(keys_added_on_the_way_out, each->name) && std::any_of(all.begin(), each, is_same_key))
            continue;
        step += " " + as_word(each->name + "=" + each->value);
    }
    return step;
}

command_params random_player::as_a_window_sends(const wire_command& command)
{
    command_params sent = command.params;
    sent.erase(quest_counts_key);
    return sent;
}

std::string random_player::send_again_step(const wire_command& command)
{
    return "try " + command_step(command.name, as_a_window_sends(command));
}

/// Numbers that no window sends: below 0, a fraction, one that is 2 once cut to 32 bits, a word, and the size of a
/// list that has been shown, one past its last cell, or that last cell. A name is swapped for another that the game
/// has sent under the same key, or else for any other name it has sent.
std::string random_player::damaged_value(const std::string& key, const std::string& value)
{
    if (const auto number = to_exact_integer(value)) {
        if (!m_list_sizes.empty() && m_dice.below(3) == 0) {
            const int size = *std::next(m_list_sizes.begin(), static_cast<long>(m_dice.below(m_list_sizes.size())));
            return fmt::format("{}", std::max(0, size - static_cast<int>(m_dice.below(2))));
        }
        const std::string damages[] = {
            fmt::format("{}", -std::max<std::int64_t>(*number, 1)), fmt::format("{}.5", *number), "4294967298", "lots"};
        return m_dice.pick(damages);
    }
    std::set<std::string> same_key;
    std::set<std::string> any_name;
    for (const wire_command& command : m_server.received()) {
        for (const auto& [name, other] : command.params.all()) {
            if (other == value || other.empty() || to_exact_integer(other))
                continue;
            (name == key ? same_key : any_name).insert(other);
        }
    }
    const std::set<std::string>& others = same_key.empty() ? any_name : same_key;
    return others.empty() ? "-1" : *std::next(others.begin(), static_cast<long>(m_dice.below(others.size())));
}

std::string random_player::change_again()
{
    return m_changes.empty() ? "" : m_dice.pick(m_changes);
}

std::string random_player::change_money()
{
    return m_dice.pick(std::array{"set gold 0", "set gold 3", "set gold 5000", "set coins 0", "set coins 5000000"});
}

std::string random_player::pass_time()
{
    return m_dice.pick(passing_times);
}

std::string random_player::upset_server()
{
    const bool is_http = m_dice.below(3) == 0;
    if (is_http ? m_server.is_next_request_scripted() : m_server.is_next_command_scripted())
        return "";
    return fmt::format("{} {}", is_http ? "http" : "server", m_dice.pick(server_moods));
}

/// As the game has it, or as it was a while ago: the server need not have accepted what came since.
std::string random_player::send_state()
{
    if (!std::exchange(m_has_checkpoint, true))
        return "checkpoint";
    return m_dice.pick(std::array{"reload", "reload", "reload", "rewind", "rewind", "checkpoint"});
}

} // namespace city::headless
