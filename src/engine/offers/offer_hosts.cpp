/*
 * Carries the starter pack's and the individual offer's state between the country node and their
 * scripting objects. Each host keeps the node's text as it came; one shared handler reads it,
 * passes it on and saves it again. The dialog steps go straight to the scripting object.
 */
#include "engine/offers/offer_hosts.h"

#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

constexpr std::string_view starter_pack_node = "starter_pack";
constexpr std::string_view individual_offer_node = "individual_offer";

/// Hands the node's text to the manager; a server's answer without the node leaves it be.
template <class Host, class Parse>
state_handler node_handler(std::string_view node, Host& hosted, Parse parse)
{
    // Both reading callbacks copy this lambda, yet share the host by reference, so the host must
    // outlive the handler. `node` is only a view and needs text that lasts as long, as the
    // constants above do.
    auto read = [node, &hosted, parse](const state_node& state, bool is_response) {
        const state_node* country = state.get_country_node();
        const state_node* found = country ? country->find(node) : nullptr;
        if (is_response && !found)
            return;
        // Kept even when no scripting object is attached, so that saving still writes it back. A
        // game state without the node clears the text of the previous one.
        hosted.node_text = found ? found->text() : "";
        // Empty text is passed on too, which tells the manager that its node is gone.
        if (hosted.scripting_object)
            parse(*hosted.scripting_object, hosted.node_text);
    };
    return {
        .name = std::string(node),
        .order = parse_order::late,
        .parse_game_state = [read](const state_node& state) { read(state, false); },
        .parse_server_response = [read](const state_node& response) { read(response, true); },
        .save =
            [node, &hosted](state_node& country) {
                // Empty text writes no node, and on loading a missing node reads as empty text
                // again.
                if (!hosted.node_text.empty())
                    country.child(node).set_text(hosted.node_text);
            },
    };
}

} // namespace

starter_pack_scripting* find_starter_pack_scripting()
{
    return framework().find_component<starter_pack_scripting>();
}

individual_offer_scripting* find_individual_offer_scripting()
{
    return framework().find_component<individual_offer_scripting>();
}

void register_offer_hosts(engine& host)
{
    auto& starter = host.add_component<starter_pack_scripting>();
    auto& individual = host.add_component<individual_offer_scripting>();
    // The small lambdas only choose the parse method, as the two managers name theirs differently.
    host.game_state().add_handler(node_handler(starter_pack_node, starter,
        [](starter_pack_scripting_object& manager, std::string_view text) { manager.parse_starter_pack(text); }));
    host.game_state().add_handler(node_handler(
        individual_offer_node, individual, [](individual_offer_scripting_object& manager, std::string_view text) {
            manager.parse_individual_offer(text);
        }));
    host.dialogs().add_opener("show_starter_pack", {}, [&starter](const command_params&) {
        // Checked when the step runs, so an object attached after registration is found; without
        // one the step does nothing.
        if (starter.scripting_object)
            starter.scripting_object->show_starter_pack_dialog();
    });
    host.dialogs().add_opener("show_individual_offer", {}, [&individual](const command_params&) {
        if (individual.scripting_object)
            individual.scripting_object->show_individual_offer_dialog();
    });
}

} // namespace city
