/*
 * Hooks the chat into the engine: it registers the chat's modules, an opener that goes by the
 * window's tag, and a HUD button whose update reads the unread count and the online state. The
 * opener and the button share one function, which keeps a second chat window from being created.
 */
#include "engine/engine.h"
#include "engine/module.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "neighborhood/chat_ui/material_request_dialogs.h"
#include "neighborhood/chat_ui/ui_chat_utils.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view chat_button_tag = "chat_button";

/// The window lies beside the game, not over it: closing every modal window leaves it open.
void open_city_chat()
{
    // A desktop child under the tag counts as open only if a city_chat object backs it; otherwise
    // a new window is created.
    if (desktop().find_child(city_chat_tag).scripting_object<city_chat>())
        return;
    create_dialog(city_chat_tag).do_non_modal();
}

} // namespace

void register_chat_ui(engine& host)
{
    register_ui_chat_utils(host);
    host.modules().add<city_chat>(city_chat_tag);
    register_material_request_dialogs(host);
    host.dialogs().add_opener(city_chat_tag, {}, [](const command_params&) { open_city_chat(); });
    host.hud().add_button({
        .tag = std::string(chat_button_tag),
        .place = hud_place::event_panel,
        .fill =
            [](const widget& button) {
                button.load_content("city_chat_button");
                button.set_action(open_city_chat);
            },
        .update =
            [](const widget& button) {
                const auto* manager = framework().find_component<neighborhood_manager>();
                // Without a manager the count is 0, which hides the counter; it shows from 1 up.
                const int unread = manager ? manager->get_all_unread_message_count() : 0;
                const widget counter = button.find_child("chat_counter_bg").set_visible(unread > 0);
                counter.find_child("chat_counter_label").set_caption(to_text(unread));
                button.find_child("chat_button_image")
                    .set_texture_name(
                        framework().hud().is_chat_button_online() ? "chat_button_online" : "chat_button_offline");
            },
    });
}

} // namespace city::neighborhood
