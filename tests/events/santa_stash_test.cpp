#include "engine/commands/local_state.h"
#include "engine/model/country_utils.h"
#include "engine/model/game_state.h"
#include "events/santa_stash/santa_stash.h"
#include "events/santa_stash/santa_stash_commands.h"
#include "harness/game_test.h"
#include "support/text.h"

namespace city::santa_stash {
namespace {

using enum vorn_santa_stash_cell_type;

// Pins exact values: the same bounds, counter and user must give the same number on every run,
// because blocks that are made again later have to match. Moving the counter from 0 to 1 changes
// the result from 4 to 6.
TEST(random_in_interval, depends_on_its_arguments_alone)
{
    struct row {
        std::int64_t min, max, counter;
        std::string_view user;
        std::int64_t value;
    };
    // The last two rows are the degenerate intervals: 10..10 can give nothing but 10, and the
    // reversed 1..0 gives 1 instead of failing.
    for (const row& each :
        {row{1, 6, 0, "1001", 4}, row{1, 6, 1, "1001", 6}, row{1, 1000, 42, "1001", 186}, row{-5, 5, 7, "1002", -4},
            row{1, 20191225, 3, "1001", 18102283}, row{10, 10, 99, "x", 10}, row{1, 0, 5, "1001", 1}})
        EXPECT_EQ(vorn_country_utils::random_in_interval(each.min, each.max, each.counter, each.user), each.value)
            << each.min << ".." << each.max << " #" << each.counter;
}

/// A field of hand-made lines, one letter a cell: . empty, s snow, i ice, c crashed ice, w wood, t closed treasury,
/// o opened, O opened treasury, e snow holding an explosive. Without a configuration nothing more is generated.
class mine_field_test : public game_test {
protected:
    // The model keeps a pointer to `services`, which is declared before `model` and is therefore
    // destroyed after it.
    mine_field_test() { model.set_delegate_obj_info(&services); }

    // Fills block 0 from the drawn lines. A `width` of 0 takes the width from the first line, so
    // the lines must be equally long and the list must not be empty; `at(0)` throws on an empty
    // one.
    void load(const std::vector<std::string_view>& lines, std::int64_t mine_line = 0, int width = 0)
    {
        // The dimensions are set before the JSON is read, because the cells go in as one flat
        // array, line after line, and nothing in that JSON says where a line ends.
        field.width = width > 0 ? width : static_cast<int>(lines.at(0).size());
        field.height = static_cast<int>(lines.size());
        json_value data = json_value::array();
        for (const std::string_view line : lines)
            for (const char letter : line) {
                json_value cell = json_value::object().set("t", static_cast<int>(kind_of(letter)));
                // An explosive is not a cell type of its own but snow with the reward "explosive",
                // which is why `picture` shows such a cell as s.
                if (letter == 'e')
                    cell.set("i", "explosive");
                data.push(std::move(cell));
            }
        json_value block = json_value::object().set("t", 1).set("data", std::move(data));
        field.create_field_from_json(
            json_value::object().set("current_blocks", json_value::array().push(std::move(block))).view());
        // Written after the field is created, since `create_field_from_json` does not take the
        // mine line from its data.
        field.progress.write().mine_line = mine_line;
    }

    // Any letter without a case, the dot included, becomes an empty cell, so a mistyped map does
    // not fail here.
    static vorn_santa_stash_cell_type kind_of(char letter)
    {
        switch (letter) {
        case 's':
        case 'e': return snow;
        case 'i': return ice;
        case 'c': return crashed_ice;
        case 'w': return wood;
        case 't': return closed_treasury;
        case 'o': return opened;
        case 'O': return opened_treasury;
        default: return empty;
        }
    }

    /// The field's lines in the letters of `load`.
    std::vector<std::string> picture()
    {
        std::vector<std::string> lines;
        for (int k = 0; k < field.height; ++k) {
            std::string line;
            for (const cell_ptr& cell : field.get_line_cells(k))
                line += letter_of(cell->type);
            lines.push_back(line);
        }
        return lines;
    }

    // Not a full inverse of `kind_of`: the letter e comes back as s, and a type without a case
    // comes back as a dot.
    static char letter_of(vorn_santa_stash_cell_type type)
    {
        switch (type) {
        case snow: return 's';
        case ice: return 'i';
        case crashed_ice: return 'c';
        case wood: return 'w';
        case closed_treasury: return 't';
        case opened: return 'o';
        case opened_treasury: return 'O';
        default: return '.';
        }
    }

