/*
 * Builds the pop-up for a pressed recipe in three moves: choose a layout, place it on the side of
 * the slot that has room, then fill it. The base class does the shared work, and its two
 * subclasses decide which layout and which content fit the recipe's state. Both decisions test the
 * same conditions and must agree, because the filling code addresses children of the chosen layout
 * by tag. Barn counts and the player's level are read once, while the bubble is being filled.
 */
#include "craft/production/craft_slot_info_bubble.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "core/upgrade_plates.h"
#include "craft/craft_utils.h"
#include "craft/factories/craft_contract_utils.h"
#include "craft/production/drag_tools.h"
#include "craft/production/production_utils.h"
#include "engine/craft/craft_info.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_requirements.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::craft {
namespace {

using craft_contract_utils::check_requires;

struct need_material {
    std::string type_name;
    amount need_quantity = 0;
    amount barn_quantity = 0;
};

// Only the first listed building counts; a null result means that the recipe names none, and the
// callers then fall back to the level lock.
const std::string* required_building(const object_info& contract)
{
    return element_at(contract.facet<object_requirements>().buildings, 0);
}

void init_need_material_cell(const widget& cell, const need_material& material)
{
    constexpr rgba red = rgba::from_shares(1, 0, 0);

    craft_utils::center_in(cell.child("cell_parent"), cell.rect().width);
    const widget quantity = cell.child("material_quantity");
    quantity.set_caption(fmt::format("{}/{}", material.barn_quantity, material.need_quantity));
    // With 2 in the barn and 3 needed the caption is "2/3" in red; an exact 3/3 is enough and
    // keeps the layout's colour.
    if (material.barn_quantity < material.need_quantity)
        quantity.set_color(red);
    if (const object_info* info = find_info(material.type_name)) {
        ui_utils::set_picture(cell.child("material_texture"), craft_utils::shop_image(*info, "_small"));
    }
}

list_delegate create_need_material_spinboard_delegate(const std::vector<need_material>& materials)
{
    // Both lambdas hold copies, since the caller's vector is a local that is gone once the list
    // has been set up.
    return {[count = count_of(materials)] { return count; },
        [materials](const widget& list, int idx, const rectangle& rect) {
            const widget cell = list.create_child("craft_slot_info_need_material_cell", rect);
            cell.set_rect(rect).set_tag(fmt::format("craft_slot_need_material_cell_{}", idx));
            init_need_material_cell(cell, *element_at(materials, idx));
            return cell;
        }};
}

} // namespace

void base_info_bubble::show_slot_info_bubble(
    const contract_slot& slot_item, const std::vector<std::string>& conveyor_contracts)
{
    // Comes before the checks, so pressing something that is no recipe also takes away the bubble
    // of the previous one.
    hide();
    // Recipe numbers start at 1, so slot 1 reads element 0. Cells are numbered after the recipes
    // and find nothing here.
    const std::string* contract_type = element_at(conveyor_contracts, slot_item.idx - 1);
    const object_info* contract = contract_type ? find_info(*contract_type) : nullptr;
    if (!contract)
        return;
    const widget_data layout = get_info_bubble_widget_data(*contract);
    const widget placeholder = m_dialog.child(layout.rect_widdget);
    if (!placeholder)
        return;

    m_slot_info_bubble = m_dialog.create_child(layout.json_name, placeholder.rect()).set_rect(placeholder.rect());
    m_shown_slot = slot_item.idx;
    // Needs the bubble to exist at its final size, because the choice of side is worked out from
    // its rectangle.
    place_beside(slot_item.widget.screen_rect());
    if (const object_info* product = find_info(contract->produce_material))
        bubble().child("contract_name").set_caption(product->description);
    implementation_show_slot(*contract);
}

/// On the first side that the screen has room for: above, left, right, below.
void base_info_bubble::place_beside(const rectangle& slot) const
{
    const vector2 screen = size_of(desktop().rect());
    const vector2 size = size_of(bubble().rect());
    const vector2 tail(
        bubble().child("bubble_left_tail").rect().width, bubble().child("bubble_top_tail").rect().height);
    const vector2 centered = center_of(slot) - size / 2;
    const vector2 far_corner = vector2(slot) + size_of(slot);

    // Takes the bubble's corner in screen coordinates and subtracts the dialog's own corner, as
    // positions are relative to the parent. The tail shown is the one that faces the slot, so a
    // bubble above uses its down tail.
    const auto place = [this](vector2 on_screen, std::string_view tail_tag) {
        bubble().set_position(on_screen - vector2(m_dialog.screen_rect())).child(tail_tag).show();
    };
    // Here y grows upwards. A slot from y 200 to 280 with a bubble 150 high and a tail of 20 needs
    // 450; on a screen 640 high it fits above and is put at 290, half a tail from the slot. The
    // last branch, below, is taken without a check of its room.
    if (far_corner.y + size.y + tail.y < screen.y)
        place({centered.x, far_corner.y + tail.y / 2}, "bubble_down_tail");
    else if (slot.x - size.x - tail.x > 0)
        place({slot.x - size.x - tail.x / 2, centered.y}, "bubble_right_tail");
    else if (far_corner.x + size.x + tail.x < screen.x)
        place({far_corner.x + tail.x / 2, centered.y}, "bubble_left_tail");
    else
        place({centered.x, slot.y - size.y - tail.y / 2}, "bubble_top_tail");
}

