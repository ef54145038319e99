/*
 * Builds the cells of a list from a delegate's hooks, places them, and scrolls them by code or by
 * finger. Changes to size, spacing or delegate mark the list stale, and the next update rebuilds
 * it: old cells go, the count and heights are asked, and the cells are queued and made. Cells that
 * failed or are still out of view stay queued for later turns. Cells of one shared size get their
 * place when made and are shifted by each scroll, while a table with own heights is laid out
 * afresh by update_layout(). Scroll offsets grow toward later lines, but y grows upward, so
 * vertical positions are flipped.
 */
#include "engine/ui/internal/list_control.h"

#include "engine/log.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/view_module.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

// Caps both the count that the delegate gives and the visible count worked out from a very small
// cell size.
constexpr int most_cells = 10'000;
/// How far a finger moves before a press becomes a drag.
constexpr double drag_start_distance = 8;

/// The side of each of `count` cells that share `room`.
double share(double room, int count, double spacing)
{
    // Cells and the gaps between them fill the room, with no gap after the last: 3 cells in 100
    // with spacing 5 get (100 + 5) / 3 - 5 = 30, and 3 * 30 + 2 * 5 = 100. The count must not be
    // 0; both callers pass at least 1.
    return std::max((room + spacing) / count - spacing, 0.0);
}

int divide_up(int count, int by)
{
    // The comparison adds 1 for a remainder: 7 by 3 gives 2 + 1 = 3, and 6 by 3 gives 2.
    return count / by + (count % by > 0);
}

} // namespace

void list_control::configure(json_view description)
{
    m_delegate_name = description["delegate"].text();
    m_visible_count = description["visible_count"].small();
    // At least 1, since cell indexes are divided by it.
    m_rows = std::max(description["rows"].small(), 1);
    m_given_cell_size = {description["cell_width"].number(), description["cell_height"].number()};
    m_spacing = description["item_spacing"].number();
    m_bottom_fade = description["bottom_fade"].number();
    // Taken before any cell is made: content() spares these children, while those added later are
    // destroyed by the next rebuild.
    m_described_children = owner().children();
}

void list_control::set_delegate(list_delegate delegate)
{
    // A name still waiting from the description would otherwise replace this delegate at the next
    // rebuild.
    m_delegate_name.clear();
    m_delegate = std::move(delegate);
    m_is_stale = true;
}

void list_control::update(millis)
{
    if (m_is_stale)
        rebuild();
    else if (!m_missing_cells.empty())
        create_missing_cells();
}

void list_control::on_changed()
{
    // Cells of their own heights only move when the table is resized.
    if (has_own_heights() && !m_is_stale && size_of(owner().rect()) != m_built_size) {
        // Recorded here as no rebuild will do it; otherwise each later change, even of the
        // caption, would lay the table out again.
        m_built_size = size_of(owner().rect());
        update_layout();
        return;
    }
    m_is_stale |= size_of(owner().rect()) != m_built_size;
}

void list_control::rebuild()
{
    // Asked for from inside a cell that is coming or going: it waits for the next turn.
    m_is_stale = m_is_building;
    if (m_is_building)
        return;

    // Stays set until create_missing_cells() clears it at the end, so a rebuild asked for by a
    // hook in between is put off rather than nested.
    m_is_building = true;
    resolve_delegate_name();
    for (const widget& old : content())
        old.destroy();
    m_cells.assign(static_cast<std::size_t>(ask_cell_count()), widget());
    m_heights.reset();
    // The lambda holds its own copy of the hook, so the function outlives a set_delegate() called
    // from within it.
    if (has_own_heights() && m_delegate.get_cells_cy)
        run_hook("get_cells_cy", [this, ask = m_delegate.get_cells_cy] { m_heights = ask(); });
    // Every index is queued, since m_cells holds just empty handles now: 0, 1, 2 for three cells,
    // or 2, 1, 0 when reversed.
    m_missing_cells.resize(m_cells.size());
    std::iota(m_missing_cells.begin(), m_missing_cells.end(), 0);
    if (has_own_heights() && m_options.reverce_create_cell)
        std::ranges::reverse(m_missing_cells);
    m_built_size = size_of(owner().rect());
    if (has_own_heights() && !m_options.set_scroll_area_without_scroll_pos)
        m_scroll = 0;
    // Needs the new cells and heights: a list scrolled to 500 whose new limit is 300 ends up at
    // 300.
    m_scroll = std::min(m_scroll, scroll_limit());
    create_missing_cells();
}

