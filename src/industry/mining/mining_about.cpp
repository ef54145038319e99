/*
 * Builds a mining building's about window from what the opener passes. Defaults stand in for
 * absent lists and counts first, then the material count decides the window's size, the place of
 * the plates and, through a table of arrangements, the grid of cells. The buttons do no work of
 * their own: they run the opener's callbacks, and max_built switches the upgrade button from
 * opening the upgrade tab to showing the building on the field.
 */
#include "industry/mining/mining_about.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "support/containers.h"

namespace city::industry {
namespace {

// Six cells make two rows, so an opener that gives no count gets the taller window.
constexpr int default_amount = 6;
constexpr vector2 two_row_size{640, 520};
constexpr vector2 one_row_size{640, 400};
constexpr double cell_size = 100;
constexpr double plate_gap = 10;

/// How the cells of one count are laid out.
struct cell_arrangement {
    int count;
    std::string_view layout;
    int per_row;
    // A separator in neither list keeps the look that the layout gives it, as vertical_separator_c
    // and horizontal_separator do for 4 cells.
    std::vector<std::string_view> hidden;
    std::vector<std::string_view> drawn; ///< Separators that get the separator image.
};

const std::array<cell_arrangement, 5> arrangements = {{
    {1, "contract_material_cell_big", 1,
        {"vertical_separator_c", "vertical_separator_l", "vertical_separator_r", "horizontal_separator"}, {}},
    {2, "contract_material_cell_big", 2, {"vertical_separator_l", "vertical_separator_r", "horizontal_separator"},
        {"vertical_separator_c"}},
    {3, "contract_material_cell", 3, {"vertical_separator_c", "horizontal_separator"},
        {"vertical_separator_l", "vertical_separator_r"}},
    {4, "contract_material_cell_big", 2, {"vertical_separator_l", "vertical_separator_r"}, {}},
    {6, "contract_material_cell", 3, {"vertical_separator_c"}, {}},
}};

// The count must match an entry exactly; otherwise the result is null and build_cells adds
// nothing.
const cell_arrangement* arrangement_for(int count)
{
    const auto found = std::ranges::find(arrangements, count, &cell_arrangement::count);
    return found == arrangements.end() ? nullptr : &*found;
}

bool is_two_rows(int count)
{
    // Must agree with the table: these are the counts that fill two rows, 4 at two per row and 6
    // at three. A new two-row entry has to be added here too, or its window gets the one-row
    // height.
    return count == 4 || count == 6;
}

} // namespace

void mining_about::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    bind_action("on_button_add_action", [this] { on_button_add_action(); });
    bind_action("on_button_upgrade_action", [this] { on_button_upgrade_action(); });
    load_content(mining_about_name);
    const int count = materials_amount.value_or(default_amount);
    // The three lists must be set before build_cells, which dereferences them unchecked. Each
    // default holds one entry, so it fills the first cell only.
    if (!materials_images)
        materials_images = {{framework().device().is_tablet ? "ico_1_ipad" : "ico_1"}};
    if (!materials_counts)
        materials_counts = {{"100"}};
    if (!materials_names)
        materials_names = {{"Металлические ограждения"}};

    const vector2 size = is_two_rows(count) ? two_row_size : one_row_size;
    host().set_width(size.x).set_height(size.y);
    if (!is_two_rows(count))
        arrange_one_row();
    build_cells(count);

    ui_utils::set_picture(find_child("factory_image"), factory_name);
    find_child("name_label").set_caption(factory_descr);
    // Otherwise the button keeps the label of the loaded layout.
    if (max_built)
        find_child("upgr_button_label").set_caption(upgr_label_name);
    // Comes after the size is set, since the centred position depends on it.
    host().center_dialog();
}

// Stacks the three plates upward from the bottom gap. Each step reads the position that the step
// before has set, so the order matters: with a materials plate 150 high and a plate_hi 40 high,
// they land at y 10, 170 and 220.
void mining_about::arrange_one_row() const
{
    const widget materials = find_child("plate_materials");
    const widget plate_hi = find_child("plate_hi");
    const widget about = find_child("about_label");
    materials.set_position({materials.rect().x, plate_gap});
    plate_hi.set_position({plate_hi.rect().x, materials.rect().y + materials.rect().height + plate_gap});
    about.set_position({about.rect().x, plate_hi.rect().y + plate_hi.rect().height + plate_gap});
    materials.set_image_name(ui_utils::get_device_texture_name("info_alert_item"));
}

void mining_about::build_cells(int count) const
{
    const cell_arrangement* arrangement = arrangement_for(count);
    if (!arrangement)
        return;
    const widget plate = find_child("plate_materials");
    for (std::string_view tag : arrangement->hidden)
        plate.find_child(tag).hide();
    for (std::string_view tag : arrangement->drawn)
        plate.find_child(tag).set_image_name(ui_utils::get_device_texture_name("info_alert_item_separator"));

    // Rounds up: 3 cells at three per row give 5 / 3 = 1 row, 4 at two per row give 5 / 2 = 2.
    const int rows = (count + arrangement->per_row - 1) / arrangement->per_row;
    const double column_width = plate.rect().width / arrangement->per_row;
    const double row_height = plate.rect().height / rows;
    for (int index = 0; index < count; ++index) {
        // Each cell is centred in its share of the plate. For 6 cells on a plate of 600 by 240 a
        // share is 200 by 120, so index 4 is column 1 of row 1 and lands at x 250, y 10, while
        // index 1 lands above it at y 130.
        const int column = index % arrangement->per_row;
        const int row = index / arrangement->per_row;
        // The upper row holds the first cells; y grows upward.
        const rectangle place{column * column_width + (column_width - cell_size) / 2,
            (rows - 1 - row) * row_height + (row_height - cell_size) / 2, cell_size, cell_size};
        const widget cell = plate.create_child(place);
        cell.load_content(arrangement->layout);
        // Set again after loading, so that the cell keeps its computed place even if the content
        // brings a size of its own.
        cell.set_rect(place);
        // A list shorter than the count gives null here, and the cell keeps what its layout shows.
        if (const std::string* image = element_at(*materials_images, index))
            cell.find_child("item_image").set_texture_name(*image);
        if (const std::string* quantity = element_at(*materials_counts, index))
            cell.find_child("item_label").set_caption("x " + *quantity);
        if (const std::string* name = element_at(*materials_names, index))
            cell.find_child("item_caption").set_caption(*name);
    }
}

void mining_about::on_button_add_action() const
{
    // The callback is optional, and the window is not closed here.
    if (open_contracts_tab)
        open_contracts_tab();
}

void mining_about::on_button_upgrade_action()
{
    if (max_built) {
        // Without the callback the window stays open; with it, the callback runs first and the
        // window closes after.
        if (!show_on_field)
            return;
        show_on_field();
        return close();
    }
    if (open_upgrade_tab)
        open_upgrade_tab();
}

} // namespace city::industry
