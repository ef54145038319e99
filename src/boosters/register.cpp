/*
 * Sets up the boosters feature in the engine in one pass. The manager is created and initialised
 * first, then come the commands, the script and widget modules, the panel and finally the dialog
 * openers. The panel and the openers share that one manager.
 */
#include "boosters/register.h"

#include "boosters/boosters_scripting_manager.h"
#include "boosters/boosters_tutorial_custom_script.h"
#include "boosters/bubbles/booster_type_assembly_factory_bubble.h"
#include "boosters/bubbles/booster_type_parts_factory_bubble.h"
#include "boosters/commands/booster_activate_cmd.h"
#include "boosters/commands/booster_expire_fake_cmd.h"
#include "boosters/commands/booster_level_activate_cmd.h"
#include "boosters/dialogs/ui_boosters_alert_dlg.h"
#include "boosters/dialogs/ui_boosters_dlg.h"
#include "boosters/dialogs/ui_boosters_level_dlg.h"
#include "boosters/panel/boosters_panel.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/ui/dialogs.h"

namespace city {

void register_boosters(engine& host)
{
    using namespace boosters;

    register_boosted_factories(host.game().get_field());
    // The reference is handed to callbacks that run long after this function, so the component has
    // to stay in place for as long as the panel and the dialogs can call it.
    auto& manager = host.add_component<boosters_manager>();
    manager.on_init_script(host);
    booster_activate_init();
    booster_level_activate_init();
    booster_expire_fake_init();

    auto& modules = host.modules();
    modules.add<boosters_tutorial_custom_script>("boosters_tutorial_custom_script");
    // Dialogs and bubbles are registered under a name, so the name given here has to match the one
    // used to open them.
    modules.add<ui_boosters_dlg>(boosters_dlg_name);
    modules.add<ui_boosters_alert_dlg>(ui_boosters_alert_dlg::name);
    modules.add<ui_boosters_level_dlg>(boosters_level_dlg_name);
    modules.add<booster_type_assembly_factory_bubble>("booster_type_assembly_factory_bubble");
    modules.add<booster_type_parts_factory_bubble>("booster_type_parts_factory_bubble");
    register_boosters_panel(host, manager);

    // Both openers need their one argument. This one takes a booster type under the key "type",
    // the next one a booster item under "item"; the manager decides what to show for it.
    host.dialogs().add_opener("show_boosters_dialog", {text_key("type", "TYPE").required()},
        [&manager](const command_params& arguments) { manager.show_boosters_dialog(arguments.text("type")); });
    host.dialogs().add_opener("show_level_boosters_dialog", {text_key("item", "TYPE").required()},
        [&manager](const command_params& arguments) { manager.show_level_boosters_dialog(arguments.text("item")); });
}

} // namespace city
