#pragma once

#include "engine/commands/command_processor.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/http.h"
#include "support/lifetime.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace city::headless {

/// How the server is to treat one command or request.
template <class Content>
struct scripted_reply {
    std::string target; ///< A command's name, or a piece of an address; empty for whichever comes next.
    bool is_success = true;
    std::optional<Content> content; ///< In place of the responder's.
    millis delay = 0;
    /// The step that scripted it, which is to blame when nothing takes it; empty where that is no one's fault.
    std::string scripted_by;
    /// The play that looks for it at its end; none where the caller of the play does.
    const void* play = nullptr;
};

/// Whether a step of that play, or of any if none is given, answers for the reply, or the chat server's refusal.
template <class Reply>
bool is_blamed_in(const Reply& reply, const void* play)
{
    return !reply.scripted_by.empty() && (!play || reply.play == play);
}

using command_reply = scripted_reply<state_node>;
using http_reply = scripted_reply<std::string>;

/// The far end of the running engine's connections. It knows no rules: it confirms each command on a later turn, in
/// order, unless it has been told otherwise.
///
/// It also keeps the fields that the player travels between. A field that it has not seen yet comes from the sample
/// city's "places" sections ({"owner", "room", "neighborhood_id", "country"}: the country's members merge into the
/// state that the player arrives with, and his own city's values come back when he comes home), else it is empty. A
/// travel is scripted under the name "travel".
class fake_server final : server_link, http_link, travel_link {
public:
    /// What the transcript and the scripted replies call a travel.
    static constexpr std::string_view travel_name = "travel";

    /// Asked when the command is sent, so it sees the game with the command's local changes and those of the commands
    /// before it, but not of those sent behind it. One that reads the game's state is asked again when the command
    /// runs again after a refusal before it, and its answer then comes in a turn of its own once the game has taken
    /// the refusals back: the server counts nothing that it refuses. So it is when the command runs again as answers
    /// given before it was sent land beneath it: the server counts what they brought.
    using responder = std::function<state_node(const wire_command& command)>;
    using http_responder = std::function<std::string(const http_request& request)>;

    fake_server();
    fake_server(const fake_server&) = delete;
    ~fake_server() override;

    void add_responder(std::string_view command_name, responder respond, bool reads_game_state = false);
    /// The country's node of that name as the server holds it, which a responder that reads the game's state reads
    /// here: as the game saves it, with what the unanswered commands did. Where answers that the server has given are
    /// yet to land, the game holds less than the server: the responder reads again as they land beneath its command,
    /// on what they bring with what the commands sent since did on top.
    state_node held_country_node(std::string_view name);
    /// For the addresses that hold the piece. A request that nothing answers fails. One that reads the game's state
    /// answers right behind the refusals in flight, once the game has taken them back: the server counts nothing
    /// that it refuses.
    void add_http_responder(std::string_view piece, http_responder respond, bool reads_game_state = false);

    void script(command_reply reply) { m_command_script.push_back(std::move(reply)); }
    void script(http_reply reply) { m_http_script.push_back(std::move(reply)); }
    /// Whatever its name or address.
    bool is_next_command_scripted() const;
    /// The script refuses the next command of that name at once.
    bool refuses_at_once(std::string_view name) const;
    /// The script refuses the next command of that name, at once or late.
    bool refuses_next(std::string_view name) const;
    /// Takes out the reply that the next command of that name would take, and the answers behind it wait as long as
    /// they would have: the server has heard of a command that this game never sent. At the turn that its answer
    /// would have come, `on_due` runs.
    void leave_out(std::string_view name, callback on_due = {});
    /// Answers or replies that have not come yet.
    bool has_pending_answers() const { return !m_pending.empty(); }
    bool is_next_request_scripted() const;
    /// Takes out the replies that nothing has taken and that a step answers for: "STEP: why", in the order scripted.
    /// Only those of that play, if one is given.
    std::vector<std::string> take_untaken_replies(const void* play = nullptr);
    /// That play's replies stay, and no step answers for them any longer: the play has failed.
    void forget_who_scripted(const void* play);

