#pragma once

#include "engine/ui/widget.h"

#include <string_view>

namespace city {
class command_params;
}

/// What the windows, panels and bubbles of the unique collections share: the openers of the material windows and of
/// the collections hub, and the placing of an icon beside its value.
namespace city::collections_utils {

constexpr std::string_view hub_dlg_name = "center_of_unique_structures_dlg";
constexpr std::string_view found_material_dlg_name = "found_unique_material_dlg";
constexpr std::string_view material_info_dlg_name = "unique_material_info_dlg";

/// Where a collection's materials come from, with a button that leads there.
void show_unique_material_info_dlg(std::string_view collection_name);
/// The player has received a unique material.
void show_unique_material_dlg(std::string_view material_id, amount material_amount);
void show_center_of_unique_structures_dlg();

/// The same, for the engine and for scenarios: `collection_name`, or `material_id` and `amount`.
void open_unique_material_info(const command_params& arguments);
void open_unique_material(const command_params& arguments);

/// Centres the icon and its label as one group in the parent.
void align_property_by_center(const widget& icon, const widget& label, const widget& parent, double spacing = 2);
/// Spreads two icon-and-label pairs over the parent, with the same gap before and between them.
void align_two_propertys_by_center(
    const widget& icon_a, const widget& label_a, const widget& icon_b, const widget& label_b, const widget& parent);

/// Stretches the label from the right of the icon's image to the right edge of the place.
void align_property(const widget& icon, const widget& label, const widget& place, double spacing = 0);

} // namespace city::collections_utils
