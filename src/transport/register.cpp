/*
 * Adds the transport windows to the engine's modules under the names they are opened by, and a
 * command key kind for station bonus buildings. The engine's own transport registration runs
 * first; the railway competition and the ring road are handed to their own functions. Two classes
 * are added under several names, and the descriptor or look passed along tells those entries
 * apart.
 */
#include "transport/register.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/transport/register.h"
#include "transport/info/building_chain_info_page.h"
#include "transport/info/subway_train_city_factory_upgrade.h"
#include "transport/railway_competition/register.h"
#include "transport/research/force_object_msgbox.h"
#include "transport/research/select_specialists.h"
#include "transport/research/transport_dlg.h"
#include "transport/ring_road/register.h"
#include "transport/routes/regional_route_dlg.h"
#include "transport/routes/station_bubble.h"
#include "transport/transit/city_mining_resource_warehouse_page.h"
#include "transport/transit/city_transit_dlg.h"
#include "transport/transit/city_transit_warehouse_info_dlg.h"

namespace city {

void register_transport(engine& host)
{
    using namespace transport;

    register_engine_transport(host);
    auto& modules = host.modules();
    modules.add<transport_dlg>(transport_page::name);
    modules.add<force_object_msgbox>(force_object_msgbox_name);
    modules.add<select_specialists>(select_specialists_name);
    // The same page class goes in twice, once per descriptor, which supplies the name and is also
    // passed on as an argument.
    for (const chain_page_descriptor* chain : {&train_info_descriptor(), &island_info_descriptor()})
        modules.add<building_chain_info_page>(chain->name, chain);
    modules.add<subway_train_city_factory_upgrade>(subway_train_city_factory_upgrade::name);
    register_railway_competition(host);
    transport::register_ring_road(host);
    modules.add<regional_route_dlg>(regional_route_dlg_name);
    modules.add<city_transit_dlg>(city_transit_dlg_name);
    modules.add<city_transit_warehouse_info_dlg>(city_transit_warehouse_info_dlg_name);
    modules.add<city_mining_resource_warehouse_page>(city_mining_resource_warehouse_page::name);
    // std::cref passes the look by reference, so each entry refers to the shared look instead of a
    // copy.
    for (const station_bubble_look* look : {&mining_station_bubble_look(), &railway_station_bubble_look()})
        modules.add<station_bubble>(look->name, std::cref(*look));
    // A station's pick names the bonus buildings that raise its limits, as its bubble finds them.
    const auto standing_bonus_ids = [](const command_params& params) -> std::optional<std::string> {
        // A station that is not found gives nullopt, which stays distinct from the string returned
        // for one that is found.
        const game_object* station = find_named_object(params);
        return station ? std::optional(station_bonus_ids(*station)) : std::nullopt;
    };
    // The lambda captures nothing, so it does not depend on this function's locals after the
    // return.
    host.cmd_processor().add_key_kind("station_bonus_ids",
        bonus_ids_kind(
            "the bonus buildings that raise the limits of the station that item_id names", standing_bonus_ids));
}

} // namespace city