    delegate_obj_info services;
    santa_stash model;
    mine_field& field = model.field;
};

TEST_F(mine_field_test, a_dig_outside_the_visible_window_is_refused)
{
    // With the mine line at 10 the window runs from four lines above it to one below, 6 to 11. The
    // digs try the first line outside at either end, then the first column outside at either side
    // of a map seven wide.
    load({"sssssss", "sssssss", "sssssss", "sssssss", "sssssss", "sssssss"}, 10);
    EXPECT_EQ(field.get_min_visible_line(), 6);
    EXPECT_EQ(field.get_max_visible_line(), 11);
    for (const auto& [line, column] : {std::pair{5, 3}, {12, 3}, {8, -1}, {8, 7}})
        EXPECT_FALSE(field.apply_tool(line, column, "mine_petard")) << line << "," << column;
}

TEST_F(mine_field_test, the_petard_needs_an_open_neighbour_and_a_closed_target)
{
    load({"ooooooo", "siwsss.", "sssssss", "sssssss", "sssssss", "sssssss"});
    EXPECT_FALSE(field.apply_tool(2, 0, "mine_petard")) << "no open neighbour";
    EXPECT_FALSE(field.apply_tool(0, 0, "mine_petard")) << "open already";
    EXPECT_FALSE(field.apply_tool(1, 2, "mine_petard")) << "wood";
    EXPECT_TRUE(field.get_updated_cells().empty());

    ASSERT_TRUE(field.apply_tool(1, 1, "mine_petard"));
    EXPECT_EQ(picture()[1], "scwsss.") << "ice only cracks";
    ASSERT_EQ(field.get_updated_cells().size(), 1U);
    EXPECT_EQ(field.get_updated_cells()[0].cells.size(), 1U);
    // The update holds the field's cell itself and not a copy of its earlier state, so a reader
    // sees the type after the dig.
    EXPECT_EQ(field.get_updated_cells()[0].cells[0]->type, crashed_ice) << "the field's own cell";
}

TEST_F(mine_field_test, an_opened_cell_floods_its_run_of_empty_cells_and_treasuries)
{
    load({"ooooooo", "s...t.s", "sss.sss", "sss.sss", "sss.sss", "sss.sss"});
    ASSERT_TRUE(field.apply_tool(1, 0, "mine_petard"));
    EXPECT_EQ(picture()[1], "ooooOos");
    EXPECT_EQ(picture()[5], "sssosss") << "the flood runs down the shaft too";
    EXPECT_EQ(field.get_updated_open_cells().size(), 10U);
    EXPECT_EQ(field.get_updated_cells().at(0).cells.size(), 10U);
    EXPECT_EQ(field.get_current_line(), 5) << "the mine line follows the opened cells";
}

TEST_F(mine_field_test, a_rocket_flies_through_what_it_opens_and_stops_at_ice_and_wood)
{
    // From (2,5) the rocket flies both ways along its line: right it opens column 6, left it opens
    // columns 4, 3 and 2, then cracks the ice in column 1 and stops, leaving the snow in column 0.
    load({"ooooooo", "wwowwss", "sis.sos", "sssssss", "sssssss", "sssssss"});
    ASSERT_TRUE(field.apply_tool(1, 2, "mine_rocket"));
    ASSERT_EQ(field.get_updated_cells().size(), 1U);
    // An update with no cells is still an update. Code that reads the list must not assume that
    // `cells` has a first element.
    EXPECT_TRUE(field.get_updated_cells()[0].cells.empty()) << "between two woods nothing changes, yet it is recorded";

    ASSERT_TRUE(field.apply_tool(2, 5, "mine_rocket"));
    EXPECT_EQ(picture()[2], "scooooo") << "it flies through what it opens; the ice cracks and stops it";
    EXPECT_FALSE(field.apply_tool(3, 0, "mine_rocket")) << "fired from a closed cell";
}

TEST_F(mine_field_test, a_pyro_box_opens_hard_and_reaches_diagonals_only_through_open_cells)
{
    // Offsets are written as column, then line. Cell (1,2) stays shut because both cells beside
    // the path to it, (1,1) and (2,2), are wood. Cell (1,0) opens through (2,0), and (3,2) through
    // (3,1), each of them ice that the same blast has just opened.
    load({"ooooooo", "swsssss", "iowssss", "sisssss", "sssssss", "sssssss"});
    ASSERT_TRUE(field.apply_tool(2, 1, "mine_pyro_box"));
    EXPECT_EQ(picture()[1].substr(0, 3), "ows") << "(+1,-1) lies behind two woods";
    EXPECT_EQ(picture()[2].substr(0, 3), "oow") << "ice opens at once; wood never";
    EXPECT_EQ(picture()[3].substr(0, 3), "ooo");
}

TEST_F(mine_field_test, explosives_go_off_after_the_tool_and_chain)
{
    // The petard opens (1,0), whose explosive then opens its diagonal neighbour (2,1), which holds
    // the next one. Updates keep that order, so a window can play them one after another.
    load({"ooooooo", "esssssi", "sesssss", "sssssss", "sssssss", "sssssss"});
    ASSERT_TRUE(field.apply_tool(1, 0, "mine_petard"));
    const auto& updates = field.get_updated_cells();
    ASSERT_EQ(updates.size(), 3U) << "the petard, the explosive it opened, and the one that explosion opened";
    EXPECT_EQ(updates[0].type, "mine_petard");
    EXPECT_EQ(updates[1].type, "explosive");
    EXPECT_EQ(updates[2].line, 2);
    EXPECT_EQ(updates[2].column, 1);
    // The opened cell still gets a record, but with an empty reward, so the explosive cannot be
    // collected as an item.
    const open_cell_record* record = field.get_reward_from_open_cells(1, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->reward, "") << "an explosive is no reward";
}

TEST_F(mine_field_test, an_explosion_under_ice_only_cracks_it_and_reaches_no_further)
{
    load({"ooooooo", "sssssss", "sssisss", "sssosss", "sssssss", "sssssss"});
    // The queue entry is put in by hand to show that a dig that returns false does not work
    // through the queue.
    field.progress.write().tools_queue.push_back({"explosive", 3, 3});
    // False does not mean that the field is untouched: the ice above is cracked by the time the
    // call returns. A caller that refuses the dig has to restore the field itself, as the
    // `mine_dig` tests below check.
    EXPECT_FALSE(field.apply_tool(3, 3, "explosive")) << "as the dig's own tool it ends the dig";
    EXPECT_EQ(picture()[2][3], 'c');
    EXPECT_EQ(picture()[1][3], 's') << "(0,-2) is checked through the cracked ice";
    EXPECT_EQ(field.progress->tools_queue.size(), 1U) << "the queue waits for a dig that goes through";
}

TEST_F(mine_field_test, an_unknown_tool_is_a_dig_that_changes_nothing)
{
    load({"ooooooo", "sssssss", "sssssss", "sssssss", "sssssss", "sssssss"});
    // The field accepts any tool name and returns true. Turning down names that are not mine tools
    // is left to the `mine_dig` command.
    EXPECT_TRUE(field.apply_tool(1, 1, "shovel"));
    EXPECT_EQ(picture()[1], "sssssss");
    EXPECT_TRUE(field.get_updated_cells().empty());
}

TEST_F(mine_field_test, a_far_reward_is_offered_again_and_rewardless_records_are_trimmed)
{
    // The unknown tool serves as a dig that opens nothing, so whatever happens to the records
    // comes from the tidying that follows a dig.
    load({"ooooooo", "sssssss", "sssssss", "sssssss", "sssssss", "sssssss"});
    const auto add = [this](std::int64_t line, std::string reward) { field.add_open_cell({line, 0, reward, 1}); };
    add(0, "coins");
    add(1, "");
    add(20, "");
    add(36, "");
    field.progress.write().mine_line = 1;
    ASSERT_TRUE(field.apply_tool(1, 1, "shovel"));
    ASSERT_EQ(field.get_removed_open_cells().size(), 1U);
    EXPECT_EQ(field.get_removed_open_cells()[0].line, 0);
    EXPECT_EQ(field.open_cells.size(), 4U) << "nothing lies above the reward line";

    field.open_cells.erase(field.open_cells.begin()->first);
    field.progress.write().mine_line = 5;
    ASSERT_TRUE(field.apply_tool(1, 1, "shovel"));
    ASSERT_EQ(field.open_cells.size(), 2U) << "a record without reward above the mine line goes";
    EXPECT_EQ(field.open_cells.begin()->second.line, 20);

    field.add_open_cell({21, 3, "coins", 40});
    // Taking a reward keeps the record, so the cell still counts as opened; it empties the name
    // and sets the count to 1 whatever it was, here 40.
    field.remove_reward_in_open_cell(21, 3);
    EXPECT_EQ(*field.get_reward_from_open_cells(21, 3), (open_cell_record{21, 3, "", 1}));
}

TEST_F(mine_field_test, the_state_reads_back_as_it_was_written)
{
    // The argument holds three optional strings: seed, mine line and data. With none of them
    // given, a new model writes empty strings back.
    model.parse_santa_stash({});
    EXPECT_EQ(model.get_santa_mine_data_state(), "");
    EXPECT_EQ(model.get_santa_mine_seed_state(), "");

    load({"ooooooo", "sssssss", "sssssss", "sssssss", "sssssss", "sssssss"});
    // This data has no `current_blocks`, and reading it drops the block that `load` made. The
    // records cover each form of count: an item without one gets 1, a cell without an item gets 0,
    // and a negative one becomes 1.
    field.create_field_from_json(json_value::parse(R"({"block_idx": 5, "mine_line": 99,
        "open_cells": [{"l": 12, "c": 3, "i": "coins"}, {"l": 12, "c": 4}, {"l": 13, "c": 1, "i": "gold", "cnt": 7},
            {"l": 13, "c": 2, "i": "coins", "cnt": -250}],
        "treasure_was": true})")
                                     ->view());
    EXPECT_TRUE(field.blocks.empty());
    EXPECT_EQ(field.get_current_line(), 0) << "the data's mine line is not read";
    const auto* coins = field.get_reward_from_open_cells(12, 3);
    const auto* none = field.get_reward_from_open_cells(12, 4);
    ASSERT_TRUE(coins && none);
    EXPECT_EQ(coins->count, 1);
    EXPECT_EQ(none->count, 0);
    EXPECT_EQ(field.get_reward_from_open_cells(13, 2)->count, 1) << "a damaged count takes nothing away";

