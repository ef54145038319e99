/*
 * Builds a list's cells through its delegate and keeps them placed while it scrolls. Changes to
 * the layout mark the list stale, and the next update rebuilds it: old cells are destroyed, the
 * delegate gives a count, and each index waits in m_missing_cells until its cell is made, failed
 * ones staying there for a later update. The position is one number along the list, m_scroll, and
 * scrolling shifts the existing cells by the difference. Widget y grows upward, so offsets from
 * the top are subtracted from the list's height.
 */
#include "engine/ui/list_control.h"

#include "engine/log.h"
#include "engine/ui/widget_node.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr int most_cells = 10'000;

/// The side of each of `count` cells that share `room`.
double share(double room, int count, double spacing)
{
    // Four cells in a room of 100 with spacing 4 get (100 + 4) / 4 - 4 = 22 each: 4 * 22 plus
    // three gaps of 4 fills the 100.
    return std::max((room + spacing) / count - spacing, 0.0);
}

// Rounds up: 7 by 3 is 2 and a remainder, so 3. The divisor must not be 0, which holds because
// rows and the visible count are both kept at 1 or more.
int divide_up(int count, int by)
{
    return count / by + (count % by > 0);
}

} // namespace

void list_control::configure(json_view description)
{
    m_delegate_name = description["delegate"].text();
    m_visible_count = description["visible_count"].small();
    m_rows = std::max(description["rows"].small(), 1);
    m_given_cell_size = {description["cell_width"].number(), description["cell_height"].number()};
    m_spacing = description["item_spacing"].number();
    m_bottom_fade = description["bottom_fade"].number();
    // Taken before any cell is built, so that content() can later tell the cells from these
    // children, which rebuilds and scrolling leave alone.
    m_described_children = owner().children();
}

void list_control::set_delegate(list_delegate delegate)
{
    // A described name still waiting to be resolved would otherwise replace this delegate at the
    // next rebuild.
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
    // A mere move of the list leaves its size equal to the built one and costs no rebuild.
    m_is_stale |= size_of(owner().rect()) != m_built_size;
}

void list_control::rebuild()
{
    // Asked for from inside a cell that is coming or going: it waits for the next turn.
    m_is_stale = m_is_building;
    if (m_is_building)
        return;

    // Stays set until create_missing_cells ends, so a rebuild asked for by a cell is put off and
    // m_cells keeps its size while indices into it are in use.
    m_is_building = true;
    resolve_delegate_name();
    for (const widget& old : content())
        old.destroy();
    m_cells.assign(static_cast<std::size_t>(ask_cell_count()), widget());
    m_missing_cells.resize(m_cells.size());
    std::iota(m_missing_cells.begin(), m_missing_cells.end(), 0);
    m_built_size = size_of(owner().rect());
    // Fewer cells can leave the old position past the new end. This must come after m_cells is
    // sized, as the limit is derived from it.
    m_scroll = std::min(m_scroll, scroll_limit());
    create_missing_cells();
}

void list_control::resolve_delegate_name()
{
    // Emptied as it is read, so the name is looked up once; if nothing binds it, the fault is
    // reported once and the delegate held so far stays.
    const std::string name = std::exchange(m_delegate_name, {});
    if (name.empty())
        return;
    if (const list_delegate* bound = owner().node()->find_delegate(name))
        m_delegate = *bound;
    else
        report_fault("nothing binds the delegate \"{}\" of \"{}\"", name, owner().tag());
}

int list_control::ask_cell_count() const
{
    int count = 0;
    // The function is copied into the hook, since running it may replace m_delegate. Without it
    // the count stays 0, and a negative answer is clamped to 0 below.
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
    // The list is emptied before the loop, so an index that create_cell puts back waits for the
    // next update instead of being tried again at once.
    for (const int index : std::exchange(m_missing_cells, {}))
        if (owner())
            run_hook("create_cell", [&] { create_cell(delegate, index); });
    m_is_building = false;
}

void list_control::create_cell(const list_delegate& delegate, int index)
{
    const int children_before = owner().childs_count();
    const widget cell = delegate.create_cell(owner(), index, cell_rect(index));
    m_cells[static_cast<std::size_t>(index)] = cell;
    if (cell) {
        // The new cell may differ in length from the default that stood in for it, which shifts
        // each cell after it.
        if (m_custom_cell_size)
            lay_out_custom_cells();
        if (using_scroll_to_top_on_cell_create)
            scroll_to(0);
        return;
    }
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
    // An explicit count wins. Otherwise a length of 100 with cells of 22 and spacing 4 gives 104 /
    // 26 = 4; with no given length either, one cell fills the list.
    if (m_visible_count > 0)
        return m_visible_count;
    const double given = along(m_given_cell_size);
    const double fitting = given > 0 ? (length() + m_spacing) / (given + m_spacing) : 1;
    return static_cast<int>(std::clamp<std::int64_t>(to_whole(fitting), 1, most_cells));
}

