/*
 * Sets up the production page for the new year tools and fills the cells of contracts that are
 * still locked. The shared page does the rest, driven by the layout and cell names handed to its
 * constructor. A locked cell shows a grey picture and, when the building to upgrade is found on
 * the field, leads the player to its upgrade page.
 */
#include "events/santa_stash/new_year_tools_production_dlg.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/windows.h"
#include "ui_common/conveyor/small_image.h"

namespace city::santa_stash {

new_year_tools_production_dlg::new_year_tools_production_dlg()
    : event_tools_production_page({.layout = name,
                                      .contract_cell = "new_year_tools_contract_cell",
                                      .active_contract_cell = "new_year_active_contract_cell",
                                      .contracts_visible_count = 3,
                                      .marks_checked_object = false,
                                      .force_product = "*CityBuyForceContractForTarvbucks",
                                      .force_product_default = "force contract"},
          "new_year_tools_info")
{
}

void new_year_tools_production_dlg::fill_locked_contract(
    const widget& cell, const conveyor::contract_product& offer) const
{
    conveyor::set_small_image(
        cell.child("grayscaled").show().child("contract_texture_grayscaled").set_ready_progress_as_indicator(),
        offer.product);
    const std::string required = misc_functions::check_requires_and_return_required(offer.contract);
    const game_object* needed = misc_functions::find_object_on_field(required, true);
    // With no such building on the field there is nothing to upgrade, so the cell keeps just the
    // grey picture, and the button, label and lock below are left untouched.
    if (!needed)
        return;

    // Captures the id and not the pointer, since the building may be gone by the time of the
    // click. In that case the modals still close and no page opens.
    const auto open_upgrade = [id = needed->id()] {
        framework().windows().close_all_modals();
        if (const game_object* object = find_object(id))
            show_metro_style_dialog(*object, metro_style_upgrade_page);
    };
    cell.child("build_button").show().set_action(open_upgrade);
    cell.child("contract_button").set_action(open_upgrade);
    const widget label = cell.child("required_object_label").show();
    // The label's own caption is the template: its "required" field takes the stage name. Without
    // info the caption stays as it is.
    if (const object_info* info = find_info(required))
        label.set_caption(replace_field(label.caption(), "required", info->stage_name()));
    cell.child("contract_lock").show();
}

} // namespace city::santa_stash
