/*
 * Makes the shed known to the engine: its object class, its list of items for sale, and the
 * windows, page and bubble that are created by name.
 */
#include "craft/shed/register.h"

#include "craft/shed/craft_products_sell_alert_dlg.h"
#include "craft/shed/craft_warehouse_bubble.h"
#include "craft/shed/craft_warehouse_object.h"
#include "craft/shed/craft_warehouse_page.h"
#include "craft/shed/craft_warehouse_upgrade.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"

namespace city::craft {

void register_shed(engine& host)
{
    host.object_classes().add_class<craft_warehouse_object>("craft_warehouse_object");
    // The command processor gets the page's own test, so what counts as for sale and what the page
    // lists can't drift apart.
    host.cmd_processor().add_storage_sale_list(&craft_warehouse_page::lists_for_sale);

    auto& modules = host.modules();
    modules.add<craft_warehouse_bubble>("craft_warehouse_bubble");
    modules.add<craft_warehouse_page>("craft_warehouse_page");
    // Registered under the same constant that the page passes to create_dialog.
    modules.add<sell_alert_dlg>(craft_products_sell_alert_dlg_name, craft_products_sell_alert_look);
    modules.add<craft_warehouse_upgrade>("craft_warehouse_upgrade");
    modules.add<craft_warehouse_upgrade_cell>("craft_warehouse_upgrade_cell");
}

} // namespace city::craft
