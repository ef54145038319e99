/*
 * Fills the window that names what an order still needs and wires its button to lead there. A set
 * quest_ptr selects the rank, and without one the building is shown. Both variants write the same
 * widgets. The building is named by needed_type_id, while the button goes by goto_type_id.
 */
#include "military/orders/need_build_factory_msgbox.h"

#include "core/upgrade_caption.h"
#include "engine/military/military_ranks.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/navigation.h"
#include "military/military_requirements.h"
#include "military/orders/order_messages.h"
#include "ui_common/boxes/need_build_box.h"

namespace city::military {
namespace {

/// A building site does not stand in for the building that is to rise on it.
void show_on_field(object_type_id type_id)
{
    const object_info* wanted = find_info(type_id);
    const game_object* object = requirements::get_object_to_show_on_field(wanted);
    // An object of another type counts only with progress above 0; otherwise the press moves
    // nowhere.
    if (object && (&object->info() == wanted || object->info().progress > 0))
        go_to_object(*object);
}

} // namespace

void need_build_factory_msgbox::on_init_dialog()
{
    load_content("need_build_factory_msgbox");
    host().center_dialog().set_theme_flags(theme_flag_close);
    child("label_order_name").set_caption(get_order_title(order_index));
    if (quest_ptr)
        show_rank(*quest_ptr);
    else
        show_building();
    // Runs last, because the name to fit is set by one of the two branches above.
    fit_factory_name(view());
}

void need_build_factory_msgbox::show_rank(const vorn_quest& rank) const
{
    child("label_to_complete_order_need")
        .set_caption(tr("*CityMilitaryNeedBuildMsgBoxDescriptionNeedRank", "You need:"));
    child("label_factory_name").set_caption(rank.name);
    child("reward_image").set_texture_name(rank.image);
    child("proceed_button_label").set_caption(tr("*CityShowButtonText", "Show"));
    // The rank is captured by reference, so it has to outlive the button.
    child("proceed_button").set_action([&rank] { goto_military_rank(rank); });
}

void need_build_factory_msgbox::show_building() const
{
    child("label_to_complete_order_need").set_caption(tr("*CityMilitaryNeedBuildMsgBoxDescription", "You need:"));
    // For an unknown type the layout's own name and image stay, and the button is still wired
    // below.
    if (const object_info* building = find_info(needed_type_id)) {
        child("label_factory_name").set_caption(building->stage_name());
        child("reward_image").set_texture_name(building->shop_image_path);
        show_building_figures(view(), *building);
    }
    child("proceed_button_label").set_caption(tr("*CityMilitaryNeedBuildMsgBoxButtonLabel", "Build"));
    child("proceed_button").set_action([type_id = goto_type_id] { show_on_field(type_id); });
}

} // namespace city::military
