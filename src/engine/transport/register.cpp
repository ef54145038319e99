#include "engine/transport/register.h"

#include "engine/engine.h"
#include "engine/transport/country_view.h"
#include "engine/transport/research_book.h"
#include "engine/transport/ring_road.h"
#include "engine/transport/station.h"
#include "engine/transport/transport_window.h"
#include "engine/transport/vehicle_contracts.h"
#include "engine/ui/dialogs.h"

namespace city {

void register_engine_transport(engine& host)
{
    host.add_component<research_book>(host);
    register_transport_window(host);
    register_stations(host);
    register_vehicle_contracts(host);
    register_ring_road(host);
    register_placeholder_dialog(host, country_view::contracts_shop_tag);
    register_placeholder_dialog(host, country_view::required_action_tag);
}

} // namespace city