    for (std::int64_t idx = 4; idx <= 8; ++idx)
        field.blocks.set(idx, field.create_block_from_json(json_value::object().set("t", 3).view(), idx));
    field.progress.write().mine_line = 33;
    const std::string saved = model.get_santa_mine_data_state();
    const auto written = json_value::parse(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)["current_blocks"].elements().size(), 4U) << "blocks 5 to 8";

    santa_stash copy;
    // The copy has no configuration to take its dimensions from, so they are set before it parses
    // the data.
    copy.field.width = field.width;
    copy.field.height = field.height;
    copy.parse_santa_stash({"20191225", "33", saved});
    EXPECT_EQ(copy.get_santa_mine_data_state(), saved);
    EXPECT_EQ(copy.field.progress->block_idx, 5);
    EXPECT_TRUE(copy.field.progress->treasure_was);
    EXPECT_EQ(copy.get_santa_mine_seed_state(), "20191225");

    // Text that is not a number turns the seed into 0, whereas an absent string changes nothing.
    // The two cases must stay apart when parsing.
    copy.parse_santa_stash({"seven", std::nullopt, std::nullopt});
    EXPECT_EQ(copy.get_santa_mine_seed_state(), "0");
    EXPECT_EQ(copy.get_mine_line_state(), "33") << "an absent string leaves its part";
    EXPECT_EQ(copy.get_santa_mine_data_state(), saved);
}

