#include "neighborhood/room/register.h"

#include "core/city_scriptable_buildingsite.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/room/materials/apply_materials_dialogs.h"
#include "neighborhood/room/materials/neighborhood_orders_materials_bubble_dlg.h"
#include "neighborhood/room/room_building_manager.h"
#include "neighborhood/room/room_objects.h"
#include "neighborhood/room/window/city_clans_metro_style_dlg.h"

namespace city::neighborhood {

void register_room(engine& host)
{
    host.plug_in<room_building_service>(&host.add_component<neighborhood_building_manager>());

    host.object_classes().add_class<neighborhood_buildsite>(neighborhood_buildsite::name);
    host.component<city_scriptable_buildingsite>().add_table(
        city::scriptable_neiborhood_buildsite, std::make_unique<scriptable_neiborhood_buildsite>());
    host.modules().add<neighborhood_sounds>("neighborhood_sounds_impl");
    host.modules().add<city_clans_metro_style_dlg_module>(city_clans_metro_style_dlg);
    host.modules().add<neighborhood_alert_apply_materials_dlg_module>(neighborhood_alert_apply_materials_dlg);
    host.modules().add<city_clans_absent_materila_dlg_module>(city_clans_absent_materila_dlg);
    host.modules().add<neighborhood_sales_materials_dlg_module>(neighborhood_sales_materials_dlg);
    host.modules().add<neighborhood_orders_materials_bubble_dlg_module>(neighborhood_orders_materials_bubble_dlg);
    host.scene_view().add_action(action_show_neiborhood_dlg, [](game_object&, const vorn_action_params&) {
        if (neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
            manager->show_ui_neighborhood();
    });
}

} // namespace city::neighborhood
