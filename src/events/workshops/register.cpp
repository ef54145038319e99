/*
 * Makes the warehouse, residence and workroom classes known to the engine, so that they can be
 * created by name. Map objects go to the object classes, and popups, pages and dialogs go to the
 * modules. The warehouse also adds a capacity component and a sale list, and the upgrade pages are
 * registered by their own function at the end.
 */
#include "events/workshops/register.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"
#include "events/workshops/christmas_warehouse_bubble.h"
#include "events/workshops/christmas_warehouse_capacity.h"
#include "events/workshops/christmas_warehouse_page.h"
#include "events/workshops/new_year_2019_tools_production_dlg.h"
#include "events/workshops/new_year_2020_update_goal_cell.h"
#include "events/workshops/santa_residence.h"
#include "events/workshops/santa_workroom.h"
#include "events/workshops/workshop_upgrade_pages.h"

namespace city::new_year {

void register_workshops(engine& host)
{
    // The inner call runs first: the component is added to the host, and its address is then
    // plugged in as the capacity service.
    host.plug_in<christmas_warehouse_capacity>(&host.add_component<christmas_warehouse_capacity_module>());
    host.object_classes().add_class<christmas_warehouse_object>(christmas_warehouse_object::name);
    // The lister is handed over here for the command processor to call, not run at registration.
    host.cmd_processor().add_storage_sale_list(lists_toy_for_sale);
    host.modules().add<christmas_warehouse_bubble>(christmas_warehouse_bubble::name);
    host.modules().add<christmas_warehouse_page>(christmas_warehouse_page::name);
    // This dialog takes its name and its look from separate constants, unlike its neighbours,
    // which use their class's own name.
    host.modules().add<sell_alert_dlg>(ui_toys_sell_alert_dlg_name, ui_toys_sell_alert_look);
    host.object_classes().add_class<santa_residence_buildsite>(santa_residence_buildsite::name);
    host.modules().add<santa_residence_bubble>(santa_residence_bubble::name);
    host.object_classes().add_class<santa_workroom>(santa_workroom::name);
    host.object_classes().add_class<santa_workroom_buildsite>(santa_workroom_buildsite::name);
    host.modules().add<new_year_2019_tools_factory_bubble>(new_year_2019_tools_factory_bubble::name);
    host.modules().add<new_year_2019_tools_production_dlg>(new_year_2019_tools_production_dlg::name);
    host.modules().add<new_year_2020_update_goal_cell>(new_year_2020_update_goal_cell::name);
    register_workshop_upgrade_pages(host);
}

} // namespace city::new_year
