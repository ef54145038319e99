#include "military/register.h"

#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"
#include "military/bases/register_bases.h"
#include "military/orders/register_orders.h"
#include "military/production/register_production.h"

namespace city {

void register_military(engine& host)
{
    host.add_component<unique_building_controller>();
    military::register_production(host);
    military::register_bases(host);
    military::register_orders(host);
}

} // namespace city
