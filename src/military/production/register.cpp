/*
 * Sets up military production for one engine: the factory queue, the production itself and the
 * pick and sell command first, then three window classes added to the engine's modules by name.
 */
#include "military/production/register.h"

#include "engine/conveyor/factory_with_queue.h"
#include "engine/engine.h"
#include "military/production/city_military_factory_bubble.h"
#include "military/production/military_full_base_dlg.h"
#include "military/production/military_pick_and_sell_cmd.h"
#include "military/production/military_production_dlg.h"

namespace city::military {

void register_production(engine& host)
{
    register_factory_with_queue(host);
    register_military_production(host);
    military_pick_and_sell_init();

    auto& modules = host.modules();
    // This name is a literal, so a change here must be repeated wherever the bubble is opened by
    // name.
    modules.add<city_military_factory_bubble>("city_military_factory_bubble");
    modules.add<military_production_dlg>(military_production_dlg_name);
    modules.add<military_full_base_dlg>(military_full_base_dlg_name);
}

} // namespace city::military