void list_control::resolve_delegate_name()
{
    // The name is used up by the first rebuild, so later ones keep the delegate it found, and a
    // name that nothing binds is reported once.
    const std::string name = std::exchange(m_delegate_name, {});
    if (name.empty()) {
        // A list that names no delegate is served by one named after its tag, when a module binds it.
        if (!m_delegate.get_cell_count)
            if (const list_delegate* bound = owner().node()->find_delegate(owner().tag() + "_delegate"))
                m_delegate = *bound;
        return;
    }
    if (const list_delegate* bound = owner().node()->find_delegate(name))
        m_delegate = *bound;
    else
        report_fault("nothing binds the delegate \"{}\" of \"{}\"", name, owner().tag());
}

int list_control::ask_cell_count() const
{
    int count = 0;
    if (owner() && m_delegate.get_cell_count)
        run_hook("get_cell_count", [&count, ask = m_delegate.get_cell_count] { count = ask(); });
    if (count > most_cells)
        errlog("[list] \"{}\" shows {} of its {} cells", owner().tag(), most_cells, count);
    return std::clamp(count, 0, most_cells);
}

void list_control::create_missing_cells()
{
    m_is_building = true;
    // A copy, as a cell may give the list another delegate.
    const list_delegate delegate = m_delegate;
    std::vector<int> out_of_view;
    // Where the cells stand, walked again only when a cell just made has moved the others.
    std::vector<double> offsets;
    // The queue is taken out first because create_cell() puts a failed index back into
    // m_missing_cells, which must not grow while it is being walked.
    for (const int index : std::exchange(m_missing_cells, {})) {
        // A cell made earlier in this loop may have ended the list or removed cells from it.
        if (!owner() || index >= count_of(m_cells))
            continue;
        if (is_on_demand()) {
            if (offsets.empty())
                offsets = cell_offsets();
            if (!is_in_view(index, offsets[static_cast<std::size_t>(index)])) {
                out_of_view.push_back(index);
                continue;
            }
        }
        // Remembered to see whether making the cell changes its height. While the delegate's
        // height applies it does not, and the offsets serve for the next index too.
        const double height = height_of(index);
        run_hook("create_cell", [&] { create_cell(delegate, index); });
        if (!owner() || height_of(index) != height || std::ssize(offsets) != count_of(m_cells))
            offsets.clear();
    }
    // Appended, not assigned: the indexes of cells that failed in this walk already stand there.
    m_missing_cells.insert(m_missing_cells.end(), out_of_view.begin(), out_of_view.end());
    m_is_building = false;
    if (has_own_heights())
        update_layout();
}

void list_control::create_cell(const list_delegate& delegate, int index)
{
    // Tells the leftovers of a failed attempt from the children that were there before: with 4
    // before and 6 after, the two at the back are destroyed.
    const int children_before = owner().childs_count();
    const widget cell = delegate.create_cell(owner(), index, cell_rect(index));
    m_cells[static_cast<std::size_t>(index)] = cell;
    if (cell) {
        ++m_cells_made;
        if (has_own_heights() && m_options.using_scroll_to_top_on_cell_create)
            m_scroll = 0;
        return;
    }
    // Tried again by the next update, as long as the delegate returns no cell.
    m_missing_cells.push_back(index);
    // What the attempt left behind would pile up, turn after turn.
    while (owner().childs_count() > children_before)
        owner().children().back().destroy();
}

std::vector<widget> list_control::content() const
{
    std::vector<widget> children = owner().children();
    std::erase_if(children, [this](const widget& each) { return contains(m_described_children, each); });
    return children;
}

int list_control::visible_count() const
{
    if (m_visible_count > 0)
        return m_visible_count;
    const double given = along(m_given_cell_size);
    // Reads the given size, not cell_size(), which calls back here for a side that was not given.
    // A length of 320 with cells of 100 and spacing 10 fits 330 / 110 = 3.
    const double fitting = given > 0 ? (length() + m_spacing) / (given + m_spacing) : 1;
    return static_cast<int>(std::clamp<std::int64_t>(to_whole(fitting), 1, most_cells));
}

// The size given along the list is dropped, because cell_size() would prefer it to the share that
// follows from the count.
void list_control::set_visible_count(int count)
{
    m_is_stale |= count != m_visible_count;
    m_visible_count = count;
    (m_is_horizontal ? m_given_cell_size.x : m_given_cell_size.y) = 0;
}

