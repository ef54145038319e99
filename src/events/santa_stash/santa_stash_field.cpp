// The field and the rules of digging. Generation is in santa_stash_generation.cpp, the state's JSON in
// santa_stash.cpp.

#include "events/santa_stash/santa_stash_field.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/journal.h"
#include "events/santa_stash/santa_stash.h"
#include "support/text.h"

#include <algorithm>

namespace city::santa_stash {
namespace {

// Turns one use of a tool into changed cells, records of opened cells and a deeper mine line. A
// dig enters through `apply_tool`, which checks the spot, runs the tool, works off the queued
// explosions, then advances the mine line and trims the records, in that order. The tools change
// cells through `open_cell`, which spreads through `open_cells_around` and back into itself. What
// opened goes to `open_cells` and also to the change lists, which wait there until they are
// emptied. Cell lookups go through `get_block_by_idx`, which makes a missing block, so even a
// plain read can write to the field.
constexpr auto log_channel = "general";

// Rounds down where C++ division rounds towards zero, so that negative lines do not fall into
// block 0: with a divisor of 6, -1 gives -1 here, while -1 / 6 is 0.
std::int64_t floor_div(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

footprint_offset plain(int column, int line)
{
    return {{column, line}, {}};
}

footprint_offset checked(int column, int line, std::vector<offset> check)
{
    return {{column, line}, std::move(check)};
}

/// The four diagonals, each hit only through an open neighbour.
void add_diagonals(footprint& coords)
{
    coords.push_back(checked(-1, -1, {{-1, 0}, {0, -1}}));
    coords.push_back(checked(-1, +1, {{-1, 0}, {0, +1}}));
    coords.push_back(checked(+1, -1, {{0, -1}, {+1, 0}}));
    coords.push_back(checked(+1, +1, {{0, +1}, {+1, 0}}));
}

void append(cell_list& to, const cell_list& cells)
{
    to.insert(to.end(), cells.begin(), cells.end());
}

} // namespace

// The centre is left out, since `apply_pyro_box` demands that it is open already. The straight
// neighbours come before the diagonals because the checks are tested hit by hit, so a neighbour
// that this bomb opens lets its diagonals be hit too.
footprint pyro_box_footprint()
{
    footprint coords{plain(-1, 0), plain(0, +1), plain(+1, 0), plain(0, -1)};
    add_diagonals(coords);
    return coords;
}

footprint explosive_footprint()
{
    // Each arm reaches two cells, and the far one is hit only through the near one, which must
    // therefore come first. If (0, -1) is ice, the blast only cracks it, the check of (0, -2)
    // finds no open cell, and that cell is not hit.
    footprint coords{plain(0, -1), checked(0, -2, {{0, -1}}), plain(0, +1), checked(0, +2, {{0, +1}}), plain(-1, 0),
        checked(-2, 0, {{-1, 0}}), plain(+1, 0), checked(+2, 0, {{+1, 0}})};
    add_diagonals(coords);
    return coords;
}

mine_block::mine_block(int type, std::int64_t idx, std::vector<cell_list> cells)
    : type(type), idx(idx), cells(std::move(cells))
{
}

// A member-wise copy would share the cells through their pointers, and a dig in one block would
// then show in the other, so each cell is made anew.
mine_block::mine_block(const mine_block& other) : type(other.type), idx(other.idx)
{
    cells.reserve(other.cells.size());
    for (const cell_list& line : other.cells) {
        cell_list& copy = cells.emplace_back();
        copy.reserve(line.size());
        for (const cell_ptr& cell : line)
            copy.push_back(std::make_shared<mine_cell>(*cell));
    }
}

// Compares the number of lines and the length of each, not the values. The copy assignment relies
// on it before it walks both blocks with the same indices.
bool mine_block::has_shape_of(const mine_block& other) const
{
    return std::ranges::equal(
        cells, other.cells, [](const cell_list& mine, const cell_list& theirs) { return mine.size() == theirs.size(); });
}

mine_block& mine_block::operator=(const mine_block& other)
{
    if (this == &other)
        return *this;
    // The temporary copy goes to the move assignment, which takes over its lines. The two
    // operators cannot call each other in circles: this one hands over only when the shapes
    // differ, the other only when they match.
    if (!has_shape_of(other))
        return *this = mine_block(other);
    type = other.type;
    idx = other.idx;
    for (std::size_t line = 0; line < cells.size(); ++line)
        for (std::size_t column = 0; column < cells[line].size(); ++column)
            *cells[line][column] = *other.cells[line][column];
    return *this;
}

mine_block& mine_block::operator=(mine_block&& other) noexcept
{
    if (this == &other)
        return *this;
    if (has_shape_of(other))
        return *this = static_cast<const mine_block&>(other);
    type = other.type;
    idx = other.idx;
    // Reached only when the shapes differ: the old cells are let go, and whoever still holds one
    // keeps a cell that is no longer the block's.
    cells = std::move(other.cells);
    return *this;
}

// Compares the values behind the pointers, so a copied block equals its source although they share
// no cell.
bool mine_block::operator==(const mine_block& other) const
{
    return type == other.type && idx == other.idx &&
        std::ranges::equal(cells, other.cells, [](const cell_list& mine, const cell_list& theirs) {
            return std::ranges::equal(mine, theirs, [](const cell_ptr& a, const cell_ptr& b) { return *a == *b; });
        });
}

mine_field::mine_field(const santa_stash& owner)
    : tools{{"mine_petard", {}}, {"mine_rocket", {}}, {"mine_pyro_box", pyro_box_footprint()},
          {std::string(explosive_reward), explosive_footprint()}},
      m_owner(owner)
{
}

std::int64_t mine_field::get_block_idx_by_line(std::int64_t line) const
{
    return floor_div(line, std::max(height, 1));
}

bool mine_field::has_block_for_line(std::int64_t line) const
{
    return blocks.contains(get_block_idx_by_line(line));
}

void mine_field::land(std::string_view source, const callback& write)
{
    const change_journal& journal = game().journal();
    if (journal.is_door_open() || journal.is_taking_back())
        write();
    else
        framework().cmd_processor().land_outside(source, write);
}

// Null when the block cannot be made, for instance without a config, so callers must check the
// result.
const mine_block* mine_field::get_block_by_idx(std::int64_t idx)
{
    if (const mine_block* found = blocks.find(idx))
        return found;
    land("the mine: a block made", [this, idx] { make_block(idx); });
    return blocks.find(idx);
}

void mine_field::make_block(std::int64_t idx)
{
    // A block that is there already stays: making it again would lose what has been dug in it, and
    // `create_new_block` may also change `treasure_was`.
    if (blocks.contains(idx))
        return;
    std::optional<mine_block> block = create_new_block(idx);
    if (!block) {
        vrblog(log_channel, "[santa_stash] Block {} not found", idx);
        return;
    }
    vrblog(log_channel, "[santa_stash] Created block {}", idx);
    blocks.set(idx, std::move(*block));
}

// The returned list is a copy, but its handles lead to the field's own cells. It is empty for a
// negative line, for a block that cannot be made and for a block with too few lines.
cell_list mine_field::get_line_cells(std::int64_t line)
{
    if (line < 0)
        return {};
    const mine_block* block = get_block_by_idx(get_block_idx_by_line(line));
    const std::int64_t row = line - get_block_idx_by_line(line) * height;
    if (!block || row >= std::ssize(block->cells)) {
        vrblog(log_channel, "[santa_stash] No cells for line {}", line);
        return {};
    }
    return block->cells[row];
}

const mine_cell* mine_field::get_cell(std::int64_t line, std::int64_t column)
{
    if (line < 0 || column < 0 || column >= width)
        return nullptr;
    // The returned pointer outlives this local list because the block holds the same cell.
    const cell_list cells = get_line_cells(line);
    return column < std::ssize(cells) ? cells[column].get() : nullptr;
}

std::int64_t mine_field::get_min_visible_line() const
{
    return std::max<std::int64_t>(0, get_current_line() - (height - 2));
}

std::int64_t mine_field::get_max_visible_line() const
{
    return get_min_visible_line() + height - 1;
}

std::vector<cell_list> mine_field::get_visible_cells()
{
    std::vector<cell_list> lines;
    // A line without cells still gets an empty entry, so entry 0 is always the first visible line.
    for (std::int64_t line = get_min_visible_line(); line <= get_max_visible_line(); ++line)
        lines.push_back(get_line_cells(line));
    return lines;
}

// Above, left, below, right: `open_cells_around` opens cells in this order. A position may lie
// outside the field, for which `get_cell` returns null.
std::array<std::pair<std::int64_t, int>, 4> mine_field::get_cross_around_cells_position(std::int64_t line, int column)
{
    return {{{line - 1, column}, {line, column - 1}, {line + 1, column}, {line, column + 1}}};
}

bool mine_field::is_open_cell(const mine_cell& cell)
{
    return cell.type == cell_type::opened || cell.type == cell_type::opened_treasury;
}

// A record is found whether or not it still holds a reward, so a non-null result says only that
// the cell was opened.
const open_cell_record* mine_field::get_reward_from_open_cells(std::int64_t line, int column) const
{
    for (const auto& [number, record] : open_cells)
        if (record.line == line && record.column == column)
            return &record;
    return nullptr;
}

void mine_field::add_open_cell(open_cell_record record)
{
    // One past the highest number still kept, or 0 when there is none, which puts the new record
    // last.
    const std::int64_t number = open_cells.empty() ? 0 : open_cells.all().rbegin()->first + 1;
    open_cells.set(number, std::move(record));
}

void mine_field::remove_reward_in_open_cell(std::int64_t line, int column)
{
    for (const auto& [number, record] : open_cells)
        if (record.line == line && record.column == column) {
            // The record itself stays, but without a reward it no longer holds back the cut in
            // `clean_open_cells`. The return leaves the walk right after the write.
            open_cell_record& taken = open_cells.write(number);
            taken.reward.clear();
            taken.count = 1;
            return;
        }
}

std::string mine_field::get_bonus(std::int64_t line, int column) const
{
    // The delegate's answer wins over the record. It takes the column first, unlike the methods
    // here.
    if (m_owner.ui_delegat && m_owner.ui_delegat->get_bonus_on_field)
        if (std::optional<std::string> bonus = m_owner.ui_delegat->get_bonus_on_field(column, line))
            return *bonus;
    const open_cell_record* record = get_reward_from_open_cells(line, column);
    return record ? record->reward : "";
}

void mine_field::clean_updated_cells()
{
    land("the mine: changed cells read", [this] { m_updated_cells.set({}); });
}

void mine_field::clean_updated_open_cells()
{
    land("the mine: opened cells read", [this] { m_updated_open_cells.set({}); });
}

void mine_field::clean_removed_open_cells()
{
    land("the mine: rewards out of reach read", [this] { m_removed_open_cells.set({}); });
}

void mine_field::clean_generated_blocks()
{
    land("the mine: blocks made read", [this] { m_generated_blocks.set({}); });
}

void mine_field::clean_blocks()
{
    land("the mine: blocks above dropped", [this] { drop_blocks_above(); });
}

void mine_field::drop_blocks_above()
{
    // With a `block_idx` of 3, blocks 0 and 1 go and block 2 and the deeper ones stay. An unset
    // `block_idx` counts as 0.
    const std::int64_t first_kept = progress->block_idx.value_or(0) - 1;
    std::vector<std::string> kept;
    std::vector<std::string> dropped;
    std::vector<std::int64_t> gone;
    for (const auto& [idx, block] : blocks) {
        (idx >= first_kept ? kept : dropped).push_back(to_text(idx));
        if (idx < first_kept)
            gone.push_back(idx);
    }
    // Erased after the walk, so that the map does not change while it is being iterated.
    for (const std::int64_t idx : gone)
        blocks.erase(idx);
    vrblog(log_channel, "[santa_stash] clean_blocks kept [{}] dropped [{}]", join(kept, ", "), join(dropped, ", "));
}

void mine_field::redraw() const
{
    if (m_owner.ui_delegat && m_owner.ui_delegat->on_santa_stash_parsed)
        m_owner.ui_delegat->on_santa_stash_parsed();
}

// Opening.

mine_cell& mine_field::write_cell(const mine_cell& cell)
{
    // The cell passed in only gives the place. Changes must go through the returned reference,
    // because it comes from `blocks.write`.
    const std::int64_t idx = get_block_idx_by_line(cell.line);
    mine_block& block = blocks.write(idx);
    return *block.cells.at(cell.line - idx * height).at(cell.column);
}

// Returns the cells that changed, the hit one first, then those that the spread reached. An empty
// list means that nothing changed: there is no cell, it is open already, or its type has no case
// below, such as wood. Ice takes two soft hits, to `crashed_ice` and then to `opened`, or a single
// hard one.
cell_list mine_field::open_cell(const mine_cell* found, bool hard)
{
    if (!found)
        return {};
    cell_list changed;
    const cell_type before = found->type;
    cell_type after = before;
    switch (before) {
    case cell_type::empty:
    case cell_type::snow:
    case cell_type::crashed_ice: after = cell_type::opened; break;
    case cell_type::ice: after = hard ? cell_type::opened : cell_type::crashed_ice; break;
    case cell_type::closed_treasury: after = cell_type::opened_treasury; break;
    default: break;
    }
    // Leaves before `write_cell`, so a hit without effect does not ask for a writable block.
    if (after == before)
        return changed;
    mine_cell* cell = &write_cell(*found);
    cell->type = after;

    // The shared handle of the field's own cell, so that a reader of the change lists sees it as it is.
    const cell_list line_cells = get_line_cells(cell->line);
    changed.push_back(line_cells.at(cell->column));

    // Snow and ice can yield a crash item as they open; an empty cell or a treasury cannot. A
    // reward that was dealt when the block was made is not replaced.
    const bool was_crushable =
        before == cell_type::snow || before == cell_type::crashed_ice || before == cell_type::ice;
    if (was_crushable && cell->type == cell_type::opened && cell->reward.empty())
        gen_crash_item(*cell);

    // Ice that only cracked ends here: it keeps its reward, gets no record and opens nothing
    // around it.
    if (!is_open_cell(*cell))
        return changed;
    open_cell_record record{cell->line, cell->column, "", 0};
    if (!cell->reward.empty()) {
        // An explosive does not become a reward to take. It waits in the queue until the tool has
        // finished, and the record shows the cell without a reward.
        if (cell->reward == explosive_reward) {
            progress.write().tools_queue.push_back({std::string(explosive_reward), cell->line, cell->column});
        } else {
            record.reward = cell->reward;
            record.count = cell->count;
        }
    }
    // From here on the reward is held by the record and no longer by the cell.
    cell->reward.clear();
    cell->count = 0;
    m_updated_open_cells.write().push_back(record);
    add_open_cell(std::move(record));

    // The cell is already open and recorded when the spread starts, so the recursion does not come
    // back to it, and the records are numbered in the order of opening.
    append(changed, open_cells_around(cell->line, cell->column));
    return changed;
}

cell_list mine_field::open_cells_around(std::int64_t line, int column)
{
    cell_list changed;
    for (const auto& [around_line, around_column] : get_cross_around_cells_position(line, column)) {
        const mine_cell* cell = get_cell(around_line, around_column);
        // Snow, ice and wood stop the spread; an opened treasury carries it on just as an empty
        // cell does. `hard` matters for ice alone, so its value makes no difference here.
        if (cell && (cell->type == cell_type::empty || cell->type == cell_type::closed_treasury))
            append(changed, open_cell(cell, false));
    }
    return changed;
}

// Digging.

bool mine_field::apply_tool(std::int64_t line, int column, std::string_view tool_type)
{
    if (!m_config)
        vrblog(log_channel, "[santa_stash.field:apply_tool] santa_stash_config is null");
    if (column < 0 || column >= width) {
        vrblog(log_channel, "[santa_stash.field:apply_tool] column {} is outside the field", column);
        return false;
    }
    // Refused before any cell is looked up, so a dig far below the view cannot make blocks there.
    if (line < get_min_visible_line() || line > get_max_visible_line()) {
        vrblog(log_channel, "[santa_stash.field:apply_tool] line {} is not visible", line);
        return false;
    }

    bool applied = true;
    if (tool_type == tools.petard.type)
        applied = apply_petard(line, column);
    else if (tool_type == tools.rocket.type)
        applied = apply_rocket(line, column);
    else if (tool_type == tools.pyro_box.type)
        applied = apply_pyro_box(line, column);
    else if (tool_type == tools.explosive.type)
        applied = apply_explosive(line, column);
    if (!applied)
        return false;

    // Each entry is copied and popped before it goes off, because its blast may open more
    // explosives and add them at the end. The loop runs until the chain is spent.
    while (!progress->tools_queue.empty()) {
        const queued_explosion explosion = progress->tools_queue.front();
        progress.write().tools_queue.pop_front();
        if (explosion.tool == explosive_reward)
            apply_explosive(explosion.line, explosion.column);
    }
    // By now everything that this dig opens is open, so the mine line can settle. The clean-up
    // comes second because it reads the new line.
    move_field();
    clean_open_cells();
    return true;
}

// A missing cell counts as not open, so callers need no bounds checks at the edge of the field.
bool mine_field::is_open_at(std::int64_t line, int column)
{
    const mine_cell* cell = get_cell(line, column);
    return cell && is_open_cell(*cell);
}

void mine_field::record_update(std::string_view type, cell_list cells, std::int64_t line, int column)
{
    m_updated_cells.write().push_back({std::string(type), std::move(cells), line, column});
}

bool mine_field::apply_petard(std::int64_t line, int column)
{
    const auto around = get_cross_around_cells_position(line, column);
    const bool has_open_neighbour = std::any_of(around.begin(), around.end(),
        [this](const auto& position) { return is_open_at(position.first, position.second); });
    if (!has_open_neighbour) {
        vrblog(log_channel, "[santa_stash.field:apply_petard] not found nearby free cells");
        return false;
    }
    const mine_cell* target = get_cell(line, column);
    if (!target || is_open_cell(*target)) {
        vrblog(log_channel, "[santa_stash.field:apply_petard] the cell is open already");
        return false;
    }
    cell_list changed = open_cell(target, false);
    // Wood ends here: `open_cell` leaves it as it was, and the dig is refused without an update.
    if (changed.empty()) {
        vrblog(log_channel, "[santa_stash.field:apply_petard] the cell does not open");
        return false;
    }
    record_update(tools.petard.type, std::move(changed), line, column);
    return true;
}

bool mine_field::apply_rocket(std::int64_t line, int column)
{
    if (!is_open_at(line, column)) {
        vrblog(log_channel, "[santa_stash.field:apply_rocket] the cell is not open");
        return false;
    }
    cell_list changed;
    // The rocket flies on through what is open after its hit, and stops at the first cell that is not.
    const auto fly = [&](int from, int step) {
        for (int at = from; at >= 0 && at < width; at += step) {
            const mine_cell* cell = get_cell(line, at);
            if (!cell)
                break;
            // With snow and then ice in its path, the rocket opens the snow, flies on, cracks the
            // ice and stops there. Cells that were open already add nothing to `changed`.
            append(changed, open_cell(cell, false));
            if (!is_open_cell(*cell))
                break;
        }
    };
    fly(column - 1, -1);
    fly(column + 1, +1);
    // Recorded even when neither flight changed a cell: a rocket set off in an open cell counts as
    // a dig.
    record_update(tools.rocket.type, std::move(changed), line, column);
    return true;
}

bool mine_field::apply_pyro_box(std::int64_t line, int column)
{
    const mine_cell* target = get_cell(line, column);
    if (!target || !is_open_cell(*target)) {
        vrblog(log_channel, "[santa_stash.field:apply_pyro_box] the cell is not open");
        return false;
    }
    // The one tool that hits hard, so ice opens at once. When no cell changes, the false from
    // `apply_bomb` refuses the dig.
    return apply_bomb(*target, tools.pyro_box.coords, tools.pyro_box.type, true);
}

bool mine_field::apply_explosive(std::int64_t line, int column)
{
    if (const mine_cell* centre = get_cell(line, column))
        apply_bomb(*centre, tools.explosive.coords, tools.explosive.type, false);
    // An explosive is no tool of the player's: given as the dig's own tool, the dig ends with the explosion.
    return false;
}

bool mine_field::apply_bomb(const mine_cell& centre, const footprint& coords, std::string_view type, bool hard)
{
    const std::int64_t line = centre.line;
    const int column = centre.column;
    cell_list changed;
    for (const footprint_offset& hit : coords) {
        const mine_cell* target = get_cell(line + hit.at.line, column + hit.at.column);
        if (!target)
            continue;
        // Tested at this hit's turn and not up front, since earlier hits of the same blast may
        // have opened a check cell. One open check cell is enough.
        const bool reachable = hit.check.empty() || std::any_of(hit.check.begin(), hit.check.end(), [&](offset check) {
            return is_open_at(line + check.line, column + check.column);
        });
        if (reachable)
            append(changed, open_cell(target, hard));
    }
    if (changed.empty())
        return false;
    record_update(type, std::move(changed), line, column);
    return true;
}

// Advance and upkeep.

void mine_field::update_blocks_array()
{
    const std::int64_t current = progress->block_idx.value_or(0);
    if (get_block_idx_by_line(get_current_line() + 1) != current + 2)
        return;
    // `block_idx` advances only once the new block is there.
    if (get_block_by_idx(current + 3))
        progress.write().block_idx = current + 1;
}

void mine_field::move_field()
{
    // One line at a time, because `update_blocks_array` tests for one exact block, which a longer
    // step could jump over.
    for (;;) {
        update_blocks_array();
        const cell_list below = get_line_cells(get_current_line() + 1);
        // A line without cells also ends the advance, since `none_of` is true for an empty list.
        if (std::none_of(below.begin(), below.end(), [](const cell_ptr& cell) { return is_open_cell(*cell); }))
            return;
        progress.write().mine_line = get_current_line() + 1;
    }
}

void mine_field::clean_open_cells()
{
    if (open_cells.empty())
        return;
    std::int64_t reward_line = get_current_line();
    std::int64_t deepest = std::numeric_limits<std::int64_t>::min();
    for (const auto& [number, record] : open_cells) {
        if (!record.reward.empty())
            reward_line = std::min(reward_line, record.line);
        deepest = std::max(deepest, record.line);
    }
    const std::int64_t reward_floor = deepest - max_delta_line_in_open_cells;
    const std::int64_t cut_line = std::min(reward_line, deepest - height);

    std::vector<std::int64_t> gone;
    for (const auto& [number, record] : open_cells) {
        // A record with a reward never passes this test, since `cut_line` is at most the line of
        // the shallowest reward.
        if (record.line < cut_line) {
            gone.push_back(number);
            continue;
        }
        if (record.line < reward_floor && !record.reward.empty()) {
            vrblog(log_channel, "[santa_stash.field:clean_open_cells] reward {} out of reach [{}, {}]", record.reward,
                record.column, record.line);
            m_removed_open_cells.write().push_back(record);
        }
    }
    for (const std::int64_t number : gone)
        open_cells.erase(number);
}

} // namespace city::santa_stash