/// The sample city's mine.
class santa_stash_test : public game_test {
protected:
    // This is the mine of the running game, so the `play` scripts and the direct calls on `field`
    // act on the same state.
    santa_stash& model = *get_santa_stash();
    mine_field& field = model.field;
};

TEST_F(santa_stash_test, blocks_are_tutorial_predefined_or_random_and_repeat_whatever_the_order)
{
    std::map<std::int64_t, int> types;
    std::map<std::int64_t, std::string> cells;
    // Joins type, reward and count of each cell in order, so two equal texts mean equal block
    // contents.
    const auto describe = [](const mine_block& block) {
        std::string text;
        for (const cell_list& line : block.cells)
            for (const cell_ptr& cell : line)
                text += fmt::format("{}:{}:{} ", static_cast<int>(cell->type), cell->reward, cell->count);
        return text;
    };
    for (std::int64_t idx = 0; idx <= 11; ++idx) {
        const mine_block* block = field.get_block_by_idx(idx);
        ASSERT_TRUE(block) << idx;
        types[idx] = block->type;
        cells[idx] = describe(*block);
    }
    for (std::int64_t idx = 0; idx <= 11; ++idx) {
        const int expected = idx <= 2 ? tutorial_block_type
            : idx == 6 || idx == 10   ? random_predefined_block_type
                                      : random_block_type;
        EXPECT_EQ(types[idx], expected) << idx;
    }

    // Random blocks made backwards are the same; predefined ones in the same order are.
    field.blocks.clear();
    // Clearing the blocks leaves `progress` as it is, so the treasure flag is put back by hand;
    // the second pass then starts from the state in which predefined blocks come out the same.
    field.progress.write().treasure_was = false;
    for (std::int64_t idx = 11; idx >= 3; --idx) {
        if (types[idx] == random_block_type) {
            EXPECT_EQ(describe(*field.get_block_by_idx(idx)), cells[idx]) << idx;
        }
    }
    EXPECT_EQ(describe(*field.get_block_by_idx(6)), cells[6]);
    EXPECT_EQ(describe(*field.get_block_by_idx(10)), cells[10]);
}

