/*
 * Takes the player from a request, such as a material, a recipe, a tag or a tutorial action, to a
 * building on the field. Requests by id, name or recipe all narrow down to goto_produce_factory,
 * which picks among the craft objects with the material's tag, moves the view there and opens the
 * dialog. When nothing suitable stands, the producer and tag requests fall back to the shop. The
 * choosing helpers change nothing; the screen is cleared and the view moved after or apart from
 * them.
 */
#include "craft/craft_manager.h"

#include "craft/shed/craft_warehouse_page.h"
#include "engine/craft/craft_info.h"
#include "engine/craft/craft_object_base.h"
#include "engine/craft/craft_object_dlg_opener.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/scene/navigation.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::craft {
namespace {

constexpr std::string_view plane_place_quest_tag = "any_airport_plane_place";

using object_list = game_field::object_list;

// Other objects may share the tag. They are removed because the choosers go on to read craft slots
// and craft type data.
object_list craft_objects_tagged(std::string_view quest_tag)
{
    object_list objects = field().get_objects_by_quest_tag(quest_tag);
    std::erase_if(objects, [](const game_object* object) { return !is_craft_object(*object); });
    return objects;
}

// An object under construction can be shown on the field, but no craft dialog is opened for it.
bool is_built(const game_object& object)
{
    return object.object_state != object_state_building;
}

/// Clears the screen and moves to the first object with the tag. Without one nothing happens.
game_object* show_on_field(std::string_view quest_tag, bool animated)
{
    game_object* object = field().find_object_by_quest_tag(quest_tag);
    if (object)
        go_to_object(*object, animated);
    return object;
}

// The view moves in either case; the dialog follows for a finished building. A material id of 0
// means that no material was asked for.
void visit(const game_object& craft_object, object_type_id material_type_id = 0)
{
    framework().scene_view().focus_on_object(craft_object, true);
    if (is_built(craft_object))
        show_craft_object_dlg(craft_object, material_type_id);
}

void show_in_shop(std::string_view quest_tag)
{
    const auto& types = framework().object_factory().get_object_info_by_quest_tag(quest_tag);
    if (types.empty())
        return;
    // A type with a build site is preferred; if none has one, the first type with the tag is
    // shown.
    const auto* site = find_first(types, [](const object_info* type) { return !type->build_site.empty(); });
    framework().dialogs().show_shop_dialog_with_category("all", (site ? *site : types.front())->type_name);
}

/// One with a free slot; else a full one, where something ready is best; else one under construction. While the
/// material cannot be produced the slots do not matter, since the dialog is only to show what is missing.
const game_object* choose_producer(const object_list& factories, bool can_produce)
{
    // Take one factory under construction, one full, one full with a ready product and one with a
    // free slot, in that order. The loop returns the last. Without it the ready one replaces the
    // plain full one and wins, and the site under construction is used when nothing is built. Null
    // means that there is no factory at all.
    const game_object* full = nullptr;
    const game_object* under_construction = nullptr;
    for (const game_object* factory : factories) {
        if (!is_built(*factory))
            under_construction = factory;
        else if (!can_produce || !craft_manager::is_produce_factory_all_slot_full(factory))
            return factory;
        else if (!full || craft_manager::is_produce_factory_has_ready_slot(factory))
            full = factory;
    }
    return full ? full : under_construction;
}

/// The first with a slot in that state whose status marks are as wanted; else the last with such a slot.
const game_object* choose_by_slot(const object_list& objects, queue_contract_state state, bool wants_marks)
{
    // The list must not be empty. Its first object remains the choice when none has a slot in the
    // wanted state.
    const game_object* choice = objects.front();
    for (const game_object* object : objects) {
        if (!craft_manager::is_produce_factory_has_state(object, state))
            continue;
        choice = object;
        // To put a contract the caller wants an object without marks, to pick one up an object
        // with them. A match ends the search; otherwise the choice moves on to the next object
        // with such a slot.
        if ((status_count(*object) > 0) == wants_marks)
            break;
    }
    return choice;
}

const game_object* choose_for_action(const object_list& objects, std::string_view action)
{
    if (action == "craft_put_contract")
        return choose_by_slot(objects, queue_contract_state::new_, false);
    if (action == "craft_pick_contract" || action == "craft_pick_contract_factory")
        return choose_by_slot(objects, queue_contract_state::ready, true);
    if (action == "craft_buy_slot") {
        for (const game_object* object : objects) {
            if (object->info().facet<craft_object_info>().buy_slots)
                return object;
        }
    }
    // Reached for an empty or unknown action, and when no object offers slots to buy.
    return objects.front();
}

} // namespace

void craft_manager::goto_produce_factory(const object_info* material_info) const
{
    // Tested before the windows are closed, so a request that leads nowhere leaves the screen as
    // it was.
    if (!material_info || material_info->produce_on.empty())
        return;
    framework().windows().close_all_modals();

    // False also while the board is absent; then the first finished factory is taken, whatever its
    // slots hold.
    const bool can_produce = check_produce_material_requires(material_info->type_id);
    if (const game_object* factory = choose_producer(craft_objects_tagged(material_info->produce_on), can_produce))
        visit(*factory, material_info->type_id);
    else
        show_in_shop(material_info->produce_on);
}

void craft_manager::goto_produce_factory_by_type_id(object_type_id type_id) const
{
    goto_produce_factory(find_info(type_id));
}

void craft_manager::goto_produce_factory_by_type_name(std::string_view type_name)
{
    goto_produce_factory(find_info(type_name));
}

void craft_manager::goto_produce_factory_by_contract_name(std::string_view contract_type_name)
{
    // Goes from the recipe to its product, and from there to the factory. An unknown recipe is
    // ignored.
    if (const object_info* contract = find_info(contract_type_name))
        goto_produce_factory_by_type_name(contract->produce_material);
}

void craft_manager::goto_any_materials_factory(std::string_view object_action)
{
    const object_list objects = craft_objects_tagged(get_craft_object_quest_tag());
    // This return also protects choose_for_action, which takes the front of the list.
    if (objects.empty()) {
        framework().dialogs().show_object_in_shop_dialog(get_craft_factory_quest_tag());
        return;
    }
    const game_object* choice = choose_for_action(objects, object_action);
    framework().windows().close_all_modals();
    visit(*choice);
}

void craft_manager::goto_craft_object_by_quest_tag(std::string_view quest_tag)
{
    // The view moves to whatever carries the tag, but a dialog opens just for a finished craft
    // object. The shop is for the case where nothing is found.
    const game_object* object = show_on_field(quest_tag, true);
    if (!object)
        show_in_shop(quest_tag);
    else if (is_craft_object(*object) && is_built(*object))
        show_craft_object_dlg(*object);
}

void craft_manager::goto_craft_orders_object()
{
    if (game_object* terminal = show_on_field(get_airport_terminal_quest_tag(), false))
        framework().scene_view().use_action(*terminal, action_show_custom_dialog);
}

void craft_manager::goto_craft_warehouse_object()
{
    // With no shed on the field nothing happens; this request has no shop to fall back to.
    if (game_object* shed = show_on_field(get_craft_warehouse_quest_tag(), false))
        craft_warehouse_page::open(*shed);
}

void craft_manager::goto_craft_airport_plane_object()
{
    if (game_object* plane = show_on_field(get_airport_plane_quest_tag(), true))
        framework().scene_view().use_action(*plane, action_show_custom_dialog);
    else
        show_on_field(plane_place_quest_tag, true);
}

} // namespace city::craft
