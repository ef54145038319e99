/*
 * Plugs the cargo airplanes into the running game: the craft hub gets its airplane orders manager,
 * the commands are added, and the field objects and dialogs are registered under names. Until this
 * has run the hub holds no airplane manager, so it has no airplane orders to report.
 */
#include "craft/airplanes/register.h"

#include "craft/airplanes/craft_airplane_orders_commands.h"
#include "craft/airplanes/craft_airplane_orders_manager.h"
#include "craft/airplanes/craft_airplanes_upgrade.h"
#include "craft/airplanes/craft_plane_object.h"
#include "craft/airplanes/dialog/craft_airplanes_bubbles.h"
#include "craft/airplanes/dialog/craft_airplanes_dlg.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"

namespace city::craft {

void register_airplanes(engine& host)
{
    // The hub takes ownership, so a second call would destroy the manager in place along with its
    // orders.
    craft_utils::get_craft_manager().set_airplane_orders_manager(std::make_unique<craft_airplane_orders_manager>());
    craft_airplane_orders_commands::add_commands();

    auto& classes = host.object_classes();
    classes.add_class<craft_plane_object>("craft_plane_object");
    // The three buildings share one class, so a change to it reaches them all.
    for (const char* name : {"craft_airport_repair", "craft_airport_runway", "craft_airport_terminal"})
        classes.add_class<craft_airport_building>(name);

    auto& modules = host.modules();
    modules.add<craft_airplanes_dlg>("craft_airplanes_dlg");
    modules.add<craft_airplanes_product_bubble>(craft_airplanes_product_bubble::name);
    modules.add<craft_airplanes_level_bubble>(craft_airplanes_level_bubble::name);
    modules.add<craft_airplanes_way_time_bubble>(craft_airplanes_way_time_bubble::name);
    modules.add<craft_airplanes_upgrade>("craft_airplanes_upgrade");
}

} // namespace city::craft