TEST_F(santa_stash_test, a_random_block_is_repaired_and_holds_no_item_past_its_cap)
{
    // All 42 cells are drawn as type 0, which is empty, and every cell is offered a gem. The block
    // that results shows what is added on top: a full line of snow in every third line, here 2 and
    // 5, and a limit of two gems.
    play(R"(config santa_stash {"field_width": 7, "field_height": 6, "predefined_mod": 0,
        "cell_probabilities": [{"type": 0, "probability": 1, "max_amount_on_field": 42}],
        "items_probabilities": [{"name": "gem", "probability": 1, "max_amount_on_field": 2, "items_amount": 3,
            "available_cells_types": [0]}], "item_probabilities_total": 1}
        reload)");
    // Blocks made before the reload would still follow the earlier configuration, so they go
    // before block 4 is asked for.
    field.blocks.clear();
    const mine_block& block = *field.get_block_by_idx(4);
    int gems = 0;
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 7; ++c) {
            const mine_cell& cell = *block.cells[k][c];
            EXPECT_EQ(cell.type, k == 2 || k == 5 ? snow : empty) << k << "," << c;
            gems += cell.reward == "gem" ? 1 : 0;
        }
    EXPECT_EQ(gems, 2);
}

TEST_F(santa_stash_test, a_dig_in_test_mode_sends_the_blocks_made_for_it)
{
    // A block made since the last dig, past the tutorial's.
    field.is_test_mode = true;
    // In test mode a newly made block is noted until a dig sends it, as a pair of index and block.
    // Sending empties the list, which the last check confirms.
    ASSERT_TRUE(field.get_block_by_idx(100));
    play("give mine_pyro_box 1\nopen santa_stash_dig line=1 col=0 tool=mine_petard");
    EXPECT_EQ(last_refusal(), "");
    EXPECT_TRUE(last_sent("mine_dig").text("generated_blocks").starts_with(R"([[100,{\"data\":)"))
        << last_sent("mine_dig").to_text();
    EXPECT_TRUE(field.get_generated_blocks().empty());
}

