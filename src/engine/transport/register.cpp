/*
 * Wires the transport side into an engine. The book and the map windows become components of the
 * host, and the remaining calls hand the same host to each transport module in turn. The local
 * window class is reached through the interface it is plugged in as, which is how callers open the
 * route statistic or the ring road map without knowing the dialogs.
 */
#include "engine/transport/register.h"

#include "engine/engine.h"
#include "engine/map/map_windows.h"
#include "engine/transport/country_view.h"
#include "engine/transport/regional_routes.h"
#include "engine/transport/research_book.h"
#include "engine/transport/ring_road.h"
#include "engine/transport/route_helper_functions.h"
#include "engine/transport/station.h"
#include "engine/transport/transit.h"
#include "engine/transport/transport_window.h"
#include "engine/transport/vehicle_contracts.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

class map_windows final : public transport_map_windows {
public:
    window show_regional_statistic(const game_object& station) override
    {
        return show_regional_route_dlg(station, true);
    }
    window show_beltways_map(const game_object* object) override
    {
        // A null object, or one without a ring road zone, still opens the map, with no invoking
        // zone; goto_upgrade then does nothing.
        const std::optional<int> zone = object ? route_helper_functions::get_beltway_bound_id(*object) : std::nullopt;
        return show_dialog(
            beltways_map_dlg_name, beltway_map_dlg_params{std::make_shared<beltway_map_controller>(zone)});
    }
};

} // namespace

void register_engine_transport(engine& host)
{
    host.add_component<research_book>(host);
    host.plug_in<transport_map_windows>(&host.add_component<map_windows>());
    register_transport_window(host);
    register_stations(host);
    register_regional_routes(host);
    register_transit(host);
    register_vehicle_contracts(host);
    register_ring_road(host);
    register_placeholder_dialog(host, country_view::contracts_shop_tag);
    register_placeholder_dialog(host, country_view::required_action_tag);
}

} // namespace city
