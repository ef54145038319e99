/*
 * Plugs the game's services into the engine by running each part's registration in turn. The order
 * matters where a part looks up something that an earlier one added.
 */
#include "core/register.h"

#include "core/additional_command_processor.h"
#include "core/city_scriptable_buildingsite.h"
#include "core/lua_mechanics_manager.h"
#include "core/move_to_room_cmd.h"
#include "core/scriptable_commands.h"
#include "core/sound/sound_maps.h"
#include "core/startup/init.h"
#include "core/ui_message_box.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace city {

void register_core(engine& host)
{
    register_init(host);
    vrblog("general", "[city_utils] init");
    register_scriptable_commands(host);
    register_additional_command_processor(host);
    // Looks up the command registry as an engine component, so it must come after
    // register_scriptable_commands.
    move_to_room_init();
    register_lua_mechanics_manager(host);
    host.plug_in<buildsite_table_source>(&host.add_component<city_scriptable_buildingsite>());
    host.modules().add<ui_message_box>(ui_message_box::name);
    register_sound_maps(host.modules());
}

} // namespace city