TEST_F(santa_stash_test, a_block_that_the_window_made_goes_out_once_though_its_dig_runs_again)
{
    // The mine line at the top of block 5, the lines above it in block 4, which the saved state does not hold.
    std::string block_five = R"({"t": 3, "data": [)";
    for (int cell = 0; cell < 42; ++cell)
        block_five += cell == 0 ? R"({"t": 6})" : cell < 7 ? R"(, {"t": 6})" : R"(, {"t": 1})";
    block_five += "]}";
    field.create_field_from_json(
        json_value::parse(R"({"block_idx": 5, "current_blocks": [)" + block_five + "]}")->view());
    field.progress.write().mine_line = 30;
    // A column of block 4's last line that a petard opens.
    int column = 0;
    for (const cell_ptr& cell : field.get_line_cells(29))
        if (cell->type == snow || cell->type == empty) {
            column = cell->column;
            break;
        }
    field.blocks.erase(4);
    field.is_test_mode = true;

    // The second dig is sent while the first is unanswered. When the refusal arrives after two
    // seconds, the first dig is undone and the second is applied again on the restored field. That
    // repeat must neither lose block 4 nor note it as newly made, or the next dig would send it
    // twice.
    play(fmt::format(R"(give mine_petard 1
server refuse mine_dig after 2s
open santa_stash_dig line=31 col=0 tool=mine_petard
expect sent mine_dig line=31 col=0
open santa_stash_dig line=29 col={0} tool=mine_petard
expect sent mine_dig line=29 col={0}
wait 2s
expect trace server refused mine_dig)",
        column));
    EXPECT_TRUE(field.blocks.contains(4));
    EXPECT_TRUE(field.get_generated_blocks().empty()) << "block 4 went out with its dig";
    play("open santa_stash_dig line=31 col=0 tool=mine_petard\nexpect sent mine_dig line=31 col=0");
    EXPECT_EQ(last_sent("mine_dig").find("generated_blocks"), nullptr) << last_sent("mine_dig").to_text();
}

TEST_F(santa_stash_test, a_dig_uses_one_tool_and_refuses_a_cell_that_changed)
{
    play("give mine_pyro_box 1\nopen santa_stash_dig line=1 col=0 tool=mine_petard");
    EXPECT_EQ(last_refusal(), "");
    // `dig_data` carries the type that the cell had when the dig was made, 1 for snow. The command
    // compares it with the cell, so repeating the dig on the opened cell is refused before a
    // petard is used.
    EXPECT_EQ(last_sent("mine_dig").text("dig_data"), "1");
    play("expect barn mine_petard 1");

    const std::size_t updates = field.get_updated_cells().size();
    ASSERT_GT(updates, 0U);

    play("schedule mine_dig line=1 col=0 tool=mine_petard dig_data=1");
    EXPECT_EQ(last_refusal(), "cell type is invalid");
    play("expect barn mine_petard 1");

    play("schedule mine_dig line=1 col=1 tool=mine_rocket dig_data=1");
    EXPECT_EQ(last_refusal(), "tool's quantity in barn 0");
    play("schedule mine_dig line=2 col=4 tool=mine_petard dig_data=4");
    EXPECT_EQ(last_refusal(), "can't apply mine tool: mine_petard  in line: 2 column: 4");
    play("schedule mine_dig line=1 col=9 tool=mine_petard dig_data=1");
    EXPECT_EQ(last_refusal(), "col=9 is not a column of the mine (mine_column)");
    // One shell is put in stock so that the refusal comes from the kind of tool and not from a
    // missing quantity.
    play("set barn island_shell 1");
    expect_refused("mine_dig line=1 col=1 tool=island_shell dig_data=1", "tool is not a mine tool: island_shell");
    EXPECT_EQ(field.get_updated_cells().size(), updates) << "a refused dig leaves what the mine window has to read";

    // The explosive is no tool: its blast is taken back with the refusal, and leaves no reward to take.
    play("set barn explosive 1");
    // The snapshot is needed because the explosive changes cells before `apply_tool` returns
    // false. The command has to put back the saved state, the open records and the update list
    // alike.
    const std::string before = model.get_santa_mine_data_state();
    const std::size_t open_records = field.open_cells.size();
    expect_refused(
        "mine_dig line=1 col=1 tool=explosive dig_data=1", "can't apply mine tool: explosive  in line: 1 column: 1");
    EXPECT_EQ(model.get_santa_mine_data_state(), before);
    const std::size_t blocks = field.blocks.size();
    play("schedule mine_dig line=600 col=1 tool=explosive dig_data=1");
    EXPECT_NE(last_refusal(), "");
    EXPECT_EQ(field.blocks.size(), blocks) << "the block that the look-up of a far cell made is not kept";
    EXPECT_EQ(field.open_cells.size(), open_records);
    EXPECT_EQ(field.get_updated_cells().size(), updates);
    play("set barn explosive 0");
    play(
        "open santa_stash_dig line=1 col=0 tool=mine_pyro_box\nexpect barn mine_pyro_box 0\nexpect barn mine_petard 1");
}

