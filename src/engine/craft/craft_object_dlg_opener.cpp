/*
 * Opens the production dialog by its registered name, passing the object's id rather than a
 * reference, so the parameters hold no pointer to it.
 */
#include "engine/craft/craft_object_dlg_opener.h"

#include "engine/log.h"
#include "engine/model/game_object.h"
#include "engine/ui/dialog.h"

namespace city {

window show_craft_object_dlg(const game_object& object, object_type_id material_type_id)
{
    trace("craft dialog object={} material={}", object.id(), material_type_id);
    return show_dialog(craft_object_dlg_name, craft_object_dlg_params{object.id(), material_type_id});
}

} // namespace city