vector2 list_control::cell_size() const
{
    const rectangle room = owner().rect();
    const vector2 given = m_given_cell_size;
    // Along the list the room is shared by the visible lines, across it by the cells of one line.
    return {given.x > 0 ? given.x : share(room.width, m_is_horizontal ? visible_count() : m_rows, m_spacing),
        given.y > 0 ? given.y : share(room.height, m_is_horizontal ? m_rows : visible_count(), m_spacing)};
}

void list_control::set_cell_width(double width)
{
    m_is_stale |= std::exchange(m_given_cell_size.x, width) != width;
}

void list_control::set_cell_height(double height)
{
    m_is_stale |= std::exchange(m_given_cell_size.y, height) != height;
}

rectangle list_control::cell_rect(int index) const
{
    // Only the size matters here; update_layout() sets the position once the cell exists.
    if (has_own_heights())
        return {0, 0, owner().rect().width, m_heights ? height_of(index) : cell_size().y};
    const int line = index / m_rows;
    const int place = index % m_rows;
    const vector2 size = cell_size();
    const vector2 slot = m_is_horizontal ? vector2(line, place) : vector2(place, line);
    const vector2 from_top_left = slot * (size + m_spacing) - scroll_pos();
    return {from_top_left.x, owner().rect().height - from_top_left.y - size.y, size.x, size.y};
}

int list_control::line_count() const
{
    return divide_up(count_of(m_cells), m_rows);
}

double list_control::scroll_limit() const
{
    if (has_own_heights())
        return std::max(scroll_height() - length(), 0.0);
    // Each line step includes a gap, so the one after the last line is taken off: 10 steps of 110
    // with spacing 10 in a length of 330 give 1100 - 10 - 330 = 760, with no fade or bounds size.
    return std::max(line_count() * line_step() - m_spacing + m_bottom_fade + m_bounds_size - length(), 0.0);
}

void list_control::scroll_to(double offset)
{
    // A list that is about to be built does not know its limit yet.
    const double wanted = std::max(0.0, m_is_stale ? offset : std::min(offset, scroll_limit()));
    // The signed difference from the old position; cells of one shared size are shifted by it
    // instead of being placed anew.
    const double moved = wanted - std::exchange(m_scroll, wanted);
    if (has_own_heights()) {
        // What the scroll brings into view is made now, as the player sees it.
        if (is_on_demand() && !m_is_stale && !m_is_building && !m_missing_cells.empty())
            create_missing_cells();
        else
            update_layout();
        return;
    }
    for (const widget& each : content())
        each.move_by(m_is_horizontal ? vector2(-moved, 0) : vector2(0, moved));
}

void list_control::set_scroll_pos(vector2 pos)
{
    scroll_to(along(pos));
    if (!m_is_horizontal)
        scroll_sideways_to(pos.x);
}

void list_control::set_virtual_scroll_width(double width)
{
    m_virtual_width = std::max(width, 0.0);
    // Applied again so that a narrower width pulls the position back: in a table 300 wide, going
    // from 500 to 400 lowers the limit from 200 to 100.
    scroll_sideways_to(m_virtual_x);
}

void list_control::set_ignore_validation_x_position(bool ignore)
{
    m_ignore_validation_x = ignore;
    scroll_sideways_to(m_virtual_x);
}

void list_control::scroll_sideways_to(double offset)
{
    const double limit = std::max(m_virtual_width - owner().rect().width, 0.0);
    m_virtual_x = m_ignore_validation_x ? offset : std::clamp(offset, 0.0, limit);
}

void list_control::center_on_cell(int index)
{
    // A cell of 100 at offset 400 in a length of 300 gives 400 - 100 = 300, leaving 100 on either
    // side. Near the ends scroll_to() holds the limit, and the cell stands off center.
    if (has_own_heights())
        return scroll_to(cell_offset(index) + (height_of(index) - length()) / 2);
    const int line = index / m_rows;
    scroll_to(line * line_step() + (along(cell_size()) - length()) / 2);
}

void list_control::bring_into_view(vector2 screen_point)
{
    const rectangle shown = owner().screen_rect();
    if (covers(shown, screen_point) || (m_is_horizontal && !can_scroll_horizontally))
        return;
    const vector2 from_center = screen_point - center_of(shown);
    // Brings the point to the center, as far as the limits allow. The y is negated because a point
    // below the center needs a larger scroll.
    scroll_to(m_scroll + (m_is_horizontal ? from_center.x : -from_center.y));
}

int list_control::page_count() const
{
    return divide_up(line_count(), visible_count());
}

