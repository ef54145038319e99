#pragma once

#include "engine/ui/list_delegate.h"

namespace city {

class layout_manager;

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
    int cell_count() const;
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
    self set_enable_horizontal_scroll(bool enabled) const;
    /// Cells side by side in each line: the columns of a table, the rows of a spinboard.
    int column_quantity() const;
    self set_column_quantity(int count) const;
    /// Runs when the player starts to drag the list.
    self set_pre_scroll_begin_callback(callback on_begin) const;

    vector2 scroll_pos() const;
    self set_scroll_pos(vector2 pos) const;
    self scroll_to_top() const { return set_scroll_pos({}); }
    self center_on_cell(int index) const;
    /// Cells of their own lengths, one after the other; off by default.
    self set_using_custom_cell_size(bool on) const;
    /// Each cell that is made scrolls the list back to its start; off by default.
    self set_using_scroll_to_top_on_cell_create(bool on) const;
    /// The height of all the cells, with the spacing between them.
    double get_cells_cy() const;
    /// From 0. A page beyond either end is that end; a fraction scrolls that part of a page further.
    int active_page() const;
    self set_active_page(double page) const;
    /// The cells that stand across the list in one line.
    int rows_count() const;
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
