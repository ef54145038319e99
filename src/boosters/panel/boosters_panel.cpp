/*
 * Connects the boosters' widgets to the quest panel and the quest list. The widget modules are
 * registered first, then one hook builds the quest list's entries and each configured type gets a
 * button of its own. The offered types are not kept here: the hooks ask the manager again whenever
 * they are called.
 */
#include "boosters/panel/boosters_panel.h"

#include "boosters/boosters_utils.h"
#include "boosters/panel/ui_boosters_button.h"
#include "boosters/panel/ui_boosters_quest_cell.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/ui/hud.h"
#include "support/containers.h"

namespace city::boosters {
namespace {

std::vector<std::string> offered_types(const boosters_manager& manager)
{
    if (manager.get_boosters_active_count_on_location() == 0)
        return {};
    return manager.get_boosters_active_types_on_location();
}

void host_button(const widget& place, const std::string& type)
{
    auto* button = create_scriptable_widget<ui_boosters_button>(ui_boosters_button::name, place);
    // `fill_button` asks the manager about this type, so the type has to be set before that call.
    button->booster_type = type;
    button->fill_button(button->view().set_rect(place.client_rect()));
    // The acceleration and the stored items change only with the state.
    framework().notify_center().subscribe(button->life(), [button](const notification& event) {
        if (event.is(events::country_state_changed))
            button->update_event_time();
    });
}

std::vector<quest_list_entry> quest_list_entries(const boosters_manager& manager)
{
    std::vector<quest_list_entry> entries;
    for (const std::string& type : offered_types(manager))
        entries.push_back({.cell = std::string(ui_boosters_quest_cell::name), .info_data = type});
    return entries;
}

} // namespace

void register_boosters_panel(engine& host, const boosters_manager& manager)
{
    host.modules().add<ui_boosters_button>(ui_boosters_button::name);
    host.modules().add<ui_boosters_quest_cell>(ui_boosters_quest_cell::name);

    const auto* configs = boosters_utils::get_boosters_config();
    // Without a config the two modules stay registered, but no list entry or button is added.
    if (!configs)
        return;
    // The hooks run after this function has returned and hold the manager by reference, so it must
    // outlive them. The type is captured by copy, as the loop's reference does not last.
    quest_windows().add_list_entries([&manager] { return quest_list_entries(manager); });
    for (const std::string& type : keys_of(*configs)) {
        host.hud().add_button({
            .tag = "boosters_button_" + type,
            .place = hud_place::quest_panel,
            .is_shown = [&manager, type] { return contains(offered_types(manager), type); },
            .fill = [type](const widget& place) { host_button(place, type); },
        });
    }
}

} // namespace city::boosters
