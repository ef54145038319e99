/*
 * Plays the chat server within the process: it sets itself as the client adapter's link and
 * answers the requests that come through it. Answers are posted to the framework, so the client
 * hears them on a later turn and not inside its own call. Whether a step is refused is settled as
 * the request arrives, from scripted refusals that serve once each. Messages are kept by room, and
 * reach the client live or, marked offline, when it joins.
 */
#include "headless/fake_chat_server.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "headless/fake_server.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::headless {
namespace {

constexpr std::string_view join_request = "com.orvikast.smartfox.JoinOrCreateRoom";
constexpr std::string_view message_request = "com.orvikast.smartfox.Message";

chat_client_adapter& client()
{
    return framework().chat_client();
}

/// Each clan has a room of its own; its number is the clan id's, or 1.
std::int64_t room_of(std::string_view neighborhood_id)
{
    return to_integer(neighborhood_id).value_or(1);
}

chat_extension_params copy_as_offline(const chat_extension_params& params)
{
    chat_extension_params copy;
    for (const auto& [key, value] : params.all()) {
        if (key == "offline")
            continue;
        // What is neither text nor a flag must be a 64-bit integer, as std::get throws on anything
        // else; a further type of value needs a branch of its own.
        if (const auto* text = std::get_if<std::string>(&value))
            copy.add_string(key, *text);
        else if (const auto* flag = std::get_if<bool>(&value))
            copy.add_boolean(key, *flag);
        else
            copy.add_long(key, std::get<std::int64_t>(value));
    }
    return copy.add_boolean("offline", true);
}

} // namespace

fake_chat_server::fake_chat_server()
{
    client().set_link(this);
}

fake_chat_server::~fake_chat_server()
{
    // The adapter was given a bare pointer to this object, which must not outlive it.
    client().set_link(nullptr);
}

void fake_chat_server::refuse_next(std::string step, std::string scripted_by, const void* play)
{
    // Steps are matched by their exact text, so a misspelt one would wait in the list without ever
    // being taken.
    if (step != "connect" && step != "login" && step != "join")
        fail("\"{}\" is none of connect, login and join", step);
    m_refusals.push_back({std::move(step), std::move(scripted_by), play});
}

std::vector<std::string> fake_chat_server::take_untaken_refusals(const void* play)
{
    std::vector<std::string> blamed;
    // The test also collects the blame, in the order of the script: a "login" scripted by "step 4"
    // gives "step 4: no chat login came to take this reply".
    std::erase_if(m_refusals, [&](const refusal& each) {
        if (!is_blamed_in(each, play))
            return false;
        blamed.push_back(fmt::format("{}: no chat {} came to take this reply", each.scripted_by, each.step));
        return true;
    });
    return blamed;
}

void fake_chat_server::forget_who_scripted(const void* play)
{
    // The refusals stay in the list and still refuse their steps; only the name to blame goes.
    for (refusal& each : m_refusals)
        if (is_blamed_in(each, play))
            each.scripted_by.clear();
}

// Takes one refusal at a time, the oldest for the step: two for "login" refuse the next two
// logins, while one for "join" stays where it is.
bool fake_chat_server::take_refusal(std::string_view step)
{
    const auto found = std::ranges::find(m_refusals, step, &refusal::step);
    if (found == m_refusals.end())
        return false;
    m_refusals.erase(found);
    return true;
}

void fake_chat_server::later(callback answer)
{
    framework().post(std::move(answer));
}

void fake_chat_server::connect(std::string_view, std::string_view)
{
    // Settled now and captured by value: a refusal scripted before the answer comes is left for
    // the next connection.
    const bool is_refused = take_refusal("connect");
    later([is_refused] { client().on_connection(!is_refused); });
}

void fake_chat_server::login(std::string_view user_name, std::string_view, const chat_extension_params&)
{
    m_user = user_name;
    m_is_logged_out = false;
    const bool is_refused = take_refusal("login");
    later([is_refused] { client().on_login(!is_refused, static_cast<double>(game().get_server_time_msec())); });
}

void fake_chat_server::logout()
{
    m_is_logged_out = true;
}

void fake_chat_server::send_extension_request(std::string_view request_id, const chat_extension_params& params)
{
    if (request_id == join_request) {
        const bool is_refused = take_refusal("join");
        // Worked out before posting, since the parameters are only borrowed for this call.
        const std::int64_t room = room_of(params.get_string("n"));
        later([this, is_refused, room] {
            if (is_refused)
                return client().on_join(false, 0);
            // Set before the client is told, so that what it sends while hearing of the join is
            // kept under the new room.
            m_room = room;
            client().on_join(true, room);
            // A copy: what the game sends as it reads the history joins the room's history.
            const std::vector<kept_message> history = m_history[room];
            for (const kept_message& old : history)
                hand_over({old.response.command, copy_as_offline(old.response.params)}, old.heard);
        });
        return;
    }
    if (request_id != message_request || m_is_logged_out)
        return;
    chat_extension_params echoed = params;
    echoed.add_string("user_name", m_user).add_long("time", game().get_server_time_msec());
    deliver({std::string(message_request), std::move(echoed)});
}

void fake_chat_server::deliver(chat_extension_response response, heard_callback heard)
{
    // The history and the live delivery share one callback, so whichever hands the message over
    // first uses it up for both.
    auto once = heard ? std::make_shared<heard_callback>(std::move(heard)) : nullptr;
    m_history[m_room].push_back({response, once});
    later([response = std::move(response), once] {
        // Asked when the turn comes, not when the message is sent. While no join is completed the
        // message is only kept, and comes with the replay at the next join of its room.
        if (client().chat_join_completed)
            hand_over(response, once);
    });
}

void fake_chat_server::hand_over(const chat_extension_response& response, const std::shared_ptr<heard_callback>& heard)
{
    // Made before the client gets the response, to cover the lookups that it makes while reading
    // it.
    const name_lookups read;
    client().on_extension_response(response);
    if (heard && *heard)
        std::exchange(*heard, {})(read);
}

void fake_chat_server::lose_connection()
{
    later([] { client().on_connection_lost(); });
}

std::vector<chat_extension_params> fake_chat_server::room_history() const
{
    std::vector<chat_extension_params> messages;
    if (const std::vector<kept_message>* kept = find_in(m_history, m_room))
        for (const kept_message& each : *kept)
            messages.push_back(each.response.params);
    return messages;
}

void fake_chat_server::disconnect()
{
    // Until a join is answered, messages are now kept under 0. The rooms' histories stay, and
    // joining again replays them.
    m_room = 0;
}

} // namespace city::headless