int list_control::current_page() const
{
    if (m_scroll <= 0 || m_cells.empty())
        return 0;
    // The last page is rarely a full one.
    if (m_scroll >= scroll_limit())
        return page_count() - 1;
    // Rounds to the nearest page. With 9 lines of 100 and 4 visible, the end is at 500, which
    // would round to page 1 of 0 to 2; without the check above, turn_page() would ask for page 2
    // forever and never wrap.
    return static_cast<int>(std::lround(m_scroll / (visible_count() * line_step())));
}

void list_control::turn_page()
{
    const int next = current_page() + 1;
    go_to_page(next < page_count() ? next : 0);
}

void list_control::set_options(const table_options& options)
{
    // The other options do not cause a rebuild; they are read when cells are next made or laid
    // out.
    m_is_stale |= options.using_custom_cell_size != m_options.using_custom_cell_size;
    m_options = options;
}

void list_control::add_cell()
{
    const int wanted = ask_cell_count();
    // New cells are queued as empty handles and made by the next update; the present ones are left
    // alone.
    for (int index = count_of(m_cells); index < wanted; ++index) {
        m_cells.emplace_back();
        m_missing_cells.push_back(index);
    }
    if (m_options.using_scroll_to_top_on_cell_create && wanted > 0)
        m_scroll = 0;
}

void list_control::remove_cell(int index)
{
    if (index < 0 || index >= count_of(m_cells))
        return;
    m_cells[static_cast<std::size_t>(index)].destroy();
    m_cells.erase(m_cells.begin() + index);
    std::erase(m_missing_cells, index);
    // Later cells move down by one, and the comparison counts as 1: with 2, 5 and 7 waiting,
    // removing 5 leaves 2 and 6.
    for (int& missing : m_missing_cells)
        missing -= missing > index;
    m_scroll = std::min(m_scroll, scroll_limit());
    update_layout();
}

double list_control::scroll_height() const
{
    if (!has_own_heights())
        return line_count() * line_step() - (m_cells.empty() ? 0 : m_spacing);
    double total = 0;
    for (int index = 0; index < count_of(m_cells); ++index)
        total += height_of(index) + m_spacing;
    // Gaps between cells count, the one after the last does not: three cells of 50 with spacing 10
    // make 180 - 10 = 170.
    return m_cells.empty() ? 0 : total - m_spacing;
}

double list_control::height_of(int index) const
{
    if (m_heights)
        if (const double* given = element_at(*m_heights, index))
            return *given;
    const widget* cell = element_at(m_cells, index);
    return cell ? cell->rect().height : 0;
}

bool list_control::is_in_view(int index, double offset) const
{
    // Touching an edge is enough: at scroll 100 and length 300, a cell ending at 100 or starting
    // at 400 is in view.
    return offset + height_of(index) >= m_scroll && offset <= m_scroll + length();
}

widget list_control::make_cell(int index)
{
    const auto waiting = std::ranges::find(m_missing_cells, index);
    // While other cells are being made nothing is created here, and the caller gets whatever
    // handle is there, which may be empty. It is also empty when the delegate fails, and the index
    // then waits again.
    if (waiting != m_missing_cells.end() && !m_is_building) {
        m_missing_cells.erase(waiting);
        m_is_building = true;
        const list_delegate delegate = m_delegate;
        run_hook("create_cell", [&] { create_cell(delegate, index); });
        m_is_building = false;
        update_layout();
    }
    const widget* cell = element_at(m_cells, index);
    return cell ? *cell : widget();
}

double list_control::cell_offset(int index) const
{
    // Counted the way the scroll position grows: from the first cell, or from the last one when drawn from the bottom.
    double offset = 0;
    // Three cells of 50 with spacing 10 stand at 0, 60 and 120, or at 120, 60 and 0 when drawn
    // from the bottom.
    for (int each = 0; each < count_of(m_cells); ++each)
        if (m_options.draw_cell_from_bottom ? each > index : each < index)
            offset += height_of(each) + m_spacing;
    return offset;
}

std::vector<double> list_control::cell_offsets() const
{
    const int count = count_of(m_cells);
    std::vector<double> offsets(static_cast<std::size_t>(count));
    double offset = 0;
    for (int step = 0; step < count; ++step) {
        const int each = m_options.draw_cell_from_bottom ? count - 1 - step : step;
        offsets[static_cast<std::size_t>(each)] = offset;
        offset += height_of(each) + m_spacing;
    }
    return offsets;
}

