/*
 * Connects the engine to the plugged-in marketplace scripting object. Full states and server
 * answers both run through one parser, saving reads the object's records back as text, and server
 * messages, scene actions and completed visits are forwarded as they come. The object is looked up
 * again on every call and not cached, so each path does nothing while none is plugged in.
 */
#include "engine/marketplace/marketplace_scripting.h"

#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "engine/model/rooms_api.h"
#include "engine/model/server_messages.h"
#include "engine/scene/scene_view.h"

namespace city {
namespace {

/// What the engine keeps for the marketplace between calls.
struct marketplace_host {
    // Passed to the notification subscription, which ties the subscription to this component.
    lifetime life;
};

constexpr std::array message_codes = {"marketplace_offer_bought", "marketplace_offer_already_bought"};

void parse_nodes(const state_node& state)
{
    marketplace_scripting* scripting = get_marketplace_scripting();
    const state_node* country = state.get_country_node();
    if (!scripting || !country)
        return;
    // Only nodes that were found get an entry. A node with empty text is therefore still handed
    // over, while a missing one is left out, which lets the object tell the two apart.
    name_map<std::string> texts;
    for (const std::string_view name : {marketplace_node, friend_marketplace_node})
        if (const state_node* node = country->find(name))
            texts.emplace(name, node->text());
    // A server answer about other matters brings neither node, and then the object is not called.
    if (!texts.empty())
        scripting->parse_marketplace(texts);
}

void save_nodes(state_node& country)
{
    const marketplace_scripting* scripting = get_marketplace_scripting();
    if (!scripting)
        return;
    // Empty text stands for no record, so the node is not written from here in that case. Each of
    // the two records is tested on its own.
    if (std::string own = scripting->get_json_marketplace_table(); !own.empty())
        country.child(marketplace_node).set_text(std::move(own));
    if (std::string visited = scripting->get_json_friend_marketplace_table(); !visited.empty())
        country.child(friend_marketplace_node).set_text(std::move(visited));
}

// The method is a template argument, so the handlers below need no captures and share this one
// null test.
template <void (marketplace_scripting::*EntryPoint)()>
void call_entry_point()
{
    if (marketplace_scripting* scripting = get_marketplace_scripting())
        (scripting->*EntryPoint)();
}

} // namespace

marketplace_scripting* get_marketplace_scripting()
{
    return framework().find_component<marketplace_scripting>();
}

void register_marketplace_host(engine& host)
{
    // The handler bears the first node's name but claims both nodes, since the same two functions
    // read and write them.
    host.game_state().add_handler({
        .name = std::string(marketplace_node),
        .parse_game_state = parse_nodes,
        .parse_server_response = parse_nodes,
        .save = save_nodes,
        .own_nodes = {std::string(marketplace_node), std::string(friend_marketplace_node)},
    });
    // Both codes get the same handler. The whole message is passed on, so telling the codes apart
    // is left to the scripting object.
    for (const std::string_view code : message_codes) {
        add_server_message_handler(host, code, [](const state_node& message) {
            if (marketplace_scripting* scripting = get_marketplace_scripting())
                scripting->process_marketplace_message(message);
        });
    }

    scene_view_service& scene = host.scene_view();
    scene.add_action(action_show_marketplace_own_dialog, [](game_object&, const vorn_action_params&) {
        call_entry_point<&marketplace_scripting::show_marketplace_own_dialog>();
    });
    scene.add_action(action_show_marketplace_global_dialog, [](game_object&, const vorn_action_params&) {
        call_entry_point<&marketplace_scripting::show_marketplace_global_dialog>();
    });
    scene.add_action(action_show_marketplace_friend_dialog, [](game_object&, const vorn_action_params&) {
        call_entry_point<&marketplace_scripting::show_marketplace_friend_dialog>();
    });
    auto& listening = host.add_component<marketplace_host>();
    host.notify_center().subscribe(listening.life, [](const notification& event) {
        if (event.is(friend_visit_completed))
            call_entry_point<&marketplace_scripting::on_move_to_friend_complete>();
    });
}

} // namespace city
