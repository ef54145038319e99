/*
 * Drives the prize window through played steps and checks its widgets, flights and sent commands.
 * A test loads a record, opens the board, taps a button and reads the result after a wait long
 * enough for the roll to play. Positions in the record count from 0 and cell widgets from 1, so
 * the record's pos 15 is cell 16. A landing cell is (pos + sum of the dice) modulo 18, plus 1.
 * Tests that depend on the landing cell set the dice before they open the board.
 */
#include "road_prizes_test.h"

namespace city::chests {
namespace {

/// A running edition with the token on the last cell but two.
constexpr std::string_view running_record =
    R"({"v":2,"sv":2,"fn":0,"pos":15,"cd":%CD%,"ftl":%FTL%,"ls":[4,4],"pp":[6,15]})";

// The preparation goes up unchanged to game_test, so a derived fixture can choose the device
// before a test body opens any window.
class road_prizes_window_test : public road_prizes_test {
protected:
    explicit road_prizes_window_test(std::string_view preparation = "") : road_prizes_test(preparation) {}

    /// Opens the board over a running edition: `cd` seconds to the free roll, `ftl` to the end.
    void open_board(double cd = -10, double ftl = 86400)
    {
        std::string json(running_record);
        // The lengths 4 and 5 are those of the marks %CD% and %FTL%. If a mark is renamed in the
        // record, its name and length must change here too: replace throws when find does not meet
        // the mark.
        json.replace(json.find("%CD%"), 4, fmt::format("{}", cd));
        json.replace(json.find("%FTL%"), 5, fmt::format("{}", ftl));
        record(json);
        // The window is expected at once, so a board that fails to open is reported here and not
        // by a later widget lookup.
        play("open ui_road_prizes_dlg\nexpect window ui_road_prizes_dlg");
    }

    // Takes k from 1 to 18, one more than the index in "fields", "pos" and "pp".
    widget board_cell(int k) { return at(fmt::format("ui_road_prizes_dlg/road_prizes_cell_{}", k)); }

