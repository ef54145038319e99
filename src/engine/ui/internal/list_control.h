#pragma once

#include "engine/ui/internal/widget_control.h"
#include "engine/ui/list.h"
#include "engine/ui/list_delegate.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace city {

/// What stands behind a `list_widget`. Cells stand in lines, `rows` to a line, and the lines follow one another along
/// the list. There is no recycling: every cell is built, at once or, on demand, once it has come into view.
class list_control : public drawn_control<list_look> {
public:
    explicit list_control(bool is_horizontal) : m_is_horizontal(is_horizontal) {}

    bool can_scroll_horizontally = true;
    /// Cells slide into place on their own after a drag; a scroll that the code makes may switch it off meanwhile.
    bool cell_sliding_internal = true;
    /// Runs when the player starts to drag the list.
    callback on_pre_scroll_begin;

    int rows() const { return m_rows; }
    void set_rows(int rows) { m_is_stale |= std::exchange(m_rows, std::max(rows, 1)) != std::max(rows, 1); }

    void set_delegate(list_delegate delegate);
    void rebuild();
    /// The next update rebuilds it, once however often it was asked meanwhile.
    void rebuild_on_update() { m_is_stale = true; }
    const std::vector<widget>& cells() const { return m_cells; }
    std::int64_t cells_made() const { return m_cells_made; }

    int visible_count() const;
    void set_visible_count(int count);
    vector2 cell_size() const;
    void set_cell_width(double width);
    void set_cell_height(double height);
    double item_spacing() const { return m_spacing; }
    void set_item_spacing(double spacing) { m_is_stale |= std::exchange(m_spacing, spacing) != spacing; }
    double bottom_fade() const { return m_bottom_fade; }
    double bounds_size() const { return m_bounds_size; }
    void set_bounds_size(double size) { m_bounds_size = size; }

    /// A table's horizontal position is its virtual one.
    vector2 scroll_pos() const { return m_is_horizontal ? vector2(m_scroll, 0) : vector2(m_virtual_x, m_scroll); }
    void set_scroll_pos(vector2 pos);

    // A table may be wider than itself: its cells stay in place and draw what stands at the horizontal position. A
    // drag sideways moves it while `can_scroll_horizontally`, within 0 and the width beyond the table's own.
    double virtual_horizontal_position() const { return m_virtual_x; }
    double virtual_scroll_width() const { return m_virtual_width; }
    void set_virtual_scroll_width(double width);
    /// The horizontal position may then stand anywhere, until it is switched back on.
    void set_ignore_validation_x_position(bool ignore);
    void center_on_cell(int index);
    void bring_into_view(vector2 screen_point);

    int page_count() const;
    int current_page() const;
    void go_to_page(double page) { scroll_to(page * line_step() * visible_count()); }
    int rows_count() const { return m_rows; }
    void turn_page();

    const table_options& options() const { return m_options; }
    void set_options(const table_options& options);
    /// Asks the delegate for the cells beyond the present ones, on the next turn; none when its count did not grow.
    void add_cell();
    /// From 0; the cells after it close up.
    void remove_cell(int index);
    /// Puts the cells where their heights say.
    void update_layout();
    /// The cells' heights together.
    double scroll_height() const;
    /// A cell that waits to be made on demand is made now; from 0.
    widget make_cell(int index);

    void configure(json_view description) override;
    void update(millis tick) override;
    void on_changed() override;
    list_look drawn() const override;
    bool clips_children() const override { return true; }
    /// A drag along the list moves it, within its ends, unless its delegate refuses (`allow_manual_scroll`), its
    /// cells all fit, or it is a strip whose horizontal scrolling is switched off.
    bool takes_touches() const override;
    void handle_touch(const touch_event& touch) override;
    bool has_taken_touch() const override { return m_is_dragged; }
    double drag_delta() const { return m_drag_delta; }
    /// A finger is dragging the list.
    bool is_manual_scroll() const { return m_drag_point && m_is_dragged; }

private:
    double along(vector2 v) const { return m_is_horizontal ? v.x : v.y; }
    double length() const { return along(size_of(owner().rect())); }
    double line_step() const { return along(cell_size()) + m_spacing; }
    int line_count() const;
    double scroll_limit() const;
    rectangle cell_rect(int index) const;
    void scroll_to(double offset);
    void scroll_sideways_to(double offset);
    bool scrolls_sideways() const { return !m_is_horizontal && m_virtual_width > 0 && can_scroll_horizontally; }

    /// The children that are not part of the list's own description.
    std::vector<widget> content() const;
    void resolve_delegate_name();
    int ask_cell_count() const;
    void create_missing_cells();
    void create_cell(const list_delegate& delegate, int index);
    /// Of a table whose cells have heights of their own: from where the scroll position starts counting to the cell,
    /// before scrolling.
    double cell_offset(int index) const;
    /// `cell_offset` of every cell, in one walk.
    std::vector<double> cell_offsets() const;
    bool has_own_heights() const { return m_options.using_custom_cell_size && !m_is_horizontal; }
    /// The delegate's height of a cell, else the height that the cell took.
    double height_of(int index) const;
    bool is_on_demand() const { return has_own_heights() && m_options.create_cells_on_demand && m_heights; }
    bool is_in_view(int index) const { return is_in_view(index, cell_offset(index)); }
    bool is_in_view(int index, double offset) const;

    const bool m_is_horizontal;
    std::string m_delegate_name;
    list_delegate m_delegate;

    int m_visible_count = 0; ///< 0 leaves it to the cell size.
    int m_rows = 1;
    vector2 m_given_cell_size; ///< A 0 leaves that side to the list's size.
    double m_spacing = 0;
    double m_bottom_fade = 0;
    double m_bounds_size = 0;
    double m_scroll = 0;
    double m_virtual_x = 0;
    double m_virtual_width = 0;
    bool m_ignore_validation_x = false;

    table_options m_options;
    std::vector<widget> m_described_children;
    std::vector<widget> m_cells;
    std::vector<int> m_missing_cells;
    std::int64_t m_cells_made = 0;
    std::optional<std::vector<double>> m_heights; ///< As the delegate gave them at the last rebuild.
    vector2 m_built_size;
    bool m_is_stale = true;
    bool m_is_building = false;
    std::optional<vector2> m_drag_point;
    double m_drag_distance = 0;
    double m_drag_delta = 0;
    bool m_is_dragged = false;
};

} // namespace city
