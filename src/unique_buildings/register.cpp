#include "unique_buildings/register.h"

#include "engine/engine.h"
#include "engine/ui/dialogs.h"
#include "unique_buildings/collections_utils.h"
#include "unique_buildings/upgrade/unique_building_upgrade.h"

namespace city {

void register_unique_buildings(engine& host)
{
    auto& modules = host.modules();
    modules.add<unique_building_upgrade>(unique_building_upgrade::name);
    modules.add<unique_building_upgrade_info_dlg>(unique_building_upgrade_info_dlg::name);

    auto& dialogs = host.dialogs();
    dialogs.add_opener("show_unique_material_dlg", collections_utils::open_unique_material);
    dialogs.add_opener("show_unique_material_info_dlg", collections_utils::open_unique_material_info);
    dialogs.add_opener("show_center_of_unique_structures_dlg",
        [](const command_params&) { collections_utils::show_center_of_unique_structures_dlg(); });
}

} // namespace city
