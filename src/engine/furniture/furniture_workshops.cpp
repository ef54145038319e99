/*
 * Gives two kinds of furniture building their special behaviour by asking the plugged-in
 * furniture_scripting_hooks, and falls back to vorn_building_base where the hooks are absent or
 * the case is not theirs. The registration ties the classes to their kind names and adds the
 * action and the opener that lead to their dialogs.
 */
#include "engine/furniture/furniture_workshops.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

constexpr std::string_view workshop_kind = "city_furniture_workshop_base";
constexpr std::string_view painting_workshop_kind = "city_furniture_painting_workshop_base";

furniture_scripting_hooks* hooks()
{
    // Looked up on each call and never cached, as the implementation may be plugged in late or
    // withdrawn; null while there is none.
    return framework().find_component<furniture_scripting_hooks>();
}

} // namespace

stage_unlocks::stage_unlocks(json_view source) : unlock_contracts(source["unlock_contracts"].texts()) {}

callback city_furniture_workshop_base::get_action_succes_callback(vorn_action action)
{
    if (action != action_pick || !hooks())
        return vorn_building_base::get_action_succes_callback(action);
    // The hook's callback takes the place of the base one for a pick; the two are not chained.
    return hooks()->get_furniture_workshop_pick_succes_callback(native());
}

std::string city_furniture_painting_workshop_base::get_status_image_path_impl(int subobject)
{
    // Only standby has an image of its own; in other states the building looks like a plain
    // factory.
    if (native().object_state != object_state_standby || !hooks())
        return vorn_building_base::get_status_image_path_impl(subobject);
    return hooks()->get_furniture_painting_workshop_standby_status_image(native());
}

bool city_furniture_painting_workshop_base::local_proc_put(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // The offer is checked before the base handles the put, so a refused contract never reaches
    // it. Without hooks there is no offer to compare with, and the base alone decides.
    if (const std::string contract = params.text("klass");
        hooks() && !hooks()->is_painting_put_offered(native(), contract))
        fail("{} offers no {} for sale", info().type_name, contract);
    return vorn_building_base::local_proc_put(params, state, services);
}

std::string city_furniture_painting_workshop_base::get_metro_style_script()
{
    return std::string(furniture_painting_workshop_dlg_name);
}

void register_furniture_workshops(engine& host)
{
    auto& classes = host.object_classes();
    // Both kinds name vorn_building_base as their parent kind, in line with the C++ base class.
    classes.add_kind<city_furniture_workshop_base>(workshop_kind, "vorn_building_base");
    classes.add_kind<city_furniture_painting_workshop_base>(painting_workshop_kind, "vorn_building_base");

    host.scene_view().add_action(action_show_furniture_painting_workshop_dlg,
        [](game_object& object, const vorn_action_params&) { show_metro_style_dialog(object, "main"); });
    // Only the engine opens it, when a pick has to wait for the painting workshop.
    host.dialogs().add_opener(furniture_workshop_pick_locked_dlg_name, {},
        [](const command_params&) { show_dialog(furniture_workshop_pick_locked_dlg_name); });
}

} // namespace city
