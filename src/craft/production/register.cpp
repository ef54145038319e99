/*
 * Makes the production dialog known to the engine's modules under its name.
 */
#include "craft/production/register.h"

#include "craft/production/craft_object_dlg.h"
#include "engine/engine.h"

namespace city::craft {

void register_production(engine& host)
{
    host.modules().add<craft_object_dlg>(craft_object_dlg_name);
}

} // namespace city::craft
