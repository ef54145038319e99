/*
 * Adds the chests component, hands its address to ny_2019_chests_manager and registers the chest
 * commands and the two chest windows under their names. It then puts a button on the toolbar,
 * shown as new_year_2019_manager decides, whose tap has that manager open the chests window.
 */
#include "engine/engine.h"
#include "engine/module.h"
#include "engine/ui/hud.h"
#include "events/new_year_2019/chests/chests_and_keys_manager.h"
#include "events/new_year_2019/chests/new_year_2019_chest_animated_open_dlg.h"
#include "events/new_year_2019/chests/ui_chests_and_keys_dlg.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {

void register_new_year_2019_chests(engine& host)
{
    host.plug_in<ny_2019_chests_manager>(&host.add_component<chests_and_keys_manager>());
    chests_and_keys_commands::register_commands();
    host.modules().add<ui_chests_and_keys_dlg>(chests_and_keys_dlg_name);
    host.modules().add<new_year_2019_chest_animated_open_dlg>(chest_animated_open_dlg_name);

    // The button's visibility check keeps referring to this component after the function returns,
    // so the component must live as long as the button.
    const new_year_2019_manager& location = host.component<new_year_2019_manager>();
    host.hud().add_button({
        .tag = std::string(chests_button_tag),
        .place = hud_place::toolbar,
        .is_shown = [&location] { return location.need_show_chest_button(); },
        .fill =
            [](const widget& button) {
                // The tap looks the manager up anew and does nothing when there is none.
                button.set_image_name("ny_2019_chests_button").set_action([] {
                    if (new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager())
                        manager->show_chests_dlg();
                });
            },
    });
}

} // namespace city::new_year
