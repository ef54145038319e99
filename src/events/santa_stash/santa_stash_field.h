#pragma once

#include "engine/model/kept_record.h"
#include "engine/santa_stash/santa_stash_config.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::santa_stash {

class santa_stash;

using cell_type = vorn_santa_stash_cell_type;

enum block_type : int { tutorial_block_type = 1, random_predefined_block_type = 2, random_block_type = 3 };

struct mine_cell {
    cell_type type = no_cell_type;
    std::int64_t line = 0;
    int column = 0;
    std::string reward; ///< An item type name; empty for none.
    amount count = 0;

    bool operator==(const mine_cell&) const = default;
};

using cell_ptr = std::shared_ptr<mine_cell>;
using cell_list = std::vector<cell_ptr>;

/// A block's cells are its own: a copy of the block copies them, and a block written over one of the same shape takes
/// the other's values into its own cells, so that whoever holds a cell (the change lists) sees it as the block has it.
struct mine_block {
    int type = random_block_type;
    std::int64_t idx = 0;
    /// `height` lines of `width` cells.
    std::vector<cell_list> cells;

    mine_block() = default;
    mine_block(int type, std::int64_t idx, std::vector<cell_list> cells = {});
    mine_block(const mine_block& other);
    mine_block(mine_block&&) noexcept = default;
    mine_block& operator=(const mine_block& other);
    mine_block& operator=(mine_block&& other) noexcept;
    ~mine_block() = default;

    /// The same kind, place and cell values.
    bool operator==(const mine_block& other) const;

private:
    bool has_shape_of(const mine_block& other) const;
};

/// An opened cell, with the reward that it held until the reward is taken.
struct open_cell_record {
    std::int64_t line = 0;
    int column = 0;
    std::string reward;
    amount count = 0;

    bool operator==(const open_cell_record&) const = default;
};

/// One application of a tool: the field's own cells that it changed, in the order in which they changed.
struct update_record {
    std::string type;
    cell_list cells;
    std::int64_t line = 0;
    int column = 0;

    bool operator==(const update_record&) const = default;
};

struct offset {
    int column = 0;
    int line = 0; ///< +1 is one line deeper.
};

/// An offset with checks is hit only while one of its check cells exists and is open.
struct footprint_offset {
    offset at;
    std::vector<offset> check;
};

using footprint = std::vector<footprint_offset>;

struct mine_tool {
    std::string type; ///< The storage's name of the tool.
    footprint coords;
};

struct mine_tools {
    mine_tool petard;
    mine_tool rocket;
    mine_tool pyro_box;
    mine_tool explosive;

    /// Whether the storage's item of that name is one of these.
    bool has(std::string_view type) const
    {
        return type == petard.type || type == rocket.type || type == pyro_box.type || type == explosive.type;
    }
};

struct queued_explosion {
    std::string tool;
    std::int64_t line = 0;
    int column = 0;

    bool operator==(const queued_explosion&) const = default;
};

/// How far the player has dug: the mine line, the first block that the state holds, whether the last predefined block
/// held a treasure, and the explosions waiting for the dig that opened them to end.
struct mine_progress {
    std::optional<std::int64_t> mine_line;
    std::optional<std::int64_t> block_idx;
    bool treasure_was = false;
    std::deque<queued_explosion> tools_queue;

    bool operator==(const mine_progress&) const = default;
};

/// A generated block as the dig sends it: [index, block record].
using generated_block_record = json_value;

constexpr std::int64_t max_delta_line_in_open_cells = 35;
constexpr std::string_view explosive_reward = "explosive";

/// The endless shaft: blocks of `height` lines made on first touch, the opened cells with their rewards, and the rules
/// of digging. Lines are absolute and grow with depth; columns count from 0.
class mine_field {
public:
    explicit mine_field(const santa_stash& owner);

    /// The blocks and the open cells show together: a take-back of both redraws the mine once.
    record_follows shows_mine() const { return {.announce = [this] { redraw(); }, .shown_in = "the mine"}; }
    /// Each block kept on its own: a dig copies the blocks whose cells it changes.
    kept_map<std::int64_t, mine_block> blocks{"mine blocks", unless_brought_anew{}, shows_mine()};
    kept_record<mine_progress> progress{"mine progress", unless_brought_anew{}};
    /// In the order in which they opened, by a number that only grows.
    kept_map<std::int64_t, open_cell_record> open_cells{"mine open cells", unless_brought_anew{}, shows_mine()};
    int width = 7;
    int height = 6;
    bool is_test_mode = false;
    mine_tools tools;

    // Lookups. Touching a line whose block is missing makes the block. What a lookup writes (the block made, a change
    // list below emptied) is a dig's where its rules look up, and elsewhere lands by itself as a change from outside
    // the commands (`command_processor::land_outside`): a window looks the mine up whenever it draws.