    /// These may change each state, response or object's node, and each HTTP reply, on its way into the game.
    std::function<void(state_node& node)> tamper_with_node;
    std::function<void(std::string& reply)> tamper_with_reply;
    /// What a refusal that has not been scripted with an answer carries: the true values, if it knows them.
    std::function<std::optional<state_node>(const wire_command& command)> true_values;
    /// Where it gives one, the answer in place of the script's and the responder's, for a copy of the game that is to
    /// hear what the other heard. The delay has been taken when the command went out.
    struct heard_reply {
        command_reply reply;
        /// It tells the objects whole as they stood when the command was sent, as a refusal's true values do.
        bool tells_as_sent = false;
    };
    std::function<std::optional<heard_reply>(const wire_command& command)> answer_instead;
    /// Hears each answer to a command as it goes to the game, before any tampering.
    std::function<void(const wire_command& command, const command_reply& reply)> on_answer;
    /// While `on_answer` hears an answer: whether it tells the objects whole as they stood when the command was sent.
    bool answer_tells_as_sent() const { return m_answer_tells_as_sent; }
    /// The game hears now, to no command of its own, the refusal that another game heard of a command sent from this
    /// field, its true values and all: the server's copy of the field takes it in as that game's did. Returns it as it
    /// reaches the game.
    state_node hear_refusal_here(state_node content);
    /// The node as it reaches the game. Whoever speaks for the server passes it through here.
    state_node transmit(state_node node) const;
    /// The same for a node that the game may yet turn away: the names are noted only of what it keeps.
    state_node transmit_unnoted(state_node node) const;
    void note_names_kept(const state_node& kept) const;
    /// From now on the server keeps the name of each node and attribute that it sends to the game.
    void remember_names();
    bool has_sent_name(std::string_view name) const { return m_names_sent.contains(name); }
    /// The same, in a node of that name: where the name stood.
    bool has_sent_name_in(std::string_view node, std::string_view name) const;
    /// A scripted answer's own content as it reached the game, kept from then on (`remember_names`) so that the step
    /// that scripted it answers for what the game did not read; its names are noted once they pass.
    struct landed_answer {
        std::string scripted_by;
        state_node content;
    };
    std::vector<landed_answer> take_landed_answers(const void* play);

    const std::deque<wire_command>& received() const { return m_received; }

    /// The server's copy of the field that the player stands on, as he arrived on it by a travel and as the answers
    /// since have changed it, and the tick of his arrival: what the game must hold there, times aside. None before a
    /// travel, after a state loaded otherwise, or once a command's rules have changed the field, sent or kept here, as
    /// the server, knowing no rules, cannot tell those changes.
    struct kept_field {
        state_node field;
        millis arrived_at = 0;
        /// The objects, by id, whose times an answer since has told whole as of the tick that it was heard at: such
        /// as a refusal that tells the field as it stood when the refused command was sent.
        std::map<std::string, millis, std::less<>> told_at;
    };
    std::optional<kept_field> field_kept_here() const;
    /// A scenario's step has written the field that the player stands on, as no answer of the server does: the
    /// server's copy of it no longer holds what the game must.
    void field_written_by_step() { m_is_kept_whole = false; }
    /// The server's copies of the fields that the player is not on, as he left them and as answers since have changed
    /// them: a child for each, named by its room, owner and clan.
    state_node fields_left() const;

private:
    mutable std::set<std::string, std::less<>> m_names_sent;
    /// Each as the name of the node that held it, a '/' and its own.
    mutable std::set<std::string, std::less<>> m_names_sent_in;
    std::vector<std::pair<const void*, landed_answer>> m_landed;
    bool m_remembers_names = false;
    void send(const wire_command& command) override;
    void ran_again(std::int64_t serial) override;
    void send(const http_request& request) override;
    void request_field(std::int64_t serial, const travel_destination& destination) override;
    void answer(const wire_command& command, command_reply reply);
    std::vector<command_reply>::const_iterator next_reply(std::string_view name) const;
    void answer(const http_request& request, http_reply reply) const;

    using field_key = std::tuple<std::string, int, std::string>;
    /// The field that the player is on: its owner, room and clan.
    field_key current_field() const;
    /// The state that the player arrives with; it remembers the field that the player leaves.
    state_node arrival_state(const travel_destination& destination);
    void arrive(std::int64_t serial, const travel_destination& destination);
    /// What an answer says of a field that the player has left changes the field kept.
    /// `told_at`, where given, is the tick as of which the content tells its objects whole, times and all.
    void keep_answer(const wire_command& command, const state_node& content, std::optional<millis> told_at);
    /// Drops the answers given that the game has landed since.
    void forget_given_landed();
    struct sent_place;
    void keep_answer(const sent_place& sent, const state_node& content, std::optional<millis> told_at);
    /// Where an answer stands in the order of delivery: the tick at which it is due, then the order given.
    using pending_place = std::pair<millis, std::int64_t>;
    struct pending_answer {
        callback deliver;
        /// A travel's field comes in a turn of its own, once the game has read every answer that came before it.
        bool comes_apart = false;
    };
    pending_place next_place(millis due);
    pending_place answer_at(millis due, callback deliver);
    void deliver_at(pending_place place, callback deliver, bool comes_apart);
    /// Right behind the last refusal in flight, or when due if none is.
    pending_place place_behind_refusals(millis due);
    /// The field comes right behind the last refusal in flight, or when due if none is.
    void arrive_when_refusals_are_in(std::int64_t serial, const travel_destination& destination, millis due);
    /// So does an answer read from the game's state.
    void answer_when_refusals_are_in(const http_request& request, const http_reply& reply, millis due);
    void look_again_next_turn();
    void deliver_due_answers();

