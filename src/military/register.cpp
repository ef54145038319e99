/*
 * Adds the controller of unique buildings to the engine, then has each military area register its
 * own parts: production, bases, orders, ranks, competition and unique buildings, in that order. A
 * new area joins by a call here.
 */
#include "military/register.h"

#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"
#include "military/bases/register.h"
#include "military/competition/register.h"
#include "military/orders/register.h"
#include "military/production/register.h"
#include "military/ranks/register.h"
#include "military/unique/register.h"

namespace city {

void register_military(engine& host)
{
    host.add_component<unique_building_controller>();
    military::register_production(host);
    military::register_bases(host);
    military::register_orders(host);
    military::register_ranks(host);
    military::register_competition(host);
    military::register_unique_buildings(host);
}

} // namespace city