TEST_F(santa_stash_test, a_dig_that_the_server_refuses_is_taken_back_from_the_mine)
{
    field.get_cell(1, 0); // The mine window looks the cell up first, which makes its block.
    const std::string before = model.get_santa_mine_data_state();
    int redrawn = 0;
    // The callback holds a reference to the local `redrawn`, while the model outlives this test
    // body, so the delegate is removed before the function ends.
    model.set_ui_delegat({.on_santa_stash_parsed = [&redrawn] { ++redrawn; }});
    play("server refuse mine_dig\nopen santa_stash_dig line=1 col=0 tool=mine_petard\nexpect sent mine_dig");
    settle();
    EXPECT_EQ(model.get_santa_mine_data_state(), before);
    EXPECT_EQ(redrawn, 1) << "the mine window draws the whole mine again";
    EXPECT_TRUE(field.get_updated_cells().empty());
    model.remove_ui_delegat();
    // The same dig goes through again, which needs both the cell to be closed and the petard to be
    // back in the barn.
    play("open santa_stash_dig line=1 col=0 tool=mine_petard\nexpect not refused");
}

TEST_F(santa_stash_test, a_window_looks_the_mine_up_and_empties_its_lists_while_a_dig_is_unanswered)
{
    // As a port's own mine window draws, between a dig and its refusal: a cell whose block is missing, then the lists.
    play("server refuse mine_dig after 2s\nopen santa_stash_dig line=1 col=0 tool=mine_petard\nexpect sent mine_dig");
    ASSERT_FALSE(field.get_updated_cells().empty());
    ASSERT_FALSE(field.blocks.contains(9));
    // Makes block 9 between the dig and its refusal. Undoing the dig must therefore not replace
    // the whole field with an old copy: what the window made stays, the lists it emptied stay
    // empty, and just the dig's own changes go.
    ASSERT_TRUE(field.get_cell(9 * field.height, 0));
    field.clean_updated_cells();
    field.clean_updated_open_cells();
    field.clean_removed_open_cells();
    field.clean_generated_blocks();
    play("wait 2s\nexpect trace server refused mine_dig");
    EXPECT_TRUE(field.blocks.contains(9)) << "the window made it as it looked the cell up";
    EXPECT_TRUE(field.get_updated_cells().empty()) << "the window has read them";
    EXPECT_TRUE(field.get_updated_open_cells().empty());
    EXPECT_EQ(field.get_reward_from_open_cells(1, 0), nullptr) << "the refused dig opened it";
}

TEST_F(santa_stash_test, rewards_are_taken_once_and_only_a_chest_opens)
{
    play("expect coins 10000\nopen santa_stash_reward line=0 col=3 act=take\nexpect coins 10250");
    play("schedule mine_reward line=0 col=3 act=take");
    // The message names the column first and then the line, the reverse of the command's
    // parameters.
    EXPECT_EQ(last_refusal(), "cell reward is empty [3, 0]");
    play("schedule mine_reward line=x col=3 act=take");
    EXPECT_EQ(last_refusal(), "line=x is not a whole number from 0 (N)");

    field.add_open_cell({0, 4, "mine_rocket", 2});
    field.add_open_cell({0, 5, "mine_chest", 1});
    field.add_open_cell({0, 6, "mine_chest", 1});
    // The refused `del` leaves the two rockets in the cell; the `take` further down collects them,
    // and with the one from the chest that makes three.
    play("schedule mine_reward line=0 col=4 act=del");
    EXPECT_EQ(last_refusal(), "is not chest");
    // The mine window takes, opens or discards: a word of its own would lose the chest.
    play("schedule mine_reward line=0 col=5 act=open\nexpect barn mine_chest 0");
    EXPECT_EQ(last_refusal(), "act=open is not one of take, open_chest or del (take|open_chest|del)");
    play("schedule mine_reward line=0 col=5 act=open_chest\nexpect coins 10350\nexpect barn mine_rocket 1");
    play("schedule mine_reward line=0 col=6 act=del\nexpect coins 10350\nexpect barn mine_chest 0");
    play("schedule mine_reward line=0 col=4 act=take\nexpect barn mine_rocket 3");

    // A currency reaches the balance, not the storage.
    field.add_open_cell({0, 2, "gold", 5});
    play("set gold 10\nschedule mine_reward line=0 col=2 act=take\nexpect gold 15\nexpect barn gold 0");
}

