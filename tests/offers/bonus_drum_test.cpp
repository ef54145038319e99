/*
 * Checks the bonus drum in two layers. The plain tests cover the arithmetic: where the wheel
 * stops, which numbers its sectors carry and how a fraction becomes a percentage. The window tests
 * then play whole actions, in which opening the drum draws the prize from the server, the wheel
 * comes to rest on it, and a second window shows it until the action ends.
 */
#include "harness/game_test.h"
#include "offers/drum/drum_dlgs.h"

namespace city::offers {
namespace {

// The start is first brought into the range from -360 to 0, then the way to the stop is cut into
// three equal parts. For rotation 100 the start is -260, the stop for sector 1 is -720, and each
// part is -153.333. Sectors count from one, so sector 3 of 45 degrees stops at -720 - 2 * 45 =
// -810.
TEST(bonus_drum, the_stop_brings_the_prize_sector_to_the_top_at_least_one_turn_on)
{
    struct stop_case {
        double rotation;
        double sector_angle;
        int index;
        std::array<double, 3> stages;
    };
    const double a14 = 360.0 / 14;
    const stop_case cases[] = {
        {-3000, a14, 5, {-354.286, -588.571, -822.857}},
        {100, 45, 1, {-413.333, -566.667, -720}},
        {0, 45, 3, {-270, -540, -810}},
        {-360, 45, 1, {-240, -480, -720}},
    };
    for (const stop_case& each : cases) {
        const auto stages = drum_stop_stages(each.rotation, each.sector_angle, each.index);
        for (std::size_t i = 0; i < stages.size(); ++i)
            EXPECT_NEAR(stages[i], each.stages[i], 0.001) << each.rotation << " stage " << i;
    }
}

TEST(bonus_drum, sector_values_and_the_prize_absorb_the_rounding_of_fractions)
{
    // Five fractions cannot fill fourteen sectors, and a series from 20 to 60 in steps of 5 comes
    // back instead. As many fractions as sectors, or more, are all converted in their order.
    EXPECT_EQ(
        drum_sector_values({0.1, 0.2, 0.3, 0.4, 0.5}, 14), (std::vector<int>{20, 25, 30, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(drum_sector_values({0.29, 0.57, 0.1}, 3), (std::vector<int>{29, 57, 10}));
    EXPECT_EQ(drum_sector_values({0.29, 0.57, 0.1}, 2), (std::vector<int>{29, 57, 10}));
    // In doubles 0.29 * 100 falls just below 29 and 0.57 * 100 just below 57, so plain truncation
    // would give 28 and 56.
    EXPECT_EQ(drum_prize_percent(0.29), 29);
    EXPECT_EQ(drum_prize_percent(0.57), 57);
    EXPECT_EQ(drum_prize_percent(0), 0);
}

class bonus_drum_window : public game_test {
protected:
    // The fixed server time gives the end times below their meaning: 1172800 is two days away,
    // 1000200 only 200 seconds.
    bonus_drum_window() : game_test("server-time 1000000") {}
};

TEST_F(bonus_drum_window, a_prize_on_no_sector_relabels_the_first_and_the_wheel_stops_there)
{
    play(
        R"(server answer gen_drum_bonus {"country": {"drum_action": {"version": "57100", "bonus": 0.33, "end_time": 1172800}}})");
    play("open show_drum\nexpect trace statistic xml_bonus_error1 subtype1=drum_bonus");
    play("expect widget round_drum digits=33,25,29,35,40,45,50,60");
    // The first tap sets the wheel going and the second asks it to stop. Sector 1 carries the
    // prize, so the rotation ends at -720, as in the stop cases above.
    play("tap spin_button\nwait 3s\ntap spin_button\nwait 8500ms\nexpect text 33% win_label");
    play("expect widget round_drum rotation=-720\nexpect not trace statistic xml_bonus_error2");
}

TEST_F(bonus_drum_window, a_ready_drawn_wheel_keeps_its_picture_and_takes_numbers_only_for_a_prize_on_no_sector)
{
    play(R"(config drum_bonus_info {"name": "drum_harbour_lights", "version": "57100", "segments_count": 8,
        "drum_image": "drum_painted", "duration": 172800000, "bonuses": [0.2, 0.25, 0.29, 0.35, 0.4, 0.45, 0.5, 0.6]})");
    // 0.25 is among the configured bonuses, so the painted wheel needs no numbers. The 0.33
    // further down is not, and then all eight numbers are laid over the picture.
    play(
        R"(server answer gen_drum_bonus {"country": {"drum_action": {"version": "57100", "bonus": 0.25, "end_time": 1172800}}})");
    play("open show_drum\nexpect widget round_drum digits= drum_image=actions/drum_action/drum/drum_painted");
    play("expect visible round_drum/drum_image\ntap close_button\nexpect text 25% discount_label\ntap close_button");

    play(R"(config drum_bonus_info {"name": "drum_harbour_lights", "version": "57101", "segments_count": 8,
        "drum_image": "drum_painted", "duration": 172800000, "bonuses": [0.2, 0.25, 0.29, 0.35, 0.4, 0.45, 0.5, 0.6]})");
    play(
        R"(server answer gen_drum_bonus {"country": {"drum_action": {"version": "57101", "bonus": 0.33, "end_time": 1172800}}})");
    play(
        "open show_drum\nexpect widget round_drum digits=33,25,29,35,40,45,50,60\nexpect visible round_drum/drum_image");
}

TEST_F(bonus_drum_window, closing_before_the_spin_still_shows_the_prize_and_a_failed_draw_shows_none)
{
    play(
        R"(server answer gen_drum_bonus {"country": {"drum_action": {"version": "57100", "bonus": 0.5, "end_time": 1172800}}})");
    // The prize is known from the answer at opening, not from the spin, which is why closing the
    // wheel early can still lead to the prize window.
    play("open show_drum\ntap close_button\nexpect closed drum_main_dlg\nexpect window drum_output_dlg");
    play("expect text 50% discount_label\ntap close_button\nexpect closed drum_output_dlg");

    play(R"(config drum_bonus_info {"name": "drum_harbour_lights", "version": "57101", "segments_count": 8,
        "duration": 172800000, "bonuses": [0.2, 0.25, 0.29, 0.35, 0.4, 0.45, 0.5, 0.6]})");
    // Both commands go out before the refusal is known; with no prize drawn, a message takes the
    // place of the prize window.
    play("server refuse gen_drum_bonus\nopen show_drum\nexpect sent start_drum_action\nexpect sent gen_drum_bonus");
    play("expect text \"The drum needs a connection to the server\" dlg_text\nexpect closed drum_main_dlg");
    play("expect not window drum_output_dlg");
}

TEST_F(bonus_drum_window, without_a_press_the_wheel_stops_by_itself_and_the_prize_window_ends_with_the_action)
{
    play(
        R"(server answer gen_drum_bonus {"country": {"drum_action": {"version": "57100", "bonus": 0.6, "end_time": 1000200}}})");
    // The steps reach 100, 120 and 220 seconds after opening. The wheel is still undecided at the
    // first and has stopped unaided by the second, and the third lies past the action's end at
    // 200.
    play("open show_drum\ntap spin_button\nwait 100s\nexpect not visible win_circle\nexpect window drum_main_dlg");
    play("wait 20s\nexpect closed drum_main_dlg\nexpect window drum_output_dlg\nexpect text 60% discount_label");
    play("wait 100s\nexpect closed drum_output_dlg");
}

} // namespace
} // namespace city::offers
