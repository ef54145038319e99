#pragma once

#include "engine/ui/list_delegate.h"
#include "engine/ui/widget_control.h"

namespace city {

/// What stands behind a `list_widget`. Cells stand in lines, `rows` to a line, and the lines follow one another along
/// the list. There is no recycling: every cell is built.
class list_control : public widget_control {
public:
    explicit list_control(bool is_horizontal) : m_is_horizontal(is_horizontal) {}

    bool can_scroll_horizontally = true;
    /// Runs when the player starts to drag the list.
    callback on_pre_scroll_begin;

    int rows() const { return m_rows; }
    void set_rows(int rows) { m_is_stale |= std::exchange(m_rows, std::max(rows, 1)) != std::max(rows, 1); }

    void set_delegate(list_delegate delegate);
    void rebuild();
    const std::vector<widget>& cells() const { return m_cells; }

    int visible_count() const;
    void set_visible_count(int count);
    vector2 cell_size() const;
    void set_cell_width(double width);
    void set_cell_height(double height);
    double item_spacing() const { return m_spacing; }
    void set_item_spacing(double spacing) { m_is_stale |= std::exchange(m_spacing, spacing) != spacing; }
    double bottom_fade() const { return m_bottom_fade; }

    vector2 scroll_pos() const { return m_is_horizontal ? vector2(m_scroll, 0) : vector2(0, m_scroll); }
    void set_scroll_pos(vector2 pos) { scroll_to(along(pos)); }
    void center_on_cell(int index);

    /// Each cell keeps the length that it gives itself, and the cells follow one another by their own lengths.
    bool using_custom_cell_size() const { return m_custom_cell_size; }
    void set_using_custom_cell_size(bool on);
    /// Each cell that is made scrolls the list back to its start.
    bool using_scroll_to_top_on_cell_create = false;
    /// The length of all the cells along the list, with the spacing between them.
    double cells_length() const;
    void bring_into_view(vector2 screen_point);

    int page_count() const;
    int current_page() const;
    void go_to_page(double page) { scroll_to(page * line_step() * visible_count()); }
    int rows_count() const { return m_rows; }
    void turn_page();

    void configure(json_view description) override;
    void update(millis tick) override;
    void on_changed() override;
    void describe(property_list& properties) const override;
    bool clips_children() const override { return true; }

private:
    double along(vector2 v) const { return m_is_horizontal ? v.x : v.y; }
    double length() const { return along(size_of(owner().rect())); }
    double line_step() const { return along(cell_size()) + m_spacing; }
    int line_count() const;
    double scroll_limit() const;
    rectangle cell_rect(int index) const;
    /// From the list's start to the cell's, along the list, before scrolling.
    double cell_offset(int index) const;
    double cell_length(int index) const;
    /// Puts cells of their own lengths one after the other.
    void lay_out_custom_cells() const;
    void scroll_to(double offset);

    /// The children that are not part of the list's own description.
    std::vector<widget> content() const;
    void resolve_delegate_name();
    int ask_cell_count() const;
    void create_missing_cells();
    void create_cell(const list_delegate& delegate, int index);

    const bool m_is_horizontal;
    std::string m_delegate_name;
    list_delegate m_delegate;

    int m_visible_count = 0; ///< 0 leaves it to the cell size.
    int m_rows = 1;
    vector2 m_given_cell_size; ///< A 0 leaves that side to the list's size.
    double m_spacing = 0;
    double m_bottom_fade = 0;
    double m_scroll = 0;

    std::vector<widget> m_described_children;
    std::vector<widget> m_cells;
    std::vector<int> m_missing_cells;
    vector2 m_built_size;
    bool m_is_stale = true;
    bool m_is_building = false;
    bool m_custom_cell_size = false;
};

} // namespace city