    std::int64_t get_block_idx_by_line(std::int64_t line) const;
    bool has_block_for_line(std::int64_t line) const;
    const mine_block* get_block_by_idx(std::int64_t idx);
    cell_list get_line_cells(std::int64_t line);
    const mine_cell* get_cell(std::int64_t line, std::int64_t column);
    std::int64_t get_min_visible_line() const;
    std::int64_t get_max_visible_line() const;
    std::vector<cell_list> get_visible_cells();
    std::int64_t get_current_line() const { return progress->mine_line.value_or(0); }
    static std::array<std::pair<std::int64_t, int>, 4> get_cross_around_cells_position(std::int64_t line, int column);
    static bool is_open_cell(const mine_cell& cell);
    const open_cell_record* get_reward_from_open_cells(std::int64_t line, int column) const;
    void add_open_cell(open_cell_record record);
    /// The reward of the open cell there is taken: it is kept with a count of 1.
    void remove_reward_in_open_cell(std::int64_t line, int column);
    std::string get_bonus(std::int64_t line, int column) const;
    int get_max_open_cells() const { return width * height * 2; }

    // Digging.

    /// True when the dig took place.
    bool apply_tool(std::int64_t line, int column, std::string_view tool_type);

    // What changed, for the mine window, which empties the lists.

    const std::vector<update_record>& get_updated_cells() const { return m_updated_cells; }
    const std::vector<open_cell_record>& get_updated_open_cells() const { return m_updated_open_cells; }
    const std::vector<open_cell_record>& get_removed_open_cells() const { return m_removed_open_cells; }
    const std::vector<generated_block_record>& get_generated_blocks() const { return m_generated_blocks; }
    void clean_updated_cells();
    void clean_updated_open_cells();
    void clean_removed_open_cells();
    void clean_generated_blocks();
    /// Drops the blocks above the one before `block_idx`.
    void clean_blocks();

    void set_config(const santa_stash_config* config) { m_config = config; }
    const santa_stash_config* config() const { return m_config; }

    // Generation: every draw depends on the seed, the player and its own arguments alone.

    std::int64_t mine_random_value(std::int64_t min, std::int64_t max, std::int64_t seed) const;
    std::optional<mine_block> create_new_block(std::int64_t idx);
    std::optional<mine_block> generate_random_predefined_block(std::int64_t idx);
    std::optional<mine_block> generate_random_block(std::int64_t idx);
    void create_rewards_for_treasure(mine_block& block);
    void gen_crash_item(mine_cell& cell) const;
    mine_block create_block_from_config(const santa_stash_config_block& source, int type, std::int64_t idx) const;

    // The state's JSON.

    void create_field_from_json(json_view object);
    mine_block create_block_from_json(json_view record, std::int64_t idx) const;
    json_value to_json() const;
    static generated_block_record get_test_generated_block(std::int64_t idx, const mine_block& block);

private:
    /// A lookup's write: at once where a writer holds the journal's door already, else a change from outside.
    void land(std::string_view source, const callback& write);
    void make_block(std::int64_t idx);
    void drop_blocks_above();
    /// The field's own cell there, its block kept first by the journal.
    mine_cell& write_cell(const mine_cell& cell);
    cell_list open_cell(const mine_cell* cell, bool hard);
    cell_list open_cells_around(std::int64_t line, int column);
    bool apply_petard(std::int64_t line, int column);
    bool apply_rocket(std::int64_t line, int column);
    bool apply_pyro_box(std::int64_t line, int column);
    bool apply_explosive(std::int64_t line, int column);
    bool apply_bomb(const mine_cell& centre, const footprint& coords, std::string_view type, bool hard);
    bool is_open_at(std::int64_t line, int column);
    void move_field();
    void update_blocks_array();
    void clean_open_cells();
    void record_update(std::string_view type, cell_list cells, std::int64_t line, int column);
    /// Taken back or run again, a dig has changed what the mine window read: it draws the whole mine again, once for
    /// all the mine's records that changed.
    void redraw() const;

    friend class santa_stash;

    const santa_stash& m_owner;
    const santa_stash_config* m_config = nullptr;
    // What the mine window has yet to read: a refusal takes back what the refused command added.
    kept_record<std::vector<update_record>> m_updated_cells{"mine window's changed cells"};
    kept_record<std::vector<open_cell_record>> m_updated_open_cells{"mine window's opened cells"};
    kept_record<std::vector<open_cell_record>> m_removed_open_cells{"mine window's rewards out of reach"};
    kept_record<std::vector<generated_block_record>> m_generated_blocks{"mine's blocks made in test mode"};
};

/// The footprints of the two bombs.
footprint pyro_box_footprint();
footprint explosive_footprint();

} // namespace city::santa_stash
