#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace city::transport {

/// The colour of a plate or an arrow. The data gives blue or yellow; the tree greys what is not reached yet and greens
/// what can be started.
enum class design_color { blue, yellow, grey, green };

/// Where a plate stands in its cell, in drawing order.
enum plate_position : int { plate_top, plate_center, plate_bottom };
constexpr std::array<std::string_view, 3> plate_positions = {"top", "center", "bottom"};

/// The arrow pieces that every cell layout holds, by number. A piece is a start (left), a crossing (long) or an end
/// (right) in the top, centre or bottom row; the vertical one joins a research cell's top plate to its bottom plate.
constexpr std::array<std::string_view, 10> arrow_types = {"arrow_h_t_left", "arrow_h_t_right", "arrow_h_t_long",
    "arrow_h_b_left", "arrow_h_b_right", "arrow_h_b_long", "arrow_h_c_left", "arrow_h_c_right", "arrow_h_c_long",
    "arrow_v_t_b"};

constexpr std::string_view train_cell_layout = "design_cell_scheme";
constexpr std::string_view research_cell_layout = "design_cell_research_top_bottom";

/// A train, or one level of a train part's research.
struct design_plate {
    design_color color = design_color::blue;
    /// The object type: a train, or a research contract.
    std::string_view contract;
    /// A train's drawing (none for the first train of a tree), or the unlocker that the research level gives.
    std::string_view ref;
    /// "craft" on a train plate, crafted from its drawing; empty on a research plate.
    std::string_view item_type;

    bool is_craft() const { return item_type == "craft"; }
};

struct design_arrow {
    std::string_view type; ///< One of `arrow_types`.
    design_color color = design_color::blue;
    /// Lit while the player holds it, grey otherwise; always lit without one.
    std::string_view ref;
    /// Present only while the player does not hold it.
    std::string_view unlock_to_hide;
    /// Present only while the player holds it.
    std::string_view unlock_to_show;
};

struct design_cell {
    std::string_view type;                            ///< `train_cell_layout` or `research_cell_layout`.
    std::array<std::optional<design_plate>, 3> items; ///< By `plate_position`.
    std::vector<design_arrow> arrows;
    /// The cell leaves the tree once the player holds it: every research cell has the next train's drawing.
    std::string_view unlock_to_hide;

    bool is_train() const { return type == train_cell_layout; }
};

using design_tree = std::vector<design_cell>;

/// The local trains' tree: 26 cells.
const design_tree& cells_info_local();
/// The world trains' tree: 15 cells.
const design_tree& cells_info_world();
/// By tree name, "local" or "world"; null for any other.
const design_tree* all_cells_info(std::string_view tree);

/// The plate texture by colour and cell layout; empty where the tables have none.
std::string_view plate_color_names(design_color color, std::string_view cell_layout);
/// The arrow texture by colour and arrow type; empty where the tables have none (there are no green arrows).
std::string_view arrow_color_names(design_color color, std::string_view arrow_type);

/// The textures of the two tree buttons: the button of the shown tree is green.
enum button_state : int { button_enable = 0, button_disable = 1 };
constexpr std::array<std::string_view, 2> train_type_button_colors = {"design_btn_green", "design_btn_grey"};

} // namespace city::transport
