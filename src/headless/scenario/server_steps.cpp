#include "engine/platform/chat_client.h"
#include "headless/game_driver.h"
#include "headless/scenario/steps.h"

namespace city::headless {
namespace {

/// `answer|refuse [TARGET] ... [after TIME]` or `delay [TARGET] TIME`; `read_middle` reads the target and the content.
template <class Reply, class Reader>
Reply read_reply(step_arguments& arguments, Reader read_middle)
{
    Reply reply;
    if (arguments.accept("delay")) {
        if (arguments.size() > 1)
            reply.target = arguments.word("the target");
        reply.delay = arguments.passing_time();
        return reply;
    }
    reply.is_success = arguments.accept("answer");
    if (!reply.is_success && !arguments.accept("refuse"))
        fail("answer, refuse or delay is missing");
    read_middle(reply);
    if (arguments.accept("after"))
        reply.delay = arguments.passing_time();
    return reply;
}

bool at_plain_word(const step_arguments& arguments)
{
    return !arguments.empty() && !arguments.at_json() && !arguments.at("after");
}

void script_command(scenario_player& player, step_arguments& arguments)
{
    // As the random games' server answers: a refusal carries what the server still holds, the state from before.
    if (arguments.accept("refusals-carry-state")) {
        refusal_watch* watch = player.driver().refusals();
        if (!watch)
            fail("this game keeps no state from before its commands");
        return watch->answer_refusals_as_before();
    }
    command_reply reply = read_reply<command_reply>(arguments, [&](command_reply& each) {
        if (at_plain_word(arguments))
            each.target = arguments.word("the command");
        if (arguments.at_json())
            each.content = response_from(arguments.json().view());
    });
    reply.scripted_by = player.step_to_blame();
    reply.play = player.looking_play();
    player.driver().server().script(std::move(reply));
}

void script_request(scenario_player& player, step_arguments& arguments)
{
    http_reply reply = read_reply<http_reply>(arguments, [&](http_reply& each) {
        if (!each.is_success) {
            if (at_plain_word(arguments))
                each.target = arguments.word("the address");
            return;
        }
        // The body goes out as it is written, so that it may be malformed: bare JSON or a quoted text. A lone body
        // answers the next request, whatever its address.
        if (at_plain_word(arguments) && !arguments.at_body())
            each.target = arguments.word("the address");
        if (at_plain_word(arguments) && !arguments.at_body()) {
            const std::string bare = arguments.word("the body");
            fail("{} is no body: write JSON or a quoted text, \"{}\"", bare, bare);
        }
        if (!arguments.at_body())
            fail("the body is missing: JSON or a quoted text");
        each.content = arguments.word("the body");
    });
    reply.scripted_by = player.step_to_blame();
    reply.play = player.looking_play();
    player.driver().server().script(std::move(reply));
}

/// `refuse connect|login|join`, `lose`, or `receive JSON`: a message from another member of the room, its members
/// typed by their JSON (a text, a truth value or a whole number).
void script_chat(scenario_player& player, step_arguments& arguments)
{
    fake_chat_server& chat = player.driver().chat_server();
    if (arguments.accept("refuse"))
        return chat.refuse_next(
            arguments.word("connect, login or join"), player.step_to_blame(), player.looking_play());
    if (arguments.accept("lose")) {
        if (!framework().chat_client().connection_completed)
            fail("the chat is not connected, and there is no connection to lose");
        return chat.lose_connection();
    }
    if (!arguments.accept("receive"))
        fail("refuse, lose or receive is missing");
    const json_value message = arguments.json();
    for (const auto& [key, value] : message.view().members())
        if (key != "params" && key != "command")
            fail("a message has \"params\" and may have a \"command\", and no \"{}\"", key);
    if (!message["params"].is_object())
        fail("a message's \"params\" is an object");
    chat_extension_response response{message["command"].text("com.orvikast.smartfox.Message"), {}};
    for (const auto& [key, value] : message["params"].members()) {
        if (value.is_text())
            response.params.add_string(key, value.text());
        else if (const auto number = to_exact_integer(value.dump()); value.is_number() && number)
            response.params.add_long(key, *number);
        else if (const std::string written = value.dump(); written == "true" || written == "false")
            response.params.add_boolean(key, written == "true");
        else
            fail("params/{} is {}: a member is a text, a truth value or a whole number", key, value.dump());
    }
    // A member that the game does not look for as it takes the message is a slip: `txet` for `text`; and a message
    // that the game never takes, with the chat in no room, tests nothing.
    const auto unread = std::make_shared<std::optional<std::vector<std::string>>>();
    auto keys = response.params.all();
    chat.deliver(std::move(response), [unread, keys = std::move(keys)](const name_lookups& read) {
        unread->emplace();
        for (const auto& [key, value] : keys)
            if (!read.contains(key))
                (*unread)->push_back("params/" + key);
    });
    player.check_at_end([unread]() -> std::string {
        if (!*unread)
            return "the chat has joined no room, and the game never takes the message";
        return (*unread)->empty() ? "" : fmt::format("nothing in the game reads {}", join(**unread, ", "));
    });
}

constexpr step steps[] = {
    {"server", step_kind::prepares, script_command},
    {"http", step_kind::prepares, script_request},
    {"chat", step_kind::acts, script_chat},
};

} // namespace

std::span<const step> server_steps()
{
    return steps;
}

} // namespace city::headless
