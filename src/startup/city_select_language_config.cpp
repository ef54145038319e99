/*
 * Lays out the language buttons as a grid: the number of languages gives rows and columns, these
 * give the size of the plate, and that gives the size of the dialog. Nothing is stored; the
 * measures depend on whether the device is a phone, and counts or sizes of zero or less give an
 * empty optional.
 */
#include "startup/city_select_language_config.h"

#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city::select_language_config {
namespace {

constexpr int max_rows_count = 5;
constexpr int min_columns_count = 2;

struct device_value {
    double phone;
    double tablet;

    double get() const { return framework().device().is_phone ? phone : tablet; }
};

constexpr device_value cell_width{120, 188};
constexpr device_value cell_height{40, 62};
constexpr device_value cell_offset_x{4, 10};
constexpr device_value dialog_base_width{30, 42};
constexpr device_value dialog_base_height{100, 158};

} // namespace

std::optional<grid_size> get_rows_columns_count(int count)
{
    if (count <= 0)
        return std::nullopt;
    int columns = min_columns_count;
    // The division has to keep its fraction: 11 languages in 2 columns make 5.5 rows, which is
    // over the limit, so the result is 3 columns and, rounded up, 4 rows.
    double rows = static_cast<double>(count) / columns;
    while (rows > max_rows_count)
        rows = static_cast<double>(count) / ++columns;
    return grid_size{columns, static_cast<int>(std::ceil(rows))};
}

vector2 get_cell_size()
{
    return {cell_width.get(), cell_height.get()};
}

std::optional<vector2> get_background_size(const grid_size& grid)
{
    if (grid.columns_count <= 0 || grid.rows_count <= 0)
        return std::nullopt;
    const vector2 cell = get_cell_size();
    return vector2(grid.columns_count * cell.x, grid.rows_count * cell.y);
}

std::optional<vector2> get_dialog_size(const vector2& plate_size)
{
    if (plate_size.x <= 0 || plate_size.y <= 0)
        return std::nullopt;
    return plate_size + vector2(dialog_base_width.get(), dialog_base_height.get());
}

std::string get_cell_tag(int index)
{
    return fmt::format("select_lang_btn{}", index);
}

rectangle get_cell_rects(int order, const grid_size& grid, const rectangle& plate_rect)
{
    const vector2 cell = get_cell_size();
    // Cells fill one column before the next, the first row getting the highest y. On a phone with
    // 4 rows and a plate 160 high, order 5 is column 1, row 1, at x 116 and y 80. rows_count is a
    // divisor and must not be 0.
    const int column = order / grid.rows_count;
    const int row = order % grid.rows_count;
    return {column * cell.x - cell_offset_x.get(), plate_rect.height - (row + 1) * cell.y, cell.x, cell.y};
}

std::vector<vorn_language> languages_sequence()
{
    return {
        en_lang, de_lang, fr_lang, it_lang, es_lang, pt_lang, tr_lang, ru_lang, zh_lang, zhtw_lang, jp_lang, ko_lang};
}

void update_languages_sequence(std::vector<vorn_language>& sequence, const std::vector<vorn_language>& build_languages)
{
    // This only removes: a build language that the sequence lacks is not added, and the rest keep
    // their order.
    std::erase_if(sequence,
        [&](vorn_language each) { return std::ranges::find(build_languages, each) == build_languages.end(); });
}

int get_language_order(const std::vector<vorn_language>& sequence, vorn_language code)
{
    const auto found = std::ranges::find(sequence, code);
    return found == sequence.end() ? -1 : static_cast<int>(found - sequence.begin());
}

} // namespace city::select_language_config
