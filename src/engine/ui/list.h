#pragma once

#include "engine/ui/list_delegate.h"
#include "engine/ui/widget_look.h"

namespace city {

class layout_manager;

/// How a table whose cells have heights of their own behaves. Without `using_custom_cell_size` every cell has the
/// list's cell size and the rest is not read.
struct table_options {
    bool using_custom_cell_size = false;
    /// A cell that is created scrolls the table back to its start.
    bool using_scroll_to_top_on_cell_create = false;
    /// The last cell sits at the table's lower edge, and the scroll position grows toward the first.
    bool draw_cell_from_bottom = false;
    /// A rebuild keeps the scroll position.
    bool set_scroll_area_without_scroll_pos = false;
    /// Cells are created from the last to the first.
    bool reverce_create_cell = false;
    /// Only the cells that stand in view are made, the others when a scroll brings them there. It needs the
    /// delegate's `get_cells_cy`; without it every cell is made.
    bool create_cells_on_demand = false;
};

/// What a list draws beyond its cells: how many it has and shows, how far it is scrolled, the strip at its end in
/// which cells fade out, and, for a table wider than itself, how far it is moved sideways. `describe` lists all but
/// the fade.
struct list_look {
    int cell_count = 0;
    int visible_count = 0;
    double scroll_pos = 0;
    double bounds_size = 0;                            ///< 0: the list's own length.
    std::optional<double> virtual_horizontal_position; ///< For a table wider than the list.
    std::optional<bool> horizontal_scroll;             ///< For a horizontal list.
    bool cell_sliding_internal = true;
    double bottom_fade = 0; ///< 0: no fade.

    void describe(property_list& properties) const;
};

/// A weak handle to a scrolling list: a "lumo_spinboard" runs left to right, a "lumo_table" top to bottom.
/// Its description may hold "delegate" (a name that the module binds), "visible_count", "rows", "cell_width",
/// "cell_height", "item_spacing" and "bottom_fade". The scroll position grows toward the later cells.
/// It builds its cells by itself within the turn in which it gets a delegate.
class list_widget : public widget {
public:
    using self = const list_widget&;

    list_widget() = default;
    /// A widget that is no list gives a dead handle, and is a fault.
    explicit list_widget(const widget& candidate);

    self set_delegate(list_delegate delegate) const;
    /// Builds every cell anew before it returns.
    self update_content() const;
    /// Builds every cell anew once the turn's updates reach the list, once however often it was asked meanwhile: for
    /// a list that several of the game's parts redraw as one change lands.
    self update_content_in_turn() const;
    int cell_count() const;
    /// How many cells it has made so far: a rebuild makes each cell again.
    std::int64_t cells_made() const;
    widget cell(int index) const;

    int visible_count() const;
    self set_visible_count(int count) const;
    double cell_width() const;
    self set_cell_width(double width) const;
    double cell_height() const;
    self set_cell_height(double height) const;
    double item_spacing() const;
    self set_item_spacing(double spacing) const;
    /// The strip at its end in which cells fade out; the list scrolls that much further.
    double bottom_fade() const;
    /// How much further than its cells the list scrolls; below 0, that much less.
    double bounds_size() const;
    self set_bounds_size(double size) const;
    self set_enable_horizontal_scroll(bool enabled) const;
    /// Cells side by side in each line: the columns of a table, the rows of a spinboard.
    int column_quantity() const;
    self set_column_quantity(int count) const;
    /// Runs when the player starts to drag the list.
    self set_pre_scroll_begin_callback(callback on_begin) const;

    /// What can be scrolled: the list's width and the height of its cells together (at least its own).
    rectangle scroll_area() const;
    vector2 scroll_pos() const;
    /// How far the last step of a drag asked the list to scroll, before its ends held it.
    double drag_delta() const;
    /// The player is dragging the list now.
    bool is_manual_scroll() const;
    self set_scroll_pos(vector2 pos) const;
    /// A table wider than itself: its cells stay in place and draw what stands at this position.
    double virtual_horizontal_position() const;
    double virtual_scroll_width() const;
    self set_virtual_scroll_width(double width) const;
    /// While on, the horizontal position may stand outside 0 and the width beyond the table's own.
    self set_ignore_validation_x_position(bool ignore) const;
    self scroll_to_top() const { return set_scroll_pos({}); }
    /// From 0. A list does not animate its scroll, so an animated centring lands at once too.
    self center_on_cell(int index, bool animate = false) const;
    /// From 0. A page beyond either end is that end; a fraction scrolls that part of a page further.
    int active_page() const;
    self set_active_page(double page) const;
    /// A pager does not animate its turn, so an animated turn of the page lands at once too.
    self set_active_page(double page, bool /*animated*/) const { return set_active_page(page); }
    /// The cells that stand across the list in one line.
    int rows_count() const;

    // Tables whose cells have heights of their own (engine/ui/internal/list_control.h).

    self set_table_options(const table_options& options) const;
    /// Switches only `table_options::using_scroll_to_top_on_cell_create`.
    self set_using_scroll_to_top_on_cell_create(bool on) const;
    /// Appends the cells that the delegate's count has grown by, on the next turn.
    self add_cell() const;
    /// From 0.
    self remove_cell(int index) const;
    std::vector<widget> get_cells() const;
    self update_layout() const;
    double scroll_height() const;
    /// Kept within the list's ends.
    self set_scroll_pos_validate(vector2 pos, bool animate) const;
    /// A cell that waits to be made on demand is made now; from 0.
    widget make_cell(int index) const;
    /// A list does not animate its scroll: it is there at once.
    self animated_scroll(vector2 pos) const;
    bool cell_sliding_internal() const;
    self set_cell_sliding_internal(bool on) const;
};

/// What a pager draws: a dot for each page of its list, the current one marked.
struct pager_look {
    int page_count = 0;
    int current_page = 0;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_pager", the row of dots under a list. A tap on it turns to the next page, then the first.
class pager_widget : public widget {
public:
    pager_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit pager_widget(const widget& candidate);

    void bind(const widget& list) const;
    int page_count() const;
    /// From 0.
    int current_page() const;
};

/// Scrolls the lists around a widget until its middle shows, as a player would before tapping it.
void scroll_into_view(const widget& target);

void register_list_widgets(layout_manager& layouts);

} // namespace city