    /// Each side of the ring walks one step of the device from the cell before.
    void expect_ring(double h, double v)
    {
        open_board();
        // Cell 1 is the corner that the other cells are measured from, so the check does not
        // depend on where the ring stands in the dialog.
        const rectangle first = board_cell(1).rect();
        // Cells 1 to 7 are the first side, six steps long: with h = 64, cell 7 stands 384 from
        // cell 1.
        for (int k = 2; k <= 7; ++k)
            EXPECT_DOUBLE_EQ(board_cell(k).rect().x, first.x + h * (k - 1)) << k;
        // Three steps lead from cell 7 to cell 10, six go back to cell 16 above cell 1, and cell
        // 18 is one step short of cell 1. That makes 6 + 3 + 6 + 3 = 18 steps, which closes the
        // ring.
        EXPECT_DOUBLE_EQ(board_cell(10).rect().y, board_cell(7).rect().y - 3 * v);
        EXPECT_DOUBLE_EQ(board_cell(16).rect().x, first.x);
        EXPECT_DOUBLE_EQ(board_cell(18).rect().y + v, first.y);
    }
};

TEST_F(road_prizes_window_test, the_ring_takes_the_phone_steps)
{
    expect_ring(64, 62);
}

// Differs from the phone fixture only by its preparation; the helpers and the ring check are the
// same.
class road_prizes_tablet_window_test : public road_prizes_window_test {
protected:
    road_prizes_tablet_window_test() : road_prizes_window_test("device tablet") {}
};

TEST_F(road_prizes_tablet_window_test, the_ring_takes_the_tablet_steps)
{
    expect_ring(106, 103);
}

TEST_F(road_prizes_window_test, a_board_of_another_size_ends_the_window_at_once)
{
    // Both boards are short of the 18 cells. Position 0 exists on each of them, so the token's
    // place is not what ends the window.
    for (const char* board : {R"([[{"coins": 1}]])", R"([[{"coins": 1}, {"coins": 2}]])"}) {
        play(fmt::format(R"(config road_prizes {{"version": 2, "accessible_rooms": [0], "fields": {}}})", board));
        record(R"({"v":2,"sv":2,"fn":0,"pos":0,"ftl":100})");
        play("open ui_road_prizes_dlg\nexpect not window\nexpect log \"18 cells expected\"");
    }
}

TEST_F(road_prizes_window_test, each_cell_shows_its_prize_its_count_and_its_collected_mark)
{
    open_board();
    // The running record holds "pp":[6,15], so of these four cells only cell 7 (index 6) is
    // collected. Its prize is a single fountain, which shows an info button in place of a count,
    // and 150000 coins on cell 11 are shortened to 150K.
    const struct {
        int k;
        const char* count; // empty: hidden
        bool info_button;
        bool collected;
    } cases[] = {
        {1, "500", false, false},
        {7, "", true, true},
        {11, "150K", false, false},
        {2, "2", false, false},
    };
    for (const auto& [k, count, info_button, collected] : cases) {
        SCOPED_TRACE(k);
        const widget cell = board_cell(k);
        const widget label = cell.child("label_count_prize");
        EXPECT_EQ(label.visible(), *count != 0);
        // The caption is compared only where the label shows; a hidden label may keep whatever
        // text it has.
        if (*count) {
            EXPECT_EQ(label.caption(), count);
        }
        EXPECT_EQ(cell.child("info_button").visible(), info_button);
        EXPECT_EQ(cell.child("collected_mark").visible(), collected);
    }
    // With a count the picture takes the smaller rectangle; the token's cell stands enlarged.
    EXPECT_EQ(board_cell(1).child("prize_proxy_image").rect(), (rectangle{12, 4, 36, 36}));
    EXPECT_EQ(board_cell(7).child("prize_proxy_image").rect(), (rectangle{8, 6, 44, 44}));
    EXPECT_DOUBLE_EQ(board_cell(16).child("layout_image_big").alpha(), 1);
    EXPECT_EQ(board_cell(7).child("layout_image").color_type(), lumo_substrate_color_type::bright_blue);
    // There are two kinds of info button: the cell's own one describes the object, the dialog's
    // one explains the rules. The step back returns to the board before the second is tapped.
    play("tap ui_road_prizes_dlg/road_prizes_cell_7/info_button\nexpect window object_info_msgbox");
    play("back\nexpect window ui_road_prizes_dlg\ntap ui_road_prizes_dlg/dialog.frame/info_button");
    play("expect window info_dlg_3_cells\nexpect text \"Roll two dice\"");
}

TEST_F(road_prizes_window_test, a_paid_roll_asks_for_money_and_confirmation_as_the_settings_say)
{
    // A paid roll costs 5, so 4 gold is one short and 5 is just enough. The confirmation appears
    // only with the warning setting on, and cancelling it must send nothing.
    const struct {
        const char* setup;
        const char* then;
        bool sent;
    } cases[] = {
        {"set gold 4", "expect window not_enough_bucks_dlg", false},
        {"set gold 5\nsetting gold_warning_enabled false", "", true},
        {"set gold 5\nsetting gold_warning_enabled true", "expect window city_confirm_action_dlg\ntap cancel_button",
            false},
        {"set gold 5\nsetting gold_warning_enabled true", "expect window city_confirm_action_dlg\ntap ok_button", true},
    };
    for (const auto& [setup, then, is_sent] : cases) {
        SCOPED_TRACE(setup);
        play(setup);
        // With 600 seconds to the free roll the board offers the paid button.
        open_board(600);
        // The second case sends a roll; without a fresh mark the third, which expects none, would
        // count it.
        mark();
        play("tap ui_road_prizes_dlg/buy_drop_btn");
        if (*then)
            play(then);
        EXPECT_EQ(traced("sent road_prizes_roll_dice").size(), is_sent ? 1U : 0U);
        // Which windows are still open differs by case, so both closings are only tried, after a
        // wait that lets a sent roll play out.
        play("wait 8s\ntry tap ui_road_prizes_dlg/dialog.close_button\ntry tap dialog.close_button\nwait 1s");
    }
}

TEST_F(road_prizes_window_test, an_action_over_at_the_opening_closes_the_board_at_the_next_tick)
{
    // The board is opened by hand because open_board expects the window to stand, and here it must
    // be gone. The free roll still has 10 seconds to go, so only "ftl":0 can close it.
    record(R"({"v":2,"sv":2,"fn":0,"pos":15,"cd":10,"ftl":0})");
    play("open ui_road_prizes_dlg\nexpect not window");
}

TEST_F(road_prizes_window_test, a_free_roll_that_comes_due_brings_the_free_button_within_a_second)
{
    open_board(2);
    play("expect visible ui_road_prizes_dlg/buy_drop_btn\nexpect visible ui_road_prizes_dlg/timer_colldown_bg");
    EXPECT_NEAR(at("ui_road_prizes_dlg/label_timeout").time(), 1, 0.05);
    // Three seconds cover the 2 that are left and the one second that the board may take to
    // notice.
    play("wait 3s\nexpect visible ui_road_prizes_dlg/free_drop_btn\nexpect hidden ui_road_prizes_dlg/buy_drop_btn");
    play("expect hidden ui_road_prizes_dlg/label_cooldown_tip");
}

TEST_F(road_prizes_window_test, the_end_during_a_roll_closes_the_board_once_the_roll_is_played)
{
    // Twelve steps make a walk that is still being played when the 3 seconds of the action run
    // out.
    dice(6, 6);
    open_board(-10, 3);
    play("mark\ntap ui_road_prizes_dlg/free_drop_btn\nexpect sent road_prizes_roll_dice");
    // At 3.5 seconds the action is over and its event is out, yet the window must stay until the
    // prize has been shown.
    play("wait 3.5s\nexpect notified city_road_prizes_action_expired_event_id\nexpect window ui_road_prizes_dlg");
    // Twelve steps from cell 16 land on cell 10, whose bubble points from its corner.
    play("expect widget ui_road_prizes_dlg/window_corner texture_name=tail_corner_bottom_right rect=322,59,19,20");
    play("expect widget ui_road_prizes_dlg/label_reward caption~Fieldstone");
    play("expect widget ui_road_prizes_dlg/timer_label caption=--:--:--");
    play("expect widget ui_road_prizes_dlg/label_timeout caption=--:--:--");
    play("wait 4s\nexpect flight fieldstone to storage\nexpect closed ui_road_prizes_dlg");
}

TEST_F(road_prizes_window_test, the_road_grows_brighter_to_the_landing_cell_and_a_placed_prize_marks_it)
{
    dice(1, 1);
    open_board();
    play("tap ui_road_prizes_dlg/free_drop_btn\nwait 1.6s");
    const struct {
        int k;
        double highlight, enlarged;
    } road[] = {{16, 0.4, 0}, {17, 0.7, 0}, {18, 1.0, 1}};
    // The highlight rises by 0.3 a cell, from 0.4 at the start to 1.0 at the landing, and only the
    // landing cell is enlarged.
    for (const auto& [k, highlight, enlarged] : road) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(board_cell(k).child("layout_image_highlight").alpha(), highlight, 1e-9);
        EXPECT_DOUBLE_EQ(board_cell(k).child("layout_image_big").alpha(), enlarged);
    }
    play("wait 4s\ntap ui_road_prizes_dlg/dialog.close_button\nexpect closed ui_road_prizes_dlg");

