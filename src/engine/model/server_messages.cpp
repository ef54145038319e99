/*
 * Hands the messages of a server response to handlers registered by code. The first registration
 * on an engine creates the table as a component and adds one late-order parser to the game state;
 * later registrations only fill that table. The parser walks the response's children in order, and
 * a message whose code has no handler is logged and skipped.
 */
#include "engine/model/server_messages.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_state.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view messages_node = "messages";

struct server_message_handlers {
    name_map<server_message_handler> by_code;

    void dispatch(const state_node& response) const
    {
        for (const state_node& message : response.get_childs_vector()) {
            if (message.get_name() != messages_node)
                continue;
            const std::string code = message.get_attribute("code");
            const auto* handler = find_in(by_code, code);
            if (!handler) {
                vrblog("general", "[server_messages] no handler of the message \"{}\"", code);
                continue;
            }
            // The hook runs a copy: a handler that registers a new one for its own code replaces
            // the table's entry, which would otherwise destroy the function while it runs.
            run_hook(code, [copy = *handler, &message] { copy(message); });
        }
    }
};

} // namespace

void add_server_message_handler(engine& host, std::string_view code, server_message_handler handler)
{
    auto* handlers = host.find_component<server_message_handlers>();
    if (!handlers) {
        handlers = &host.add_component<server_message_handlers>();
        host.game_state().add_handler({
            .name = std::string(messages_node),
            .order = parse_order::late,
            .parse_server_response = [handlers](const state_node& response) { handlers->dispatch(response); },
        });
    }
    handlers->by_code[std::string(code)] = std::move(handler);
}

} // namespace city
