/*
 * Plugs the engine's own object kinds, default bubble, building window, default actions and buff
 * object into the host, through the host's registries. The root kind is added first for reading's
 * sake only, as the registry retraces the ancestry on every addition.
 */
#include "engine/scene/register.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/scene/buff_object.h"
#include "engine/scene/buildsite.h"
#include "engine/scene/default_actions.h"
#include "engine/scene/default_bubble.h"
#include "engine/scene/metro_style_dlg.h"
#include "engine/scene/object_classes.h"

namespace city {

void register_scene(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_city_object_base>("vorn_city_object_base", "");
    classes.add_kind<vorn_building_base>("vorn_building_base", "vorn_city_object_base");
    classes.add_kind<vorn_buildsite_base>("vorn_buildsite_base", "vorn_building_base");
    // The predicate accepts every type, so no object goes without this facet.
    host.game().get_field().add_facet<object_numbers>([](const object_info&) { return true; });

    host.modules().add<default_bubble>(default_bubble::name);
    host.modules().add<metro_style_dlg>(metro_style_dialog_tag);
    add_default_actions(host.scene_view());
    register_buff_object(host);
}

} // namespace city