    // Nine from the sixteenth cell land on the fountain, which is placed when won: its cell is marked.
    dice(4, 5);
    // Index 15 + 9 = 24 wraps to 6, cell 7. The shared record already lists 6 as passed, so this
    // one leaves it out and the mark can be seen to appear.
    record(R"({"v":2,"sv":2,"fn":0,"pos":15,"cd":-10,"ftl":86400,"pp":[15]})");
    play("open ui_road_prizes_dlg\nexpect hidden ui_road_prizes_dlg/road_prizes_cell_7/collected_mark");
    play("tap ui_road_prizes_dlg/free_drop_btn\nwait 3s");
    play("expect widget ui_road_prizes_dlg/window_corner texture_name=tail_corner_top_right");
    play("wait 2s\nexpect visible ui_road_prizes_dlg/road_prizes_cell_7/collected_mark");
    EXPECT_EQ(board_cell(7).child("layout_image").color_type(), lumo_substrate_color_type::bright_blue);
    EXPECT_DOUBLE_EQ(board_cell(7).child("layout_image_highlight").alpha(), 0);
}

TEST_F(road_prizes_window_test, a_failed_roll_ends_the_board_and_keeps_the_previewed_dice)
{
    dice(3, 5);
    open_board();
    play("server refuse road_prizes_roll_dice\ntap ui_road_prizes_dlg/free_drop_btn\nexpect closed ui_road_prizes_dlg");
    // The record came with the dice 4 and 4. Their sum is also 8, so the faces and not the sum
    // show that the previewed pair was kept.
    EXPECT_EQ(manager().get_last_dice(), (dice_pair{3, 5}));
}

TEST_F(road_prizes_window_test, a_pseudo_prize_flies_to_its_own_button)
{
    // From index 15 the sums 3, 7 and 5 land on indexes 0, 4 and 2: 500 coins, 1 gold and 40 exp.
    const struct {
        int first, second;
        const char* flight;
    } cases[] = {
        {1, 2, "expect flight coins to coins_button"},
        {3, 4, "expect flight gold to bucks_button"},
        {2, 3, "expect flight exp to exp_level"},
    };
    for (const auto& [first, second, flight] : cases) {
        SCOPED_TRACE(flight);
        dice(first, second);
        // Opening loads the record anew, which puts the token back on cell 16 for each pair of
        // dice.
        open_board();
        play("mark\ntap ui_road_prizes_dlg/free_drop_btn\nwait 6s");
        play(flight);
        play("tap ui_road_prizes_dlg/dialog.close_button\nexpect closed ui_road_prizes_dlg");
    }
}

TEST_F(road_prizes_window_test, the_quest_list_shows_the_action_and_its_countdown_until_the_end)
{
    open_board(60, 3);
    play("tap ui_road_prizes_dlg/dialog.close_button\nopen show_quest_list");
    play("expect widget road_prizes_cell/road_prizes_label caption=\"Road of prizes: Along the ring road\"");
    play("expect widget road_prizes_cell/road_prizes_cell_icon image_name=road_prizes");
    play("wait 4s\nexpect widget road_prizes_cell/road_prizes_cell_timer_label caption=--:--:--");

    // Without the seven info entries the caption stays as the layout has it; the buttons still open the board.
    play(R"(config mechanics_info_images {"road_prizes": ["a", "b", "c", "d", "e", "f"]})");
    // The end is now 600 seconds away, so the action is still running when the visit button is
    // tapped.
    open_board(60, 600);
    play(
        "tap ui_road_prizes_dlg/dialog.close_button\nopen show_quest_list\nexpect log \"invalid mechanics_info_images\"");
    play("expect widget road_prizes_cell/road_prizes_label caption=\"Road prizes\"");
    play("tap road_prizes_cell/road_prizes_cell_visit_button\nexpect window ui_road_prizes_dlg");
}

} // namespace
} // namespace city::chests
