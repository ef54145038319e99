#include "core/register.h"

#include "core/additional_command_processor.h"
#include "core/city_scriptable_buildingsite.h"
#include "core/lua_mechanics_manager.h"
#include "core/move_to_room_cmd.h"
#include "core/register_library.h"
#include "core/scriptable_commands.h"
#include "core/startup/init.h"
#include "engine/engine.h"

namespace city {

void register_core(engine& host)
{
    register_init(host);
    register_scriptable_commands(host);
    register_additional_command_processor(host);
    move_to_room_init();
    register_lua_mechanics_manager(host);
    host.plug_in<buildsite_table_source>(&host.add_component<city_scriptable_buildingsite>());
    register_library(host);
}

} // namespace city
