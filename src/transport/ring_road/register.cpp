/*
 * Registers the ring road map dialog and the hub bubbles among the engine's modules.
 */
#include "transport/ring_road/register.h"

#include "engine/engine.h"
#include "transport/ring_road/beltway_hub_bubble.h"
#include "transport/ring_road/beltway_map_dlg.h"

namespace city::transport {

void register_ring_road(engine& host)
{
    auto& modules = host.modules();
    modules.add<beltway_map_dlg>(beltway_map_dlg::name);
    // Both looks share one bubble class; each look's layout serves as its key.
    for (const hub_bubble_look* look : {&city_beltway_bubble_look(), &city_test_bubble_look()})
        modules.add<beltway_hub_bubble>(look->layout, look);
}

} // namespace city::transport