TEST_F(santa_stash_test, a_refused_reward_comes_back_beside_the_one_taken_behind_it)
{
    field.add_open_cell({0, 4, "mine_rocket", 2});
    // Both rewards are taken before the first is refused. The coins return to 10000 and the cell
    // gets its 250 back, while the rockets stay in the barn and their cell stays emptied: undoing
    // one reward must not undo the later one.
    play(R"(server refuse mine_reward after 1s
open santa_stash_reward line=0 col=3 act=take
expect coins 10250
open santa_stash_reward line=0 col=4 act=take
wait 1s
expect trace server refused mine_reward
expect coins 10000
expect barn mine_rocket 2)");
    EXPECT_EQ(*field.get_reward_from_open_cells(0, 3), (open_cell_record{0, 3, "coins", 250}));
    EXPECT_EQ(*field.get_reward_from_open_cells(0, 4), (open_cell_record{0, 4, "", 1}));
}

TEST_F(santa_stash_test, the_mine_window_may_show_its_own_bonus_in_a_cell)
{
    // Without the recorder window `get_bonus` returns the record's reward, or an empty string for
    // a cell without one. With the window open its answer comes first, and an empty answer falls
    // back to the reward.
    EXPECT_EQ(field.get_bonus(0, 3), "coins");
    EXPECT_EQ(field.get_bonus(0, 4), "");
    play("open santa_stash_recorder bonus=gift");
    EXPECT_EQ(field.get_bonus(0, 4), "gift");
    EXPECT_EQ(
        traced("santa_stash bonus_on_field"), std::vector<std::string>{"santa_stash bonus_on_field column=4 line=0"});
    play("open santa_stash_recorder");
    EXPECT_EQ(field.get_bonus(0, 3), "coins") << "a window that shows nothing leaves the reward";
}

TEST_F(santa_stash_test, the_dig_builder_sends_the_generated_blocks_quoted)
{
    EXPECT_EQ(
        create_santa_stash_mine_dig_cmd({3, 2}, "mine_petard", snow).get_params().find("generated_blocks"), nullptr);
    const auto block = mine_field::get_test_generated_block(4, *field.get_block_by_idx(0));
    // The command is kept in a variable because `sent` points into its parameters; on a temporary
    // the pointer would dangle after the statement.
    const auto command = create_santa_stash_mine_dig_cmd({3, 2}, "mine_petard", snow, {block});
    const std::string* sent = command.get_params().find("generated_blocks");
    ASSERT_TRUE(sent);
    // The blocks go out as one array with a backslash before every quote, so the expected text is
    // built by the same replacement from the block's own dump.
    EXPECT_EQ(*sent, replace_all("[" + block.dump() + "]", "\"", "\\\""));
    EXPECT_EQ(create_santa_stash_mine_dig_cmd({3, 2}, "mine_petard", snow).get_params().to_text(),
        "line=3 col=2 tool=mine_petard dig_data=1");
}

TEST_F(santa_stash_test, a_column_past_the_mine_width_is_refused_before_the_rules)
{
    // The mine is seven cells wide; a column that a narrower number would alias names no cell of it.
    field.add_open_cell({0, 0, "mine_rocket", 2});
    // The values are the first column past the edge, 2^32, and the largest signed 64-bit number.
    // Cut to 32 bits, 2^32 would become 0 and reach the rockets placed at column 0, so the range
    // check has to come before any narrowing.
    for (const std::string column : {"7", "4294967296", "9223372036854775807"}) {
        expect_refused(fmt::format("mine_reward line=0 col={} act=take", column),
            fmt::format("col={} is not a column of the mine (mine_column)", column));
        expect_refused(fmt::format("mine_dig line=1 col={} tool=mine_petard dig_data=1", column),
            fmt::format("col={} is not a column of the mine (mine_column)", column));
    }
    play("expect barn mine_rocket 0");
    EXPECT_EQ(*field.get_reward_from_open_cells(0, 0), (open_cell_record{0, 0, "mine_rocket", 2}));
    // Column 6 is the last valid one and must still be accepted, which guards against a limit that
    // is one too strict.
    field.add_open_cell({0, 6, "mine_rocket", 1});
    mark();
    play("schedule mine_reward line=0 col=6 act=take\nexpect barn mine_rocket 1");
    EXPECT_EQ(last_refusal(), "");
}

} // namespace
} // namespace city::santa_stash
