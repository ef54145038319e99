#include "headless/fake_server.h"

#include "engine/city_data.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "headless/checks/document.h"
#include "headless/transcript.h"
#include "support/containers.h"

#include <ranges>

namespace city::headless {
namespace {

/// The first scripted reply whose target fits, or else the usual one.
template <class Reply, class Test>
Reply take_reply(std::vector<Reply>& script, Test fits)
{
    const auto found =
        std::ranges::find_if(script, [&](const Reply& each) { return each.target.empty() || fits(each.target); });
    if (found == script.end())
        return {};
    Reply reply = std::move(*found);
    script.erase(found);
    return reply;
}

/// Takes out the replies that a step answers for; `why` tells what each was waiting for.
template <class Reply, class Why>
void take_untaken(std::vector<Reply>& script, const void* play, Why why, std::vector<std::string>& blamed)
{
    std::erase_if(script, [&](const Reply& each) {
        if (!is_blamed_in(each, play))
            return false;
        blamed.push_back(fmt::format("{}: {} came to take this reply", each.scripted_by, why(each.target)));
        return true;
    });
}

millis now()
{
    return framework().clock().tick();
}

/// The sample city's description of a place, or an empty view.
json_view find_place(const travel_destination& destination)
{
    for (const auto& section : framework().data().sections("places"))
        for (const json_view place : section.content.elements()) {
            if (place["room"].small() != destination.room_id)
                continue;
            const bool is_clan_room = !destination.neighborhood_id.empty() && place["neighborhood_id"];
            if (is_clan_room ? place["neighborhood_id"].text() == destination.neighborhood_id
                             : place["owner"].text() == destination.owner_id)
                return place;
        }
    return {};
}

/// A kept field with an answer's objects read into it by id, as the game's field reads them.
state_node merged_field(const state_node& kept, const state_node& changes)
{
    std::map<std::string, const state_node*, std::less<>> changed;
    for (const state_node& object : changes.get_childs_vector())
        if (object.get_name() == "object")
            changed[object.get_attribute("id")] = &object;
    state_node field(kept.get_name());
    for (const auto& [name, value] : kept.attributes())
        field.set_attribute(name, value);
    for (const auto& [name, value] : changes.attributes())
        field.set_attribute(name, value);
    for (const state_node& object : kept.get_childs_vector()) {
        const auto change = object.get_name() == "object" ? changed.find(object.get_attribute("id")) : changed.end();
        if (change == changed.end()) {
            field.append(object);
            continue;
        }
        if (!change->second->get_flag("removed"))
            field.append(change->second->completed_from(object));
        changed.erase(change);
    }
    for (const state_node& object : changes.get_childs_vector())
        if (object.get_name() == "object" && changed.erase(object.get_attribute("id")) && !object.get_flag("removed"))
            field.append(object);
    return field;
}

/// The attributes that a later answer has said of those that the refusal tells.
void take_attributes(state_node& told, const state_node& later)
{
    for (const auto& [name, value] : later.attributes())
        if (told.find_attribute(name))
            told.set_attribute(name, value);
}

/// How many children of each name the node holds.
std::map<std::string_view, int> names_counted(const state_node& node)
{
    std::map<std::string_view, int> counted;
    for (const state_node& child : node.get_childs_vector())
        ++counted[child.get_name()];
    return counted;
}

/// Each record that a later answer has told whole in its text, at whatever depth, takes the place of the one that the
/// refusal tells at the same place, with the attributes said beside it. A place is the names from the country down;
/// children that share a name are the elements of a list, which have no place of their own.
void take_records_told_whole(state_node& told, const state_node& later)
{
    const std::map<std::string_view, int> in_told = names_counted(told);
    const std::map<std::string_view, int> in_later = names_counted(later);
    for (const state_node& record : later.get_childs_vector()) {
        const std::string& name = record.get_name();
        const int* held_here = find_in(in_told, name);
        if (!held_here || *held_here != 1 || in_later.at(name) != 1)
            continue;
        state_node& held = *told.find(name);
        if (record.text().empty())
            take_records_told_whole(held, record);
        else {
            held.set_text(record.text());
            take_attributes(held, record);
        }
    }
}

/// A refusal tells the money, the storage and the records as they were before its command; what the answers to the
/// commands before it have said of the same counts since, and each record that they have told whole in its text (a
/// list that the server has generated anew, a board's orders among the boards), is what the server holds as it
/// refuses.
void take_values_said_since(state_node& refusal, const state_node& since)
{
    state_node* country = refusal.find("country");
    const state_node* said = since.find("country");
    if (!country || !said)
        return;
    take_attributes(*country, *said);
    for (const std::string_view table : {"barn", "resources"})
        if (state_node* told = country->find(table); told && said->find(table))
            take_attributes(*told, *said->find(table));
    take_records_told_whole(*country, *said);
}

/// A command goes out only declared, with the keys that its registration declares or that the clan adds to any command,
/// and with every key that it declares it always goes with. Where both the engine and a feature have the name, the
/// rules that the command names are the ones. A family of keys stands for the names that the command's object gives it.
void check_declared_keys(const wire_command& command)
{
    const command_processor& processor = framework().cmd_processor();
    const command_keys* keys = processor.declared_keys(command.name, command.params);
    if (!keys) {
        report_fault("{} goes out with no keys declared: its feature declares them as it registers the command (or, "
                     "where the server alone decides it, as a server command)",
            command.name);
        return;
    }
    std::vector<std::string> named; // What its families stand for in this command.
    std::vector<std::string> required = keys->required();
    for (const auto& [family, is_required, form] : keys->families()) {
        const key_family* names = processor.find_key_family(family);
        if (!names) {
            report_fault("{} declares the family of keys {{{}}}, which nothing adds", command.name, family);
            continue;
        }
        for (std::string& name : (*names)(command.params)) {
            if (is_required)
                required.push_back(name);
            named.push_back(std::move(name));
        }
    }
    for (const auto& [key, value] : command.params.all()) {
        if (contains(keys_added_on_the_way_out, key) || keys->declares(key) || contains(named, key))
            continue;
        report_fault("{} goes out with {}, which it does not declare: it declares {}", command.name, key,
            keys->describe().empty() ? "no keys" : keys->describe());
    }
    for (const std::string& key : required)
        if (!command.params.find(key))
            report_fault("{} goes out without {}, which it always goes with: it declares {}", command.name, key,
                keys->describe());
}

} // namespace

fake_server::fake_server()
{
    framework().cmd_processor().set_server_link(this);
    framework().http_service().set_link(this);
    framework().rooms_api().set_link(this);
    // A state loaded other than on arrival (a reload, a rewind, a full state) is no longer the field that was sent.
    framework().notify_center().subscribe(m_lifetime, [this](const notification& event) {
        if (event.is(events::country_make_render_after_parse_gs) && !m_is_arriving)
            m_arrived_on.reset();
    });
}

fake_server::~fake_server()
{
    framework().cmd_processor().set_server_link(nullptr);
    framework().http_service().set_link(nullptr);
    framework().rooms_api().set_link(nullptr);
}

void fake_server::add_responder(std::string_view command_name, responder respond, bool reads_game_state)
{
    m_responders[std::string(command_name)] = {std::move(respond), reads_game_state};
}

void fake_server::add_http_responder(std::string_view piece, http_responder respond, bool reads_game_state)
{
    m_http_responders[std::string(piece)] = {std::move(respond), reads_game_state};
}

bool fake_server::is_next_command_scripted() const
{
    return std::ranges::count(m_command_script, "", &command_reply::target) > 0;
}

bool fake_server::is_next_request_scripted() const
{
    return std::ranges::count(m_http_script, "", &http_reply::target) > 0;
}

std::vector<fake_server::landed_answer> fake_server::take_landed_answers(const void* play)
{
    std::vector<landed_answer> taken;
    std::erase_if(m_landed, [&](auto& each) {
        if (play && each.first != play)
            return false;
        taken.push_back(std::move(each.second));
        return true;
    });
    return taken;
}

std::vector<std::string> fake_server::take_untaken_replies(const void* play)
{
    std::vector<std::string> blamed;
    take_untaken(
        m_command_script, play,
        [](const std::string& name) {
            return name.empty() ? std::string("no command") : name == travel_name ? "no travel" : "no command " + name;
        },
        blamed);
    take_untaken(
        m_http_script, play,
        [](const std::string& piece) {
            return piece.empty() ? std::string("no request") : "no request for an address with " + piece;
        },
        blamed);
    return blamed;
}

void fake_server::forget_who_scripted(const void* play)
{
    for (command_reply& reply : m_command_script)
        if (is_blamed_in(reply, play))
            reply.scripted_by.clear();
    for (http_reply& reply : m_http_script)
        if (is_blamed_in(reply, play))
            reply.scripted_by.clear();
    take_landed_answers(play);
}

bool fake_server::refuses_at_once(std::string_view name) const
{
    return refuses_next(name) && next_reply(name)->delay == 0;
}

bool fake_server::refuses_next(std::string_view name) const
{
    const auto reply = next_reply(name);
    return reply != m_command_script.end() && !reply->is_success;
}

std::vector<command_reply>::const_iterator fake_server::next_reply(std::string_view name) const
{
    return std::ranges::find_if(
        m_command_script, [&](const command_reply& each) { return each.target.empty() || each.target == name; });
}

void fake_server::leave_out(std::string_view name, callback on_due)
{
    const auto reply = take_reply(m_command_script, [&](const std::string& target) { return target == name; });
    m_last_command_due = std::max(m_pending.empty() ? 0 : m_last_command_due, now() + reply.delay);
    // A refusal left out holds a travel as long as the refusal would have.
    const std::int64_t left_out = -std::ssize(m_received) - 1;
    const pending_place place = answer_at(m_last_command_due, [this, left_out, on_due = std::move(on_due)] {
        m_refusals_in_flight.erase(left_out);
        call_if_set(on_due);
    });
    if (!reply.is_success)
        m_refusals_in_flight.emplace(left_out, place);
}

state_node fake_server::transmit(state_node node) const
{
    node = transmit_unnoted(std::move(node));
    note_names_kept(node);
    return node;
}

state_node fake_server::transmit_unnoted(state_node node) const
{
    if (tamper_with_node)
        tamper_with_node(node);
    return node;
}

void fake_server::note_names_kept(const state_node& kept) const
{
    if (!m_remembers_names)
        return;
    note_names(kept, m_names_sent);
    const auto note_in = [this](const state_node& node, const auto& note_below) -> void {
        const std::string holder = node.get_name() + "/";
        for (const auto& [attribute, value] : node.attributes())
            m_names_sent_in.insert(holder + attribute);
        for (const state_node& child : node.get_childs_vector()) {
            m_names_sent_in.insert(holder + child.get_name());
            note_below(child, note_below);
        }
    };
    note_in(kept, note_in);
}

void fake_server::remember_names()
{
    m_remembers_names = true;
    // The server's messages come as the children "message" of the country's "messages", each read by its code.
    m_names_sent_in.insert("messages/message");
}

bool fake_server::has_sent_name_in(std::string_view node, std::string_view name) const
{
    return m_names_sent_in.contains(fmt::format("{}/{}", node, name));
}

void fake_server::send(const wire_command& command)
{
    check_declared_keys(command);
    m_received.push_back(command);
    m_sent_from[command.serial] = {current_field(), now()};
    auto reply = take_reply(m_command_script, [&](const std::string& name) { return name == command.name; });
    // The server answers as of the command: what the game does behind it before the answer comes, it has not yet
    // been told of.
    const command_answerer* answerer = find_in(m_responders, command.name);
    const bool is_read = answerer && reply.is_success && !reply.content;
    if (is_read)
        reply.content = answerer->respond(command);
    m_last_command_due = std::max(m_pending.empty() ? 0 : m_last_command_due, now() + reply.delay);
    const bool is_refused = !reply.is_success;
    // Behind a refusal, the game still holds what the refused command did: the answer is read again as the command
    // runs again once it has been taken back, and comes after that. So it is behind the answers given that the game
    // has yet to land: it runs again as they land beneath it, on what they bring with what the commands sent since
    // did on top, which is what the server holds.
    const bool is_read_again =
        is_read && answerer->reads_game_state && (!m_refusals_in_flight.empty() || has_given_unlanded());
    if (is_read_again)
        m_read_again.insert_or_assign(command.serial, read_answer{command, *reply.content});
    const pending_place place = next_place(m_last_command_due);
    deliver_at(
        place, [this, command, reply] { answer(command, reply); }, is_read_again);
    if (is_refused) {
        m_refusals_in_flight.emplace(command.serial, place);
        // The game sends it before it has landed the answers that the server has already given: the refusal tells
        // what they brought too.
        for (state_node& content : given_unlanded())
            m_said_before_refusals[command.serial].push_back(std::move(content));
    }
}

std::vector<state_node> fake_server::given_unlanded()
{
    forget_given_landed();
    std::vector<state_node> given;
    for (const auto& [serial, content] : m_given_unlanded)
        if (content)
            given.push_back(*content);
    return given;
}

bool fake_server::has_given_unlanded()
{
    forget_given_landed();
    return !m_given_unlanded.empty();
}

state_node fake_server::held_country_node(std::string_view name)
{
    return framework().game_state().save_country_node(name);
}

void fake_server::forget_given_landed()
{
    std::erase_if(m_given_unlanded,
        [](const auto& given) { return !framework().cmd_processor().is_answer_waiting(given.first); });
}

void fake_server::ran_again(std::int64_t serial)
{
    if (read_answer* read = find_in(m_read_again, serial))
        read->content = m_responders.find(read->command.name)->second.respond(read->command);
}

void fake_server::send(const http_request& request)
{
    if (!request.body.empty())
        trace("http_body {}", request.body);
    auto reply = take_reply(m_http_script, [&](const std::string& piece) { return holds_piece(request.url, piece); });
    const bool reads_game_state = reply.is_success && !reply.content &&
        std::ranges::any_of(m_http_responders,
            [&](const auto& each) { return each.second.reads_game_state && contains_text(request.url, each.first); });
    if (reads_game_state)
        return answer_when_refusals_are_in(request, reply, now() + reply.delay);
    answer_at(now() + reply.delay, [this, request, reply] { answer(request, reply); });
}

void fake_server::request_field(std::int64_t serial, const travel_destination& destination)
{
    const auto reply = take_reply(m_command_script, [](const std::string& name) { return name == travel_name; });
    if (!reply.is_success)
        return void(answer_at(now() + reply.delay, [serial, room = destination.room_id] {
            trace("server refused travel room_id={}", room);
            framework().rooms_api().on_arrival(serial, std::nullopt);
        }));
    arrive_when_refusals_are_in(serial, destination, now() + reply.delay);
}

void fake_server::arrive_when_refusals_are_in(std::int64_t serial, const travel_destination& destination, millis due)
{
    // The state of arrival is the game's own, which still holds what a command that the server refuses has done:
    // the refusals come first, as the server has refused before it lets the player in, and the answers behind them
    // may come after the field, and land on the field that their commands were sent from.
    deliver_at(
        place_behind_refusals(due), [this, serial, destination] { arrive(serial, destination); }, true);
}

fake_server::pending_place fake_server::place_behind_refusals(millis due)
{
    pending_place place = next_place(due);
    for (const auto& [serial, refusal] : m_refusals_in_flight)
        place = std::max(place, {refusal.first, refusal.second + 1});
    return place;
}

void fake_server::answer_when_refusals_are_in(const http_request& request, const http_reply& reply, millis due)
{
    // The answer is read from the game when it comes, in a turn of its own once the refusals before it have been
    // taken back; one that went out while the request waited comes first too.
    deliver_at(
        place_behind_refusals(due),
        [this, request, reply] {
            if (!m_refusals_in_flight.empty())
                return answer_when_refusals_are_in(request, reply, now());
            answer(request, reply);
        },
        true);
}

void fake_server::arrive(std::int64_t serial, const travel_destination& destination)
{
    // A refusal that went out while the player was on his way comes first too.
    if (!m_refusals_in_flight.empty())
        return arrive_when_refusals_are_in(serial, destination, now());
    trace("server confirmed travel room_id={}", destination.room_id);
    const bool was_arriving = std::exchange(m_is_arriving, true);
    // The server, knowing no rules, cannot tell what a command's rules did to the field: its copy of the field that
    // the player stands on holds only while no command has changed it since he began to arrive, not even one that
    // the game sends as he arrives.
    m_field_changes_on_arrival = framework().cmd_processor().field_changes();
    m_is_kept_whole = true;
    framework().rooms_api().on_arrival(serial, transmit(arrival_state(destination)));
    m_is_arriving = was_arriving;
    // The server's copy of the field is what the game has read of it.
    m_arrived_on = current_field();
    const state_node state = framework().game_state().save();
    if (const state_node* field = state.find_in_country("field"))
        m_fields[*m_arrived_on] = *field;
    m_arrived_at = now();
    m_told_at.clear();
}

std::optional<fake_server::kept_field> fake_server::field_kept_here() const
{
    if (!m_arrived_on || *m_arrived_on != current_field() || !m_is_kept_whole ||
        framework().cmd_processor().field_changes() != m_field_changes_on_arrival)
        return std::nullopt;
    const state_node* field = find_in(m_fields, *m_arrived_on);
    return field ? std::optional(kept_field{*field, m_arrived_at, m_told_at}) : std::nullopt;
}

state_node fake_server::fields_left() const
{
    state_node left("fields_left");
    for (const auto& [key, field] : m_fields)
        if (key != current_field()) {
            const auto& [owner, room, clan] = key;
            left.child(fmt::format("room {} of {}{}", room, owner, clan.empty() ? "" : " in clan " + clan))
                .append(field);
        }
    return left;
}

fake_server::field_key fake_server::current_field() const
{
    return {game().owner_id, game().room_id, m_field_neighborhood};
}

state_node fake_server::arrival_state(const travel_destination& destination)
{
    state_node state = framework().game_state().save();
    state_node& country = state.child("country");
    if (const state_node* field = country.find("field"))
        m_fields[current_field()] = *field;
    m_field_neighborhood = destination.neighborhood_id;

    country.remove_children("field");
    const json_view place = find_place(destination)["country"];
    if (destination.owner_id == game().user_id) {
        // Home again: what the neighbours' places said in place of his own city's values is his own again.
        for (const auto& [name, value] : std::exchange(m_own_values, {}))
            if (value)
                country.set_attribute(name, *value);
            else
                country.remove_attribute(name);
    } else {
        state_node told;
        told.merge(place);
        for (const auto& [name, value] : told.attributes())
            if (!m_own_values.contains(name)) {
                const std::string* own = country.find_attribute(name);
                m_own_values.emplace(name, own ? std::optional(*own) : std::nullopt);
            }
    }
    country.merge(place);
    const auto key = std::tuple(destination.owner_id, destination.room_id, destination.neighborhood_id);
    if (const state_node* left = find_in(m_fields, key)) {
        country.remove_children("field");
        country.append(*left);
    }
    country.set_attribute("owner_id", destination.owner_id).set_attribute("room_id", destination.room_id);
    return state;
}

void fake_server::answer(const wire_command& command, command_reply reply)
{
    bool is_scripted = m_remembers_names && reply.content && is_blamed_in(reply, nullptr);
    if (const auto read = m_read_again.find(command.serial); read != m_read_again.end()) {
        reply.content = std::move(read->second.content);
        m_read_again.erase(read);
    }
    bool tells_as_sent = false;
    if (std::optional<heard_reply> instead = answer_instead ? answer_instead(command) : std::nullopt) {
        reply = std::move(instead->reply);
        tells_as_sent = instead->tells_as_sent;
        is_scripted = false;
    } else if (const command_answerer* answerer = find_in(m_responders, command.name);
               answerer && reply.is_success && !reply.content)
        reply.content = answerer->respond(command);
    // The true values are the game's whole state as it sent the command, each object whole; the game reads their
    // times, which run from the moment they are read, as it hears them.
    if (!reply.is_success && !reply.content && true_values && (reply.content = true_values(command)))
        tells_as_sent = true;
    const std::optional<millis> told_at = tells_as_sent ? std::optional(now()) : std::nullopt;
    if (const auto said = m_said_before_refusals.find(command.serial); said != m_said_before_refusals.end()) {
        if (reply.content && !reply.is_success)
            for (const state_node& since : said->second)
                take_values_said_since(*reply.content, since);
        m_said_before_refusals.erase(said);
    }
    if (on_answer) {
        m_answer_tells_as_sent = tells_as_sent;
        on_answer(command, reply);
        m_answer_tells_as_sent = false;
    }
    if (reply.content) {
        reply.content = is_scripted ? transmit_unnoted(std::move(*reply.content)) : transmit(std::move(*reply.content));
        if (is_scripted)
            m_landed.emplace_back(reply.play, landed_answer{reply.scripted_by, *reply.content});
        keep_answer(command, *reply.content, told_at);
    }
    if (reply.content && reply.is_success) {
        for (const auto& [refused, place] : m_refusals_in_flight)
            if (refused > command.serial)
                m_said_before_refusals[refused].push_back(*reply.content);
        forget_given_landed();
        m_given_unlanded.insert_or_assign(command.serial, *reply.content);
    } else if (!reply.is_success) {
        // Given, a refusal is no longer in flight, but the game takes the command back only as it lands it.
        forget_given_landed();
        m_given_unlanded.insert_or_assign(command.serial, std::nullopt);
    }
    m_sent_from.erase(command.serial);
    m_refusals_in_flight.erase(command.serial);
    trace("server {} {} room_id={}", reply.is_success ? "confirmed" : "refused", command.name, command.room_id);
    framework().cmd_processor().on_answer({command.serial, reply.is_success, std::move(reply.content)});
}

void fake_server::keep_answer(const wire_command& command, const state_node& content, std::optional<millis> told_at)
{
    if (const sent_place* sent = find_in(m_sent_from, command.serial))
        keep_answer(*sent, content, told_at);
}

state_node fake_server::hear_refusal_here(state_node content)
{
    content = transmit(std::move(content));
    keep_answer({current_field(), now()}, content, now());
    return content;
}

void fake_server::keep_answer(const sent_place& sent_from, const state_node& content, std::optional<millis> told_at)
{
    const sent_place* sent = &sent_from;
    const state_node* changes = content.find_in_country("field");
    // The field that the player is on is the game's to hold, and the server's copy of it follows what it says.
    if (!sent || !changes || (sent->field == current_field() && m_arrived_on != sent->field))
        return;
    state_node* kept = find_in(m_fields, sent->field);
    if (!kept)
        return;
    *kept = merged_field(*kept, *changes);
    if (told_at && m_arrived_on == sent->field)
        for (const state_node& object : changes->get_childs_vector())
            if (object.get_name() == "object")
                m_told_at.insert_or_assign(object.get_attribute("id"), *told_at);
}

void fake_server::answer(const http_request& request, http_reply reply) const
{
    for (const auto& [piece, answerer] : m_http_responders)
        if (reply.is_success && !reply.content && contains_text(request.url, piece))
            reply.content = answerer.respond(request);
    if (!reply.is_success)
        reply.content.reset();
    if (reply.content && tamper_with_reply)
        tamper_with_reply(*reply.content);
    trace("server {} {}", reply.content ? "confirmed" : "refused", request.url);
    framework().http_service().on_answer(request.serial, std::move(reply.content));
}

fake_server::pending_place fake_server::next_place(millis due)
{
    // Places of their own are even, so that one may be made right behind any of them.
    return {due, ++m_last_order * 2};
}

fake_server::pending_place fake_server::answer_at(millis due, callback deliver)
{
    const pending_place place = next_place(due);
    deliver_at(place, std::move(deliver), false);
    return place;
}

void fake_server::deliver_at(pending_place place, callback deliver, bool comes_apart)
{
    // An answer comes to what asked for it, as time passed or for the player, whatever else is delivered with it.
    m_pending.emplace(place,
        pending_answer{[deliver = std::move(deliver), is_time_passing = framework().is_time_passing()] {
                           const time_passing as_asked(framework(), is_time_passing);
                           deliver();
                       },
            comes_apart});
    look_again_next_turn();
}

void fake_server::look_again_next_turn()
{
    if (!m_pending.empty() && !std::exchange(m_is_looking, true))
        framework().post([this] { deliver_due_answers(); });
}

void fake_server::deliver_due_answers()
{
    // What these answers make the game send waits for the next turn. A travel's field waits for a turn in which the
    // game has read what came before it, and those behind it come after it.
    std::vector<callback> due;
    while (!m_pending.empty() && m_pending.begin()->first.first <= now()) {
        if (m_pending.begin()->second.comes_apart &&
            (!due.empty() || framework().cmd_processor().has_answers_waiting()))
            break;
        due.push_back(std::move(m_pending.extract(m_pending.begin()).mapped().deliver));
    }
    m_is_looking = false;
    look_again_next_turn();
    for (const callback& deliver : due)
        run_hook("the fake server", deliver);
}

state_node response_from(json_view content)
{
    return state_node::from_json("response", content);
}

std::int64_t& answer_tally::reading(std::int64_t serial)
{
    if (const auto first = m_before.find(serial); first != m_before.end()) {
        m_count = first->second;
        m_before.erase(std::next(first), m_before.end());
        return m_count;
    }
    m_before.emplace(serial, m_count);
    if (m_before.size() > kept_readings)
        m_before.erase(m_before.begin());
    return m_count;
}

} // namespace city::headless
