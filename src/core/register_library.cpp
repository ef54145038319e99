/*
 * Makes a subset of the calls in register_core: it sets up no command registry and no mechanics
 * registry.
 */
#include "core/register_library.h"

#include "core/sound/sound_maps.h"
#include "core/ui_message_box.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace city {

void register_library(engine& host)
{
    vrblog("general", "[city_utils] init");
    host.modules().add<ui_message_box>(ui_message_box::name);
    register_sound_maps(host.modules());
}

} // namespace city