// Also drops the given cell length along the list, so that cell_size() divides the list's length
// by the count.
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

void list_control::set_using_custom_cell_size(bool on)
{
    m_is_stale |= std::exchange(m_custom_cell_size, on) != on;
}

double list_control::cell_length(int index) const
{
    // A cell not yet made counts with the default length, so offsets and the scroll limit are
    // estimates until it exists.
    const widget* cell = element_at(m_cells, index);
    return cell && *cell ? along(size_of(cell->rect())) : along(cell_size());
}

double list_control::cell_offset(int index) const
{
    double offset = 0;
    for (int each = 0; each < index; ++each)
        offset += cell_length(each) + m_spacing;
    return offset;
}

double list_control::cells_length() const
{
    // The last line has no gap after it: four lines with a step of 26 and spacing 4 take 100. An
    // empty list would come out negative, hence the floor of 0.
    if (!m_custom_cell_size)
        return std::max(line_count() * line_step() - m_spacing, 0.0);
    return std::max(cell_offset(count_of(m_cells)) - m_spacing, 0.0);
}

void list_control::lay_out_custom_cells() const
{
    const double height = owner().rect().height;
    for (int index = 0; index < count_of(m_cells); ++index) {
        const widget& cell = m_cells[static_cast<std::size_t>(index)];
        if (!cell)
            continue;
        rectangle place = cell.rect();
        const double from_start = cell_offset(index) - m_scroll;
        if (m_is_horizontal)
            place.x = from_start;
        else
            place.y = height - from_start - place.height;
        cell.set_rect(place);
    }
}

rectangle list_control::cell_rect(int index) const
{
    if (m_custom_cell_size && m_rows == 1) {
        const vector2 size = cell_size();
        const double from_start = cell_offset(index) - m_scroll;
        if (m_is_horizontal)
            return {from_start, owner().rect().height - size.y, size.x, size.y};
        return {0, owner().rect().height - from_start - size.y, size.x, size.y};
    }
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
    return std::max(cells_length() + m_bottom_fade - length(), 0.0);
}

// Holds the offset between 0 and the limit, then moves the cells by the change. While the list is
// stale only the lower bound applies, and rebuild() cuts the rest.
void list_control::scroll_to(double offset)
{
    // A list that is about to be built does not know its limit yet.
    const double wanted = std::max(0.0, m_is_stale ? offset : std::min(offset, scroll_limit()));
    const double moved = wanted - std::exchange(m_scroll, wanted);
    for (const widget& each : content())
        each.move_by(m_is_horizontal ? vector2(-moved, 0) : vector2(0, moved));
}

void list_control::center_on_cell(int index)
{
    if (m_custom_cell_size && m_rows == 1)
        return scroll_to(cell_offset(index) + (cell_length(index) - length()) / 2);
    const int line = index / m_rows;
    scroll_to(line * line_step() + (along(cell_size()) - length()) / 2);
}

void list_control::bring_into_view(vector2 screen_point)
{
    const rectangle shown = owner().screen_rect();
    if (covers(shown, screen_point) || (m_is_horizontal && !can_scroll_horizontally))
        return;
    const vector2 from_center = screen_point - center_of(shown);
    // A point below the centre has a negative y difference, and the sign is turned because
    // scrolling down raises the position.
    scroll_to(m_scroll + (m_is_horizontal ? from_center.x : -from_center.y));
}

int list_control::page_count() const
{
    return divide_up(line_count(), visible_count());
}

int list_control::current_page() const
{
    // Comes before the end check: a list that fits entirely has a limit of 0 and would otherwise
    // report its last page.
    if (m_scroll <= 0 || m_cells.empty())
        return 0;
    // The last page is rarely a full one.
    if (m_scroll >= scroll_limit())
        return page_count() - 1;
    return static_cast<int>(std::lround(m_scroll / (visible_count() * line_step())));
}

void list_control::turn_page()
{
    const int next = current_page() + 1;
    go_to_page(next < page_count() ? next : 0);
}

void list_control::describe(property_list& properties) const
{
    properties.emplace_back("cell_count", to_text(m_cells.size()));
    properties.emplace_back("visible_count", to_text(visible_count()));
    properties.emplace_back("scroll_pos", to_text(m_scroll));
}

} // namespace city
