/*
 * Builds the recipe slots at the anchors of the dialog's layout and describes them for the drag
 * tools. The list of visible recipes is read first, since it decides how many frames are made.
 * Frames are then filled in list order, and those without a recipe stay empty. Frames pile up in a
 * list until they are removed, so remove has to run before the slots are built again.
 */
#include "craft/production/recipe_slots.h"

#include "core/ui_utils.h"
#include "craft/factories/craft_contract_utils.h"
#include "craft/production/production_utils.h"
#include "engine/craft/craft_info.h"
#include "support/containers.h"

namespace city::craft {

std::vector<contract_slot> recipe_slots::create()
{
    m_conveyor_contracts = craft_contract_utils::visible_recipes(m_building);

    std::vector<contract_slot> open_contract_slots;
    for (int position = 1; position <= get_contract_slot_quantity(); ++position) {
        const widget slot = create_frame(position);
        const std::string* type_name = element_at(m_conveyor_contracts, position - 1);
        // A position can lack an anchor in the layout or a recipe in the list. In the second case
        // the frame has been made already and remains as an empty place.
        if (!slot || !type_name)
            continue;
        slot.child("empty").hide();
        slot.child("full").show();
        const object_info* recipe = find_info(*type_name);
        if (const auto picture = recipe ? fill(slot, position, *recipe) : std::nullopt)
            open_contract_slots.push_back(*picture);
    }
    return open_contract_slots;
}

void recipe_slots::remove()
{
    // The exchange empties the list, so a second call destroys nothing.
    for (const widget& frame : std::exchange(m_frames, {}))
        frame.destroy();
}

int recipe_slots::get_contract_slot_quantity() const
{
    constexpr int one_row = craft_dialog_cfg::contract_slot_one_row_quantity;
    // The larger quantity is also the limit: recipes beyond it get no slot, though they stay in
    // conveyor_contracts.
    return count_of(m_conveyor_contracts) <= one_row ? one_row : craft_dialog_cfg::contract_slot_two_row_quantity;
}

widget recipe_slots::create_frame(int position)
{
    const widget anchor = m_stage.dialog.child(fmt::format("slot_{}", position));
    if (!anchor)
        return {};
    return m_frames.emplace_back(m_stage.dialog.create_child("craft_contract_slot", anchor.rect()))
        .set_tag(fmt::format("craft_contract_slot_{}", position));
}

std::optional<contract_slot> recipe_slots::fill(const widget& slot, int position, const object_info& recipe) const
{
    const bool is_available = craft_contract_utils::check_requires(recipe);
    slot.child("lock").set_visible(!is_available);
    // Added before the product is looked up, so that a tap on a recipe without a known product
    // does not close the dialog either.
    m_stage.available_tap_area_vector.add(slot);

    const object_info* product = find_info(recipe.produce_material);
    if (!product)
        return std::nullopt;

    const std::string image = get_produce_material_image_medium(recipe);
    // An available recipe shows its picture in the part that can be dragged, a locked one in the
    // grey part.
    slot.child("grayscaled").set_visible(!is_available);
    slot.child("drag_widget_parent").set_visible(is_available);
    if (is_available)
        slot.child("drag_widget_texture").set_texture_name(image);
    else
        ui_utils::set_picture(slot.child("contract_texture"), image);
    if (product->type_id == m_stage.select_material_id)
        slot.child("full").set_color_type(lumo_substrate_color_type::orange_dagger);

    // Locked recipes are described too, so that a press can still find them. The index is the
    // slot's position from 1, and whether the slot can be dragged is decided by a check separate
    // from the lock.
    return contract_slot{
        .idx = position,
        .contract_type = recipe.type_name,
        .texture = product->shop_image_path,
        .widget = slot.child("drag_widget"),
        .widget_parent = slot.child("drag_widget_parent"),
        .available_drag = craft_contract_utils::is_recipe_available(recipe),
    };
}

} // namespace city::craft
