/*
 * Finds the mediator among the engine's components on each call.
 */
#include "engine/ads/ad_mediator.h"

#include "engine/engine.h"

namespace city {

ad_mediator* load_ad_mediator()
{
    return framework().find_component<ad_mediator>();
}

} // namespace city
