/*
 * Builds the handler that keeps a promotion as plain text under the country node, with one shared
 * reader for full states and server answers.
 */
#include "engine/offers/promotion_node.h"

#include "engine/model/state_node.h"

namespace city {

state_handler promotion_text_node(
    std::string_view name, std::function<void(std::string_view)> parse, std::function<std::string()> store)
{
    // The name is copied into a string because the handler outlives the view it was given.
    const auto read = [name = std::string(name), parse](const state_node& state, bool is_response) {
        const state_node* country = state.get_country_node();
        const state_node* node = country ? country->find(name) : nullptr;
        if (is_response && !node)
            return;
        // A full state without the node passes "", so the promotion does not keep text from an
        // earlier state.
        parse(node ? node->text() : "");
    };
    return {
        .name = std::string(name),
        .order = parse_order::late,
        .parse_game_state = [read](const state_node& state) { read(state, false); },
        .parse_server_response = [read](const state_node& response) { read(response, true); },
        .save =
            [name = std::string(name), store](state_node& country) {
                if (std::string text = store(); !text.empty())
                    country.child(name).set_text(std::move(text));
            },
    };
}

} // namespace city
