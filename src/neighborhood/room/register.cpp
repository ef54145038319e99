/*
 * Connects the clan room to the engine in one function, register_room. It adds the room's
 * components and exposes them as services, registers the object classes and the port's contract
 * queue, and then registers the dialog and widget modules under the names by which they are
 * opened. Little happens at the time of the call: the predicate and the scene action are stored
 * for the engine to run later.
 */
#include "neighborhood/room/register.h"

#include "core/city_scriptable_buildingsite.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/room/headquarters/ui_neighborhood_bubble.h"
#include "neighborhood/room/houses/order_houses.h"
#include "neighborhood/room/materials/apply_materials_dialogs.h"
#include "neighborhood/room/materials/neighborhood_orders_materials_bubble_dlg.h"
#include "neighborhood/room/room_building_manager.h"
#include "neighborhood/room/room_objects.h"
#include "neighborhood/room/top_panel/neighborhood_top_panel.h"
#include "neighborhood/room/window/city_clans_metro_style_dlg.h"

namespace city::neighborhood {

void register_room(engine& host)
{
    // Each component is added to the host first, and its address is then plugged in as the
    // service, so both refer to one object. The component must live as long as the service is in
    // use.
    host.plug_in<room_building_service>(&host.add_component<neighborhood_building_manager>());
    host.plug_in<room_top_panel_service>(&host.add_component<neighborhood_top_qui_scripting>());
    host.plug_in<custom_top_gui>(&host.add_component<custom_top_gui_scripting>());

    auto& classes = host.object_classes();
    classes.add_class<neighborhood_buildsite>(neighborhood_buildsite::name);
    classes.add_class<neighborhood_administration_orders_house>(neighborhood_administration_orders_house::name);
    classes.add_class<neighborhood_port_orders_house>(neighborhood_port_orders_house::name);
    // The port's house keeps the queue of the contracts that its orders produce.
    host.game().get_field().add_facet<contract_queue>([](const object_info& info) {
        // The queue is chosen by the configured quest type and not by the object's class, so a
        // house with another type gets none.
        return info.facet<neighborhood_order_house_info>().generated_quest_type == "generated_quest_buildsite";
    });
    // This component is fetched and not added here, so it is expected to exist before this
    // function runs.
    host.component<city_scriptable_buildingsite>().add_table(
        city::scriptable_neiborhood_buildsite, std::make_unique<scriptable_neiborhood_buildsite>());
    host.modules().add<neighborhood_sounds>(neighborhood_sounds::name);
    host.modules().add<ui_neighborhood_bubble_module>(ui_neighborhood_bubble);
    host.modules().add<ui_neighborhood_top_qui_progress_bar_widget_module>(ui_neighborhood_top_qui_progress_bar_widget);
    host.modules().add<ui_neighborhood_top_qui_avalble_resources_widget_module>(
        ui_neighborhood_top_qui_avalble_resources_widget);
    // One module type serves both order houses. The name is given twice, as the registration key
    // and inside the descriptor, and the two must agree.
    host.modules().add<order_house_bubble>(neighborhood_administration_orders_house_bubble,
        order_house_bubble::descriptor{neighborhood_administration_orders_house_bubble});
    host.modules().add<order_house_bubble>(neighborhood_port_orders_house_bubble,
        order_house_bubble::descriptor{neighborhood_port_orders_house_bubble, true});
    host.modules().add<city_clans_metro_style_dlg_module>(city_clans_metro_style_dlg);
    host.modules().add<neighborhood_alert_apply_materials_dlg_module>(neighborhood_alert_apply_materials_dlg);
    host.modules().add<city_clans_absent_materila_dlg_module>(city_clans_absent_materila_dlg);
    // The bubble's buy button passes this same constant to create_dialog, so the shop opens only
    // while it is registered under it.
    host.modules().add<neighborhood_sales_materials_dlg_module>(neighborhood_sales_materials_dlg);
    host.modules().add<neighborhood_orders_materials_bubble_dlg_module>(neighborhood_orders_materials_bubble_dlg);
    host.windows().declare_tag(materials_bubble_tag);
    // The manager is looked up each time the action runs, so none is needed at registration;
    // without one the action does nothing.
    host.scene_view().add_action(action_show_neiborhood_dlg, [](game_object&, const vorn_action_params&) {
        if (neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
            manager->show_ui_neighborhood();
    });
}

} // namespace city::neighborhood