void base_info_bubble::show_production(const object_info& contract) const
{
    // The length depends on the building's progress, so the same recipe can show another time in
    // another building.
    const millis length = contract.facet<craft_contract_info>().get_craft_length(m_building.progress);
    bubble().child("info_bubble_bg").set_texture_name(ui_utils::get_texture_name("craft_bubble_blue"));
    bubble().child("produce_time").set_length(to_seconds(length));
    bubble()
        .child("quantity")
        .set_caption(to_text(game().get_barn_items_count_by_type_name(contract.produce_material)));
}

void base_info_bubble::show_level_lock(const object_info& contract) const
{
    // The factory layout serves both the locked and the ready state, so the production labels have
    // to give way to the level ones here.
    show_children(bubble(), {"require_label", "exp_bg"});
    hide_children(bubble(), {"produce_time_label", "quantity_label", "time_produce_bg", "quantity_bg"});
    show_needed_level(contract);
}

/// "require_level", like "require_upgrade", is the tick beside a requirement that is met.
void base_info_bubble::show_needed_level(const object_info& contract) const
{
    bubble().child("exp_label").set_caption(to_text(contract.level));
    // The tick stays when the levels are equal: a recipe of level 12 hides it for a player at 11,
    // not at 12.
    if (contract.level > game().level)
        bubble().child("require_level").hide();
}

void factory_info_bubble::implementation_show_slot(const object_info& contract) const
{
    if (!check_requires(contract))
        return show_level_lock(contract);
    // The counterpart of the swap in show_level_lock: a recipe that can be made has no level to
    // show.
    bubble().child("exp_bg").hide();
    show_production(contract);
}

base_info_bubble::widget_data shop_info_bubble::get_info_bubble_widget_data(const object_info& contract) const
{
    // The order of these tests is repeated in implementation_show_slot; change both together, or
    // the content will be written into a layout made for another state.
    if (check_requires(contract))
        return {"shop_slot_info_bubble", "craft_shop_slot_info_bubble"};
    if (required_building(contract))
        return {"shop_lock_slot_info_bubble", "craft_shop_lock_slot_info_bubble"};
    return factory_layout;
}

void shop_info_bubble::implementation_show_slot(const object_info& contract) const
{
    if (check_requires(contract)) {
        show_production(contract);
        show_need_materials(contract);
    } else if (const std::string* required = required_building(contract)) {
        show_upgrade_lock(contract, find_info(*required));
    } else {
        show_level_lock(contract);
    }
}

void shop_info_bubble::show_upgrade_lock(const object_info& contract, const object_info* required) const
{
    show_needed_level(contract);
    // The level is filled in already; without the building's description there is no name to show
    // and no stage to take the stars from.
    if (!required)
        return;
    bubble().child("require").set_caption(replace_field(
        tr("*CraftRequireContractDescription", "Upgrade: {require_object}"), "require_object", required->description));
    // The stars light up for the stage of the required building, not for the one that the shop has
    // now.
    for (const widget& star : upgrade_stars(bubble(), build_stage(*required).number))
        star.set_texture_name(ui_utils::get_texture_name(active_star_texture));
    // A requirement still outstanding takes the tick away; the level has its own tick, so one can
    // be met without the other.
    if (!craft_contract_utils::get_required(contract).required.empty())
        bubble().child("require_upgrade").hide();
}

void shop_info_bubble::show_need_materials(const object_info& contract) const
{
    std::vector<need_material> materials;
    // The recipe's "put_craft" action takes materials away, so its amounts are negative: a roll of
    // -3 becomes a need of 3.
    for (const auto& [type_name, quantity] : check_drop_rolls_all_rewards(contract.get_drop_action_rolls("put_craft")))
        materials.push_back({type_name, -quantity, game().get_barn_items_count_by_type_name(type_name)});

    bubble().child("require_label").show();
    // As many cells are visible as there are materials, so the list has nothing to scroll. The
    // content is updated last, once the delegate and the count are set.
    list_widget(bubble().child("need_material_spinboard"))
        .set_delegate(create_need_material_spinboard_delegate(materials))
        .set_visible_count(count_of(materials))
        .update_content();
}

} // namespace city::craft
