/*
 * Connects the craft buildings to the engine: their kinds, the slots facet, the lens widget and
 * two routes to the production dialog. One route is the action that a tap yields when no product
 * is ready, the other an opener called by name with parameters. Both end in show_craft_object_dlg.
 */
#include "engine/craft/register.h"

#include "engine/craft/craft_object_base.h"
#include "engine/craft/craft_object_dlg_opener.h"
#include "engine/craft/craft_shed_base.h"
#include "engine/craft/lens_widget.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

void open_craft_object_dlg(const command_params& arguments)
{
    const game_object* object = find_object(arguments.integer("object"));
    // The object is required, so an unknown id is an error, whereas an unknown material below just
    // opens the dialog with no recipe selected.
    if (!object)
        fail("there is no object {}", arguments.text("object"));
    const object_info* material = find_info(arguments.text("material"));
    show_craft_object_dlg(*object, material ? material->type_id : 0);
}

} // namespace

void register_craft_objects(engine& host)
{
    host.object_classes().add_kind<city_craft_object_base>(craft_object_kind, "vorn_building_base");
    host.object_classes().add_kind<city_craft_shed_base>("city_craft_shed_base", "vorn_building_base");
    // This predicate decides which objects carry slots, and thereby what is_craft_object and
    // slots_of accept. It goes by the registered kind, not by the configuration's contracts.
    field().add_facet<craft_slots>(
        [](const object_info& info) { return framework().object_classes().is_kind_of(info.kind, craft_object_kind); });

    // For this action int_value carries the type id of the material to select, 0 meaning none.
    host.scene_view().add_action(action_show_craft_object_dlg,
        [](game_object& object, const vorn_action_params& params) { show_craft_object_dlg(object, params.int_value); });
    register_lens_widget(host.json_ui_manager());
    host.dialogs().add_opener(
        "show_craft_object_dlg", {id_key("object").naming("room_object").required(), text_key("material", "TYPE")}, open_craft_object_dlg);
}

} // namespace city
