/*
 * Plugs the clan chat into the engine: register_chat creates the chat manager component, runs its
 * script setup, and then adds two dialog openers that pass a required text on to the neighborhood
 * manager.
 */
#include "neighborhood/chat/register_chat.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/ui/dialogs.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

/// What the engine and the chat's screens ask of the chat, as steps that scenarios can take.
void add_openers(engine& host)
{
    dialog_service& dialogs = host.dialogs();
    // The manager is looked up on each call and not captured, so the opener can be added before
    // one exists. With no manager, the text is dropped silently.
    dialogs.add_opener("chat_send_message", {text_key("text").required()}, [](const command_params& arguments) {
        if (neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
            manager->send_message(arguments.text("text"));
    });
    dialogs.add_opener("chat_send_notification", {text_key("text").required()}, [](const command_params& arguments) {
        if (neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
            manager->send_notification_message(arguments.text("text"));
    });
}

} // namespace

void register_chat(engine& host)
{
    host.add_component<chat_manager>().on_init_script(host);
    add_openers(host);
}

} // namespace city::neighborhood