    struct command_answerer {
        responder respond;
        bool reads_game_state = false;
    };
    name_map<command_answerer> m_responders;
    /// A command sent behind a refusal in flight, or behind answers given that the game has yet to land, whose answer
    /// a responder reads from the game's state, and the answer as the game stood when the command last ran.
    struct read_answer {
        wire_command command;
        state_node content;
    };
    std::map<std::int64_t, read_answer> m_read_again;
    /// By the serial of a refusal in flight, what the answers to the commands before it have brought since it was sent:
    /// the values that the refusal tells are the server's as it refuses.
    std::map<std::int64_t, std::vector<state_node>> m_said_before_refusals;
    /// By command, what the answers given have brought while the game has yet to land them: a command that goes out
    /// meanwhile, from the callback of an answer landed before them, is read again as they land, and refused with what
    /// they brought, by a server that has given them. A refusal given brings nothing here.
    std::map<std::int64_t, std::optional<state_node>> m_given_unlanded;
    /// What they have brought, in the order given.
    std::vector<state_node> given_unlanded();
    /// Whether the game has yet to land an answer given, a refusal too.
    bool has_given_unlanded();
    struct http_answerer {
        http_responder respond;
        bool reads_game_state = false;
    };
    name_map<http_answerer> m_http_responders;
    std::vector<command_reply> m_command_script;
    std::vector<http_reply> m_http_script;

    std::deque<wire_command> m_received;
    /// Fields by owner, room and clan, as the player left them.
    std::map<field_key, state_node> m_fields;
    /// The field that each command was sent from, and the tick, by serial, until it is answered.
    struct sent_place {
        field_key field;
        millis at = 0;
    };
    std::map<std::int64_t, sent_place> m_sent_from;
    /// The commands that the script refuses, by serial, until they are answered, with the place of their answers; one
    /// left out is below 0.
    std::map<std::int64_t, pending_place> m_refusals_in_flight;
    std::string m_field_neighborhood; ///< The clan of the field that the player is on, as the last travel named it.
    /// The player's own values of the country's attributes that another's place has given in their stead, none for one
    /// that his city lacks, until he comes home.
    std::map<std::string, std::optional<std::string>, std::less<>> m_own_values;
    /// Those made behind the same one, such as two travels' fields behind one refusal, come in the order made.
    std::multimap<pending_place, pending_answer> m_pending;
    std::int64_t m_last_order = 0;
    millis m_last_command_due = 0;
    /// The field that the player arrived on last; the commands' changes of the field by then; whether no step has
    /// written it since; and the tick of the arrival.
    std::optional<field_key> m_arrived_on;
    std::int64_t m_field_changes_on_arrival = 0;
    bool m_is_kept_whole = false;
    millis m_arrived_at = 0;
    std::map<std::string, millis, std::less<>> m_told_at;
    bool m_answer_tells_as_sent = false;
    bool m_is_arriving = false;
    lifetime m_lifetime;
    bool m_is_looking = false;
};

/// For responders: a response from its JSON form, such as `{"country": {"gold": 5}}`.
state_node response_from(json_view content);

/// What a responder that reads the game's state counts on as it answers: the orders dealt, the ids given. Asked again
/// for a command that runs again after a refusal before it, it counts from where that command's first reading began,
/// so that the server counts each command once; the commands behind it, read again after it, count on from there.
class answer_tally {
public:
    /// The count for this command's reading, which the responder moves on as it answers.
    std::int64_t& reading(std::int64_t serial);

private:
    /// Only the commands still unanswered are read again, and they are few.
    static constexpr std::size_t kept_readings = 64;
    std::int64_t m_count = 0;
    /// By command, the count as its first reading began.
    std::map<std::int64_t, std::int64_t> m_before;
};

} // namespace city::headless
