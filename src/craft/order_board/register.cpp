/*
 * Connects the order board to the game: it hands a new orders manager to the craft manager, sets
 * up the scriptable commands, and registers the main building's class, a status facet and two
 * dialogs. The craft manager and the field are used at once, so both must be available when it is
 * called.
 */
#include "craft/order_board/register.h"

#include "core/scriptable_commands.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/order_board/craft_board_orders_commands.h"
#include "craft/order_board/craft_board_orders_main_building.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "craft/order_board/dialog/craft_need_build_factory_msgbox.h"
#include "craft/order_board/dialog/craft_orders_dlg.h"
#include "engine/craft/custom_status.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/scene/object_classes.h"

namespace city::craft {

void register_order_board(engine& host)
{
    // Ownership passes to the craft manager; nothing here keeps a pointer.
    craft_utils::get_craft_manager().set_board_orders_manager(std::make_unique<craft_orders_manager>());
    craft_orders_commands::init(city_scriptable_commands());

    host.object_classes().add_class<craft_board_orders_main_building>("craft_board_orders_main_building");
    // The predicate limits the facet to objects that carry this quest tag.
    field().add_facet<custom_status>([](const object_info& info) { return info.has_quest_tag("airport_terminal"); });

    host.modules().add<craft_orders_dlg>("craft_orders_dlg");
    host.modules().add<craft_need_build_factory_msgbox>(craft_need_build_factory_msgbox_name);
}

} // namespace city::craft
