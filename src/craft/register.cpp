/*
 * Sets up the craft mechanics in an engine host: first the craft objects, then the manager with
 * its Lua mechanics, navigation and tutorial script, and last the separate craft features.
 */
#include "craft/register.h"

#include "craft/airplanes/register.h"
#include "craft/craft_manager.h"
#include "craft/craft_tutorial_custom_script.h"
#include "craft/factories/register.h"
#include "craft/order_board/register.h"
#include "craft/production/register.h"
#include "craft/shed/register.h"
#include "engine/craft/register.h"
#include "engine/engine.h"

namespace city {

void register_craft(engine& host)
{
    using namespace craft;

    register_craft_objects(host);

    // The manager has to exist before the next two calls, which both receive it.
    auto& hub = host.add_component<craft_manager>();
    get_lua_mechanics_manager().add_manager(craft_mechanics, hub);
    host.plug_in<craft_navigation>(&hub);
    host.modules().add<craft_tutorial_custom_script>("craft_tutorial_custom_script");

    register_airplanes(host);
    register_factories(host);
    register_production(host);
    register_shed(host);
    register_order_board(host);
}

} // namespace city
