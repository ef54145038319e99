#pragma once

#include "engine/startup/language.h"
#include "support/geometry.h"

#include <optional>
#include <string>
#include <vector>

/// The layout of the language choice: the grid's size for a number of languages, and where each cell goes.
namespace city::select_language_config {

struct grid_size {
    int columns_count = 0;
    int rows_count = 0;
};

/// At most five rows, at least two columns, and room for every language.
std::optional<grid_size> get_rows_columns_count(int count);
vector2 get_cell_size();
std::optional<vector2> get_background_size(const grid_size& grid);
std::optional<vector2> get_dialog_size(const vector2& plate_size);
std::string get_cell_tag(int index);
/// The cell at that position of the display order: the grid fills column by column, each from the top.
rectangle get_cell_rects(int order, const grid_size& grid, const rectangle& plate_rect);

/// The display order of every language the window knows.
std::vector<vorn_language> languages_sequence();
/// Drops from the order, in place, every language that the build does not offer; the others keep their order.
void update_languages_sequence(std::vector<vorn_language>& sequence, const std::vector<vorn_language>& build_languages);
/// The 0-based position in the order, or -1.
int get_language_order(const std::vector<vorn_language>& sequence, vorn_language code);

} // namespace city::select_language_config
