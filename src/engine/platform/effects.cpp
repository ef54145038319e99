/*
 * Looks up the device effects component in the running engine on each call.
 */
#include "engine/platform/effects.h"

#include "engine/engine.h"

namespace city {

device_effects& effects()
{
    return framework().component<device_effects>();
}

} // namespace city
