/*
 * Hooks the craft factories into the engine: the contract commands, the class of their field
 * objects, the scene's pick action and the interface modules, each module under a name of its own.
 */
#include "craft/factories/register.h"

#include "core/scriptable_commands.h"
#include "craft/factories/craft_buy_material_dlg.h"
#include "craft/factories/craft_contract_cmds.h"
#include "craft/factories/craft_object.h"
#include "craft/factories/craft_object_upgrade.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"

namespace city::craft {

void register_factories(engine& host)
{
    register_craft_contract_cmds(city_scriptable_commands());
    host.object_classes().add_class<craft_object>("craft_object");
    host.scene_view().add_action(action_craft_pick, pick_finished_product);

    auto& modules = host.modules();
    modules.add<craft_buy_material_dlg>(craft_buy_material_dlg_name);
    // The same text is the layout name that the panel's constructor hands to its base.
    modules.add<craft_object_upgrade>("craft_object_upgrade");
    modules.add<craft_object_upgrade_cell>("craft_object_upgrade_cell");
}

} // namespace city::craft
