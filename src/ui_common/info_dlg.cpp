/*
 * Fills a row of numbered steps from the plates of the parameters and draws arrows between them.
 * Widgets are found by a prefix and a number that starts at 1, so a layout must name them that
 * way. The layout carries the module's own name, and the cell count given to the constructor has
 * to suit it. Scenarios enter through a function that builds the parameters from a command.
 */
#include "ui_common/info_dlg.h"

#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/platform/strings.h"
#include "support/containers.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

/// By `indicator_type`.
constexpr std::array indicator_images = {
    "warehouse_info_item_bottom_indicator_green",
    "warehouse_info_item_bottom_indicator_orange",
    "warehouse_info_item_bottom_indicator_grey",
};

} // namespace

dialog_init_arg info_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void info_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_none);
    load_content(module_name());
    host().center_dialog();

    child("caption").set_caption(m_title);
    for (int number = 1; number <= m_cell_count; ++number)
        fill_cell(number);

    const std::string arrow = get_device_texture_name("warehouse_info_item_arrow_orange");
    // There is one arrow fewer than there are cells: three cells use `arrow_1to2` and
    // `arrow_2to3`.
    for (int number = 1; number < m_cell_count; ++number)
        child(fmt::format("arrow_{}to{}", number, number + 1)).set_image_name(arrow);
}

void info_dlg::fill_cell(int number)
{
    // Cell 1 shows plate 0. A cell without a plate keeps the caption and picture of its layout,
    // but still gets its indicator and counter.
    if (const info_plate* plate = element_at(m_vector_plates, number - 1)) {
        cell_part("cell_caption_", number).set_caption(tr(plate->caption, plate->default_caption));
        show_step_image(cell_part("cell_image_", number), get_device_texture_name(plate->image_name));
    }
    // An indicator type outside the table leaves the icon as the layout has it.
    if (const auto* indicator = element_at(indicator_images, m_indicator_type))
        cell_part("state_icon_", number).set_image_name(get_device_texture_name(*indicator));
    cell_part("cell_number_back_image_", number).set_image_name(get_device_texture_name("warehouse_info_item_counter"));
}

void info_dlg::show_step_image(const widget& image, std::string_view name) const
{
    ui_utils::set_picture(image, name);
}

widget info_dlg::cell_part(std::string_view prefix, int number) const
{
    return child(fmt::format("{}{}", prefix, number));
}

void show_step_info(const command_params& arguments)
{
    info_dlg_params params{arguments.text("title")};
    // The same argument name may occur several times, and each occurrence adds a plate in the
    // order of the arguments.
    for (const auto& [name, caption] : arguments.all())
        if (name == "step")
            params.m_vector_plates.push_back({.default_caption = caption});
    // Up to three steps open the window of three cells; four or more open the one of four.
    show_dialog(params.m_vector_plates.size() > 3 ? info_dlg_4_cells : info_dlg_3_cells, params);
}

} // namespace city
