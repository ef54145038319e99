/*
 * Connects the chests and the road prizes to the engine. Each feature's manager becomes an engine
 * component, is registered with the host and loaded, and then gets its commands, windows and quest
 * panel button. The callbacks registered here hold the managers and the host by reference, so they
 * must not run after those components are gone.
 */
#include "chests/register.h"
#include "engine/ui/windows.h"

#include "chests/common_drop_items_script.h"
#include "chests/dialogs/city_trunk_bubble_dlg.h"
#include "chests/dialogs/city_trunk_dlg.h"
#include "chests/dialogs/city_trunk_rewards_dlg.h"
#include "chests/road_prizes_commands.h"
#include "chests/road_prizes_manager.h"
#include "chests/trunk_commands.h"
#include "chests/trunk_manager.h"
#include "chests/ui_road_prizes_dlg.h"
#include "chests/ui_road_prizes_quest_list_cell.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/dialog.h"
#include "engine/ui/hud.h"

namespace city {
namespace {

// Owns the lifetime that the button's subscription is tied to. As an engine component it outlasts
// register_chests, where a local lifetime would end with the call.
struct trunk_button_listener {
    lifetime life;
};

} // namespace

void register_chests(engine& host)
{
    using namespace chests;

    auto& manager = host.add_component<trunk_manager>();
    register_trunks_host(host, manager);
    manager.on_load(host.component<trunks>());
    trunk_commands::register_trunk_commands(host.component<scriptable_commands>());
    host.cmd_processor().get_objects_checks().add_drop_hook(common_drop_items_script::chest_drop_hook());
    register_trunk_dialogs(host.modules());
    register_trunk_window(host.modules());
    host.windows().declare_tag(trunk_bubble_tag);
    register_trunk_bubble(host.modules());

    host.hud().add_button({
        .tag = std::string(trunk_button_tag),
        .place = hud_place::quest_panel,
        .is_shown = [&manager] { return manager.is_avaialable() && manager.is_action_started(); },
        .fill =
            [&manager](const widget& button) {
                button.set_action([] { show_dialog(trunk_dlg_name); });
                manager.update_chest_button(button);
            },
    });
    // The bubble is looked up on every call instead of being kept, so a closed one is not reached
    // through an old pointer, and without an open bubble nothing happens.
    manager.what_shows_chests = [] {
        if (auto* bubble = framework().windows().find_module<city_trunk_bubble_dlg>(trunk_bubble_tag))
            bubble->follow_chest();
    };
    // The button is dressed again whenever the chests change.
    auto& listening = host.add_component<trunk_button_listener>();
    host.notify_center().subscribe(listening.life, [&manager, &host](const notification& event) {
        // Two sources pass: whatever the chests' provider fires, and a change of the country's
        // state. Other events leave the button as it is.
        if (event.provider_id == trunk_provider || event.is(events::country_state_changed))
            manager.update_chest_button(host.hud().view().find_child(trunk_button_tag));
    });

    auto& road_prizes = host.add_component<road_prizes_manager>();
    register_road_prizes_host(host, road_prizes);
    // The type is written with its namespace because the local variable of the same name hides it
    // here.
    road_prizes.on_load(host.component<city::road_prizes>());
    road_prizes_commands::register_road_prizes_commands(host.component<scriptable_commands>());
    host.modules().add<ui_road_prizes_quest_list_cell>(ui_road_prizes_quest_list_cell::name);
    register_road_prizes_dialogs(host.modules());
    quest_windows().add_list_entries([&road_prizes] {
        std::vector<quest_list_entry> entries;
        // The same condition decides over the button below, so the quest list and the panel offer
        // the board together.
        if (road_prizes.is_shown())
            entries.push_back({.cell = std::string(ui_road_prizes_quest_list_cell::name)});
        return entries;
    });
    host.hud().add_button({
        .tag = std::string(road_prizes_button_tag),
        .place = hud_place::quest_panel,
        .is_shown = [&road_prizes] { return road_prizes.is_shown(); },
        .fill =
            [&road_prizes](const widget& button) {
                button.set_action(show_road_prizes_dialog);
                road_prizes.update_road_prizes_button(button);
            },
    });
}

} // namespace city
