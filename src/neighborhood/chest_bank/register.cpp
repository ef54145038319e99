/*
 * Connects the chest bank to the engine: the manager is created and initialised first, then handed
 * to the mechanics manager, and the command and the windows are registered after it.
 */
#include "neighborhood/chest_bank/register.h"

#include "engine/engine.h"
#include "neighborhood/chest_bank/chest_bank_commands.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/dialogs/chest_bank_animation_open_dlg.h"
#include "neighborhood/chest_bank/dialogs/chest_bank_success_dlg.h"
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_dlg.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::chest_bank {

void register_chest_bank(engine& host)
{
    auto& manager = host.add_component<chest_bank_manager>();
    manager.on_init_script(host);
    get_lua_mechanics_manager().add_manager(chest_bank_mechanics, manager);
    chest_bank_commands::register_take_rewards_command();

    // Windows are created by these names, as the chest bank cell does with
    // neighborhood::ui_chest_bank_dlg, so each name must be registered here.
    module_registry& modules = host.modules();
    modules.add<ui_chest_bank_dlg>(neighborhood::ui_chest_bank_dlg);
    modules.add<chest_bank_success_dlg>(neighborhood::chest_bank_success_dlg);
    modules.add<chest_bank_animation_open_dlg>(neighborhood::chest_bank_animation_open_dlg);
}

} // namespace city::chest_bank
