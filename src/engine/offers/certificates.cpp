/*
 * Registers the certificates component and two dialog openers, and tells whether the field still
 * has a use for a certificate. The promotion opener requires a quest id and hands it to its window
 * as parameters, while the panel opener builds a scripted widget on the desktop. The window for
 * applying a certificate is left to the platform's effects.
 */
#include "engine/offers/certificates.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game_object.h"
#include "engine/model/need_materials.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/windows.h"

namespace city {

bool buildmaterial_certificates_manager::has_objects_with_necessary_materials_limit(amount materials) const
{
    // Past this check the size of the amount plays no part: 1 and 500 give the same answer, since
    // one lacking object is enough.
    if (materials <= 0)
        return false;
    // What an object lacks is above 0.
    return find_object_lacking_materials() != nullptr;
}

const buildmaterial_certificates_manager* find_buildmaterial_certificates_manager()
{
    return framework().find_component<buildmaterial_certificates_manager>();
}

void show_apply_buildmaterials_dialog(std::string_view certificate_type)
{
    effects().show_apply_buildmaterials_dialog(certificate_type);
}

void register_buildmaterial_certificates(engine& host)
{
    host.add_component<buildmaterial_certificates_manager>();
    host.dialogs().add_opener(
        "buildmaterial_certificate_promo_dlg", {id_key("quest_id").required()}, [](const command_params& arguments) {
            show_dialog("buildmaterial_certificate_promo_dlg",
                certificate_promo_params{arguments.find_integer("quest_id").value_or(0)});
        });
    host.dialogs().add_opener("city_show_buildmaterial_certificate", {}, [](const command_params&) {
        // Without a widget there is nothing to fill, and the opener ends quietly.
        if (scriptable_widget* panel = create_scriptable_widget("city_show_buildmaterial_certificate", desktop()))
            panel->set_content();
    });
}

} // namespace city