void list_control::update_layout()
{
    if (!has_own_heights())
        return;
    const double height = length();
    // From the top down; from the bottom up, the scroll position counting back toward the first cell.
    if (m_options.draw_cell_from_bottom) {
        double bottom = -m_scroll;
        for (int index = count_of(m_cells) - 1; index >= 0; --index) {
            m_cells[static_cast<std::size_t>(index)].set_position({0, bottom});
            bottom += height_of(index) + m_spacing;
        }
        return;
    }
    // With height 300, no scroll and spacing 10, two cells of 50 get y 250 and 190. Cells not made
    // yet take up their delegate's height too, so those already made keep their places.
    double top = height + m_scroll;
    for (int index = 0; index < count_of(m_cells); ++index) {
        top -= height_of(index);
        m_cells[static_cast<std::size_t>(index)].set_position({0, top});
        top -= m_spacing;
    }
}

bool list_control::takes_touches() const
{
    // A list whose cells all fit has nowhere to go: the touch is for what lies around it.
    if (scroll_limit() <= 0 && !scrolls_sideways())
        return false;
    // A strip whose scrolling the window has switched off stays where it is.
    if (m_is_horizontal && !can_scroll_horizontally)
        return false;
    return !m_delegate.allow_manual_scroll || m_delegate.allow_manual_scroll();
}

void list_control::handle_touch(const touch_event& touch)
{
    if (!takes_touches())
        return;
    if (touch.action == touch_action_press) {
        m_drag_point = touch.point;
        m_drag_distance = 0;
        m_is_dragged = false;
        return;
    }
    if (!m_drag_point)
        return;
    // The content follows the finger: up on the screen shows the later cells.
    const vector2 moved = touch.point - *m_drag_point;
    m_drag_point = touch.point;
    // Adds up the path, not the distance from the start: 5 up and 4 back make 9, which is a drag.
    m_drag_distance += std::abs(along(moved)) + (scrolls_sideways() ? std::abs(moved.x) : 0);
    // Stays set after the release until the next press, so that has_taken_touch() still answers
    // for the release itself.
    m_is_dragged = m_is_dragged || m_drag_distance >= drag_start_distance;
    if (m_is_dragged && scrolls_sideways() && moved.x != 0)
        scroll_sideways_to(m_virtual_x - moved.x);
    if (m_is_dragged && along(moved) != 0) {
        // A finger going up by 12, or left by 12 on a horizontal list, scrolls 12 further.
        // Movement from before the drag began is not made up for.
        m_drag_delta = m_is_horizontal ? -moved.x : moved.y;
        scroll_to(m_scroll + m_drag_delta);
        if (m_delegate.on_scroll)
            run_hook("on_scroll", [copy = m_delegate.on_scroll] { copy(); });
    }
    if (touch.action != touch_action_release)
        return;
    // Cleared before the hook runs, so is_manual_scroll() is already false inside
    // on_scroll_complete.
    m_drag_point.reset();
    if (m_is_dragged && m_delegate.on_scroll_complete)
        run_hook("on_scroll_complete", [copy = m_delegate.on_scroll_complete] { copy(); });
}

list_look list_control::drawn() const
{
    list_look look{.cell_count = static_cast<int>(m_cells.size()),
        .visible_count = visible_count(),
        .scroll_pos = m_scroll,
        .bounds_size = m_bounds_size,
        .cell_sliding_internal = cell_sliding_internal,
        .bottom_fade = m_bottom_fade};
    // Left empty without a virtual width, as is horizontal_scroll for a table, and describe() then
    // leaves the property out.
    if (m_virtual_width > 0)
        look.virtual_horizontal_position = m_virtual_x;
    if (m_is_horizontal)
        look.horizontal_scroll = can_scroll_horizontally;
    return look;
}

void list_look::describe(property_list& properties) const
{
    properties.emplace_back("cell_count", to_text(cell_count));
    properties.emplace_back("visible_count", to_text(visible_count));
    properties.emplace_back("scroll_pos", to_text(scroll_pos));
    if (bounds_size != 0)
        properties.emplace_back("bounds_size", to_text(bounds_size));
    if (virtual_horizontal_position)
        properties.emplace_back("virtual_horizontal_position", to_text(*virtual_horizontal_position));
    if (horizontal_scroll)
        properties.emplace_back("horizontal_scroll", *horizontal_scroll ? "true" : "false");
    properties.emplace_back("cell_sliding_internal", cell_sliding_internal ? "true" : "false");
}

} // namespace city
