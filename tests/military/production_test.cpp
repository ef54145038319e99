/*
 * Drives the contract queue of a military production line with scripted commands and clock jumps,
 * then reads back the queue as letters, along with coins, object states and refusal texts. The
 * line tests work on object 6002, which has to be in the game that the base fixture sets up. They
 * either fill its queue through three put commands or overwrite it with a queue written as JSON,
 * and both ways are read back through queue(). The window tests at the end open the military
 * dialogs directly and check captions, sizes and what is logged when parameters are missing.
 */
#include "engine/conveyor/contract_queue.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "military/military_order_baff_info_params.h"
#include "military/military_utils.h"
#include "ui_common/conveyor/remove_contract_dlg.h"

namespace city::military {
namespace {

class military_line : public game_test {
protected:
    /// A letter for each contract: (n)ew, (w)ork, (r)eady.
    static std::string queue()
    {
        std::string letters;
        // The state's number picks the letter, so the three states have to stay 0, 1 and 2 in this
        // order: a queue in states 2, 1, 0 reads "rwn". The line itself must exist, since the
        // pointer is dereferenced unchecked.
        for (const queued_contract& each : get_contract_queue(*find_object(6002)))
            letters += "nwr"[static_cast<int>(each.state)];
        return letters;
    }

    // Puts a scout car at index 0, a light tank at 1 and a scout car at 2. The line works on one
    // contract at a time, so the order of the puts decides which one is ready, in work or new
    // after a given wait.
    void fill_queue()
    {
        play(R"(schedule put item_id=6002 klass=scout_car_contract
            schedule put item_id=6002 klass=light_tank_contract
            schedule put item_id=6002 klass=scout_car_contract)");
    }
};

TEST_F(military_line, works_on_through_a_reload_and_while_the_game_is_away)
{
    fill_queue();
    // One minute played and 44 minutes away make 45. The three contracts take 50 minutes together,
    // so two are ready and the last has 5 minutes to go; the reload in between must neither
    // restart nor lose the running one.
    play("wait 1m\n reload\n jump 44m");
    EXPECT_EQ(queue(), "rrw");
    EXPECT_EQ(find_object(6002)->time_left(), 5 * 60 * ms_per_second);
    // The remaining 5 minutes bring the total to 50. With nothing left to work on, the object
    // itself goes over to state 4.
    play("jump 5m\n expect object 6002 state=4");
    EXPECT_EQ(queue(), "rrr");
}

TEST_F(military_line, a_refused_command_changes_nothing)
{
    fill_queue();
    // Ten minutes finish the first contract only, which gives one contract in each state: "rwn".
    // The eight field guns take up the room that the finished scout car would need, and 2 gold is
    // too little to force the contract in work.
    play("jump 10m\n give field_gun 8\n set gold 2");
    const amount coins = game().coins;
    // Each pair is a command and a part of the refusal expected for it. Index 4294967296 is 2^32
    // and would become 0, the finished contract, if it were cut to 32 bits; 9223372036854775807 is
    // the largest signed 64-bit number. Both have to be refused under the number that was given.
    const std::pair<std::string, std::string> cases[] = {
        {"put item_id=6002 klass=scout_car_contract", "is full"},
        {"pick item_id=6002 index=0 klass=scout_car_contract", "no base has room"},
        {"pick item_id=6002 index=1 klass=light_tank_contract", "wrong contract state"},
        {"cancel item_id=6002 index=1 klass=light_tank_contract", "wrong contract state"},
        {"cancel item_id=6002 index=2 klass=light_tank_contract", "has no light_tank_contract"},
        {"cancel item_id=6002 index=-1 klass=scout_car_contract", "index=-1 is not a whole number from 0 (N)"},
        {"force_contract item_id=6002", "not enough gold"},
        {"pick_and_sell item_id=6399 index=0", "item_id=6399 is not an object of the command's room (room_object)"},
        {"pick_and_sell item_id=6002 index=3",
            "index=3 is not a contract in the queue of the line that item_id names (queued_contract)"},
        {"pick_and_sell item_id=6002 index=4294967296",
            "index=4294967296 is not a contract in the queue of the line that item_id names (queued_contract)"},
        {"pick item_id=6002 index=3 klass=scout_car_contract",
            "index=3 is not a contract in the queue of the line that item_id names (queued_contract)"},
        {"cancel item_id=6002 index=3 klass=light_tank_contract",
            "index=3 is not a contract in the queue of the line that item_id names (queued_contract)"},
        {"cancel item_id=6002 index=9223372036854775807 klass=light_tank_contract",
            "index=9223372036854775807 is not a contract in the queue of the line that item_id names (queued_contract)"},
        // An object that keeps no queue has no contract at any index.
        {"pick_and_sell item_id=6001 index=0 klass=scout_car_contract",
            "index=0 is not a contract in the queue of the line that item_id names (queued_contract)"},
        {"cancel item_id=6001 index=0 klass=scout_car_contract",
            "index=0 is not a contract in the queue of the line that item_id names (queued_contract)"},
        {"pick_and_sell item_id=6002 index=x", "index=x is not a whole number from 0 (N)"},
        {"pick_and_sell item_id=6002 index=1", "wrong contract state"},
        {"pick_and_sell item_id=6002 index=0.0 klass=scout_car_contract", "index=0.0 is not a whole number from 0 (N)"},
        {"pick_and_sell item_id=6002 index=0", "wrong contract klass: "},
        {"pick_and_sell item_id=6002 index=0 klass=light_tank_contract", "wrong contract klass: light_tank_contract"},
        // The server widens the base by the bonus buildings that the pick names: those that stand.
        {"pick item_id=6002 index=0 klass=scout_car_contract mb_up_ids=6001",
            "mb_up_ids=6001 is not the bonus buildings that raise the room of the bases of the military line that item_id "
            "names (military_bonus_ids)"},
    };
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        // The mark limits the check to this one command: a refused command must be stopped before
        // anything goes to the server.
        play(fmt::format("mark\n schedule {}\n expect not sent", command));
        EXPECT_TRUE(contains_text(last_refusal(), message)) << last_refusal();
        // The cases share one game, so the queue and the coins are compared after each of them. A
        // case that changed either would alter what the following ones test.
        EXPECT_EQ(queue(), "rwn");
        EXPECT_EQ(game().coins, coins);
    }
}

TEST_F(military_line, takes_only_contracts_that_are_its_own_unlocked_and_paid_for)
{
    // Each put is refused for a different reason. With 299 coins the scout car is too dear, while
    // 5000 are enough, so the last refusal can come only from the line still being built. That
    // refusal must also leave the building state and its end time as they were.
    play(R"(schedule put item_id=6002 klass=field_gun_contract
        expect refused put "has no contract"
        schedule put item_id=6002 klass=heavy_tank_contract
        expect refused put "is locked"
        set coins 299
        schedule put item_id=6002 klass=scout_car_contract
        expect refused put "not enough coins"
        set coins 5000
        set object 6002 state=building process_end=600000
        schedule put item_id=6002 klass=scout_car_contract
        expect refused put "line 6002 is being built"
        expect object 6002 state=1 process_end=600000)");
    EXPECT_EQ(queue(), "");
}

TEST_F(military_line, a_sale_is_from_the_named_line_though_another_has_its_type)
{
    // Two lines of one type stand here, and just 6900 holds a finished contract, so a sale looked
    // up by type could pick 6002 and fail. Ten scout cars fill the base, which a sale requires.
    play(R"(place armour_line id=6900 state=abandoned {"contract_queue": {"contract": [{"id": 6031, "state": 2}]}}
        set barn scout_car 10
        schedule pick_and_sell item_id=6900 index=0 klass=light_tank_contract
        expect coins 10180
        expect object 6900 state=2)");
}

TEST_F(military_line, only_equipment_that_its_full_base_cannot_take_is_sold)
{
    play(R"(place lantern_workshop_1 id=7900 {"contract_queue": {"contract": [{"id": 7711, "state": 2}]}}
        set object 6002 {"contract_queue": {"contract": [{"id": 6031, "state": 2}]}})");
    const std::pair<std::string, std::string> cases[] = {
        {"pick_and_sell item_id=7900 index=0 klass=paper_lantern_contract",
            "military_pick_and_sell: no military line: 7900"},
        {"pick_and_sell item_id=6002 index=0 klass=light_tank_contract",
            "military_pick_and_sell: base of line 6002 is not full"},
    };
    // Nine scout cars leave the base one short of full. The tenth, set below, is the sole
    // difference between the refused sale and the same command succeeding.
    play("set barn scout_car 9");
    for (const auto& [command, message] : cases)
        expect_refused(command, message);
    play(R"(set barn scout_car 10
        schedule pick_and_sell item_id=6002 index=0 klass=light_tank_contract
        expect coins 10180)");
    EXPECT_EQ(queue(), "");
}

TEST_F(military_line, a_long_queue_finished_while_away_costs_in_proportion_to_its_contracts)
{
    // The first contract is already in work and the others carry no state, which reads as new.
    // With 20,000 contracts, 500 days leave 36 minutes for each, enough for the whole queue to
    // finish in a single jump.
    const double growth = growth_per_item(20'000, [&](int count) {
        std::string contracts = R"({"id": 6030, "state": 1})";
        for (int each = 1; each < count; ++each)
            contracts += R"(, {"id": 6030})";
        play(fmt::format(R"(set object 6002 {{"contract_queue": {{"contract": [{}]}}}})", contracts));
        // Only the jump is timed; building and loading the long JSON text stays outside the
        // measurement.
        const double seconds = seconds_of([&] { play("jump 500d"); });
        EXPECT_EQ(queue(), std::string(count, 'r'));
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(military_line, a_queue_that_came_without_a_timer_gets_going)
{
    // An unknown state such as 7 is logged and the contract is still kept. Neither contract is in
    // work and no timer came with them, so the line has to start the first by itself, which gives
    // "wn" after a moment.
    play(R"(set object 6002 {"contract_queue": {"contract": [{"id": 6030, "state": 7}, {"id": 6030}]}}
        expect log "unknown state 7"
        wait 20ms)");
    EXPECT_EQ(queue(), "wn");

    play(R"(set object 6002 {"contract_queue": {"contract": [{"id": 6030, "state": 2}]}})");
    EXPECT_EQ(queue(), "r") << "an answer replaces the queue";
}

TEST_F(military_line, the_workshops_remove_window_cancels_alike)
{
    fill_queue();
    bool is_confirmed = false;
    // Index 2 is the one contract still new, the state in which a cancel is accepted.
    show_dialog(conveyor::production_remove_contract_dlg,
        conveyor::remove_contract_params{
            6002, 2, "scout_car_contract", 150, find_info("scout_car"), [&] { is_confirmed = true; }});
    play(R"(expect text "150 will be returned"
        server delay cancel 1s
        tap ok_button
        expect sent cancel item_id=6002 index=2 klass=scout_car_contract
        expect not window)");
    // The window closes as soon as the command is sent, but the callback waits for the answer,
    // held back here for 1 second.
    EXPECT_FALSE(is_confirmed);
    play("wait 1100ms");
    EXPECT_TRUE(is_confirmed);
}

using military_windows = game_test;

TEST_F(military_windows, an_order_bonus_has_a_decimal_only_when_it_needs_one)
{
    play("device tablet\n place war_college_1\n place supply_depot_1");
    // Five percent of 50 is 2.5, so the bonus keeps its decimal while the sum of 52.5 shows as 52.
    // Five percent of 2000 is 100, which needs no decimal, and the sum gets a thousands separator.
    for (const auto& [points, bonus, sum] : {std::tuple(50, "+2.5", "52"), {2000, "+100", "2,100"}}) {
        military_order order;
        order.raw_military_points = points;
        const window shown = show_dialog(military_order_baff_info_dlg_name, military_order_baff_info_params{order});

        // The summary line has a baff_1_value of its own, so the bonus line is reached through its
        // percent label and searched from there.
        const widget line = shown.child("baff_1_percent").get_parent();
        EXPECT_EQ(line.child("baff_1_value").caption(), bonus);
        EXPECT_EQ(line.child("baff_1_percent").caption(), "(+5%)");
        EXPECT_EQ(line.rect().y, 44);
        EXPECT_EQ(shown.child("summ_baff_line").child("baff_1_value").caption(), sum);
        EXPECT_EQ(shown.rect().height, 275);
        shown.end_dialog();
    }
}

TEST_F(military_windows, a_rank_reward_is_described_without_power_and_water)
{
    military_utils::info_button_action_for_house(find_info("ground_factory_1"));
    play(R"(expect hidden power_widget
        expect hidden arms_widget
        expect widget military_equipment_left/label caption=Armour)");
}

TEST_F(military_windows, a_reward_is_described_in_the_object_box)
{
    military_utils::show_reward_info_dialog(nullptr);
    play("expect not window");
    military_utils::show_reward_info_dialog(find_info("officers_house"));
    play(R"(expect text "Officers' house" object_info_msgbox)");
}

TEST_F(military_windows, opened_without_parameters_they_only_log)
{
    // The first two windows log and do not stay open. The full base window logs but stays until
    // back closes it, and the production window shows an empty board whose base button must still
    // bear a tap.
    play(R"(open military_order_baff_info_dlg
        expect log "order is nil"
        open military_base_baff_info_dlg
        expect log "object is nil"
        expect not window
        open military_full_base_dlg
        expect log "m_object_info is nill"
        back
        open military_production_dlg
        expect widget contracts_spinboard cell_count=0
        tap base_button)");
}

} // namespace
} // namespace city::military
