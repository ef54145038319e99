/*
 * Registers the bubble, page, object base and dialogs of the military bases with the engine's
 * modules, each under its name, and gives the command processor the warehouse's answer on what is
 * listed for sale.
 */
#include "military/bases/register.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "military/bases/military_base_baff_info_dlg.h"
#include "military/bases/military_base_bubble.h"
#include "military/bases/military_base_object_base.h"
#include "military/bases/military_base_upgrade.h"
#include "military/bases/military_base_warehouse_page.h"
#include "military/bases/military_order_baff_info_dlg.h"

namespace city::military {

void register_bases(engine& host)
{
    auto& modules = host.modules();
    modules.add<military_base_bubble>("military_base_bubble");
    modules.add<military_base_warehouse_page>("military_base_warehouse_page");
    // This is a static function, so it can be asked about equipment while no warehouse page is
    // open.
    host.cmd_processor().add_storage_sale_list(&military_base_warehouse_page::lists_for_sale);
    modules.add<military_base_upgrade>("military_base_upgrade");
    modules.add<military_base_upgrade_info>(military_base_upgrade_info_name);
    modules.add<military_base_object_base>("military_base_object_base");
    modules.add<military_base_baff_info_dlg>(military_base_baff_info_dlg_name);
    modules.add<military_order_baff_info_dlg>(military_order_baff_info_dlg_name);
}

} // namespace city::military
