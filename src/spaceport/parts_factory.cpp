/*
 * Fills the bubble over a parts factory and runs the window shown for a locked part. The bubble
 * sets its head, force price and countdown in set_content, and on_timer then moves only the
 * countdown. The window's button walks from the factory's current contract to the part it
 * produces, on to the first assembly factory with a slot for that part, and so to a building on
 * the field to bring into view. A lookup that fails on the way is logged and leaves the window
 * open.
 */
#include "spaceport/parts_factory.h"

#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "ui_common/price_labels.h"
#include "ui_common/workshop_bubble.h"

namespace city::spaceport {

void parts_factory_bubble::set_content()
{
    const game_object* object = fill_workshop_bubble_head(
        *this, "spaceships_parts_factory_bubble", m_chain.parts_factory_bubble, m_force_price);
    if (!object)
        return;
    m_force_price.show(child("force_label"), *object);
    m_countdown.start(*object, child("time_widget").child("timer"));
    // The rocket widget is optional, and without a contract that resolves, its name and picture
    // stay as loaded.
    if (const widget rocket = find_child("rocket_widget")) {
        if (const object_info* contract = find_info(object->scripting_object().get_contract_id())) {
            rocket.child("rocket_name").set_caption(contract->description);
            rocket.child("producing_texture").set_texture_name(contract->shop_image_path);
        }
    }
}

void parts_factory_bubble::on_timer(millis tick)
{
    m_countdown.on_timer(tick, get_object());
}

void parts_factory_locked_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("spaceships_parts_factory_locked_dlg");
    if (!find_object(native_object))
        return errlog("[{}] object not specified", m_chain.parts_factory_locked_dlg);
    child("action_button").set_action([this] { on_action_btn_pressed(); });
}

void parts_factory_locked_dlg::on_action_btn_pressed()
{
    const std::string_view name = m_chain.parts_factory_locked_dlg;
    // Looked up by id again at the click, because the factory found in on_init_dialog may be gone
    // by now.
    const game_object* object = find_object(native_object);
    if (!object)
        return errlog("[{}] object not specified", name);
    const chain_config* config = m_chain.config();
    if (!config)
        return errlog("[{}] {} is null", name, m_chain.config_log_name);
    const object_type_id contract_id = object->scripting_object().get_contract_id();
    const object_info* contract = find_info(contract_id);
    if (!contract)
        return errlog("[{}] Cant find contract with id:{}", name, contract_id);
    const std::string& part_name = contract->facet<chain_contract>().produce_item;
    if (part_name.empty())
        return errlog("[{}] Cant get contract_prod_item_name for contract with id:{}", name, contract_id);
    const object_info* part = find_info(part_name);
    if (!part || part->quest_tags.empty())
        return errlog("[{}] Cant get tags for {} for contract with id:{}", name, part_name, contract_id);

    std::string target_tag;
    // The first factory with a slot tag that the part bears wins. With a part tagged "a", f1
    // holding slot "b" and f2 holding slots "a" and "c", target_tag becomes "f2".
    for (const auto& [tag, factory] : config->get_factories()) {
        const bool uses_part = std::ranges::any_of(factory.get_entries(),
            [part](const part_slot_entry& entry) { return part->has_quest_tag(entry.part_tag); });
        if (uses_part) {
            target_tag = tag;
            break;
        }
    }
    // No match gives an empty list, so that case and a factory absent from the field both end in
    // the error below, and front() is reached only with an object.
    const auto targets = target_tag.empty() ? game_field::object_list() : field().get_objects_by_quest_tag(target_tag);
    if (targets.empty())
        return errlog("[{}] Cant get objects with name:{}", name, target_tag);
    framework().scene_view().focus_on_object(*targets.front(), true);
    close();
}

} // namespace city::spaceport
