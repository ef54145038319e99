/*
 * Prepares the screen for steps of the craft tutorial. As a step starts, custom_start opens the
 * board or the factory dialog it needs, or clears the windows; custom_show skips the waiting step
 * if its product is already done, and custom_hide has the quests updated. The step is known by
 * quest_id, which must be set before these calls; without it they do nothing but log.
 */
#include "craft/craft_tutorial_custom_script.h"

#include "core/city_utils.h"
#include "craft/craft_manager.h"
#include "craft/craft_tutorial_quests.h"
#include "engine/craft/craft_object_base.h"
#include "engine/craft/craft_object_dlg_opener.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::craft {
namespace {

constexpr std::string_view order_board_tag = "city_craft_orders_dlg";

/// Clears the screen for the object whose window the step needs. Null when that window is in front already.
game_object* prepare_window(std::string_view window_tag, std::string_view quest_tag)
{
    window_system& windows = framework().windows();
    if (windows.get_active_modal_dialog().tag() == window_tag)
        return nullptr;
    // Windows are closed once the object is found, so a failed search leaves them open. The caller
    // gets null then too and stops.
    game_object* object = quests_processor().find_object_on_field_by_quest_tag(quest_tag);
    if (object)
        windows.close_all_modals();
    return object;
}

void open_order_board()
{
    if (game_object* terminal = prepare_window(order_board_tag, craft_manager::get_airport_terminal_quest_tag()))
        framework().scene_view().use_action(*terminal, action_show_custom_dialog);
}

void open_production_dialog()
{
    const game_object* factory = prepare_window(craft_object_dlg_name, craft_manager::get_craft_factory_quest_tag());
    if (!factory)
        return;
    const object_info* material = find_info(craft_manager::get_tutorial_craft_material());
    // If the material is unknown the dialog still opens, with 0 in place of a material.
    show_craft_object_dlg(*factory, material ? material->type_id : 0);
    framework().scene_view().cancel_tools();
    framework().scene_view().focus_on_object(*factory, false);
}

bool is_first_product_ready()
{
    const game_object* factory = field().find_object_by_quest_tag(craft_manager::get_craft_factory_quest_tag());
    // The tag alone does not prove a craft object, and its slots are read next.
    if (!factory || !is_craft_object(*factory))
        return false;
    // Just the first slot counts; a factory without slots is not ready.
    const craft_slot* slot = element_at(slots_of(*factory).get_craft_slots(), 0);
    return slot && slot->state() == queue_contract_state::ready;
}

} // namespace

void craft_tutorial_custom_script::custom_start()
{
    if (!has_quest_id())
        return;

    switch (quest_id) {
    case craft_tutorial_step2: open_order_board(); break;
    case craft_tutorial_step5:
    case craft_tutorial_step6: open_production_dialog(); break;
    case craft_tutorial_step6_2:
        framework().windows().close_all_modals();
        // The flag outlives this step: it is step 7 that clears it, so statuses stay hidden if the
        // tutorial stops in between.
        field().hide_all_animated_status = true;
        break;
    case craft_tutorial_step7:
        field().hide_all_animated_status = false;
        open_order_board();
        break;
    case craft_tutorial_step8: framework().windows().close_all_modals(); break;
    }
}

void craft_tutorial_custom_script::custom_show()
{
    // A product that was finished while the player was away leaves nothing to speed up.
    if (has_quest_id() && quest_id == craft_tutorial_step5 && is_first_product_ready())
        city_utils::fire_event(tutorial_force_event);
}

void craft_tutorial_custom_script::custom_hide()
{
    if (has_quest_id())
        quests_processor().update();
}

// Logs an error whenever the id is 0, so call it where an id is expected.
bool craft_tutorial_custom_script::has_quest_id() const
{
    if (quest_id == 0)
        errlog("[craft_tutorial_custom_script] error: can't get quest id ");
    return quest_id != 0;
}

} // namespace city::craft
