/*
 * Checks the seasonal board of orders, the manager around it, its windows, its sounds and the
 * tutorials of arrival by driving a running game with lines of script. The cache tests work on a
 * cache of their own, while the board tests share one fixture that stands the game in room 115
 * with the first workroom placed and a fake warehouse plugged in. A typical test sets the stocks,
 * schedules a command, lets the pretended server confirm, delay or refuse it, and then compares
 * stocks, board and windows with numbers worked out by hand. Commands count pairs and slots from
 * 0, but the board's accessors count them from 1. Local changes show at once, so a test of a
 * refusal has to let the answer's time pass and settle before it looks.
 */
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/platform/resources.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/info_script.h"
#include "engine/ui/list.h"
#include "events/new_year_2019/board/ny_2019_cache.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_sounds.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "harness/game_test.h"
#include "harness/growth.h"

namespace city::new_year {
namespace {

// The text has to be valid JSON, since the parse result is unwrapped without a check of its own.
room_board_orders orders_of(std::string_view text)
{
    return read_room_board_orders(json_value::parse(text).value().view());
}

// Boards are compared as dumped text, so a difference in a field, in the number of orders or in an
// empty placeholder fails the comparison. A literal expected text must therefore match the
// writer's spacing and key order; passing it through orders_of first removes that dependence.
std::string text_of(const room_board_orders& orders)
{
    return write_room_board_orders(orders).dump();
}

/// The cache's records live in a running game.
class ny_2019_cache_test : public game_test {};

// Each row seeds a cache, merges one answer into it and compares the whole board. In the first row
// order 3 is already completed, so it drops out, order 5 moves to the front with ope taken from
// its t of 80, and an empty order takes the place behind it.
TEST_F(ny_2019_cache_test, keeps_what_was_done_locally_against_older_answers)
{
    struct row {
        std::string_view name;
        std::string_view cached;
        std::optional<std::int64_t> last_complete;
        std::string_view data;
        bool force;
        std::string_view expected;
    };
    // A running order with two of three toys applied, followed by an empty order. The quantity
    // rows differ from it in ope and qa, so they show which value wins: the answer's 40 replaces
    // 50, yet the applied 2 outlasts the answer's 1 unless the update is forced.
    constexpr std::string_view running = R"([{"oi":4,"ope":50,"p":[{"s":[{"it":"a","iq":3,"qa":2}]}],"t":90},{}])";
    for (const row& each : {
             row{"an answer from before the shift loses the shifted order", "[{}]", 3,
                 R"([{"oi":3,"ope":10,"t":60},{"oi":5,"t":80}])", false, R"([{"oi":5,"ope":80,"t":80},{}])"},
             row{"a later order stays", "[{}]", 3, R"([{"oi":4,"ope":10,"t":60}])", false,
                 R"([{"oi":4,"ope":10,"t":60}])"},
             row{"an answer keeps the larger applied quantity", running, {},
                 R"([{"oi":4,"ope":40,"p":[{"s":[{"it":"a","iq":3,"qa":1}]}],"t":90}])", false,
                 R"([{"oi":4,"ope":40,"p":[{"s":[{"it":"a","iq":3,"qa":2}]}],"t":90}])"},
             row{"a full state replaces it", running, {},
                 R"([{"oi":4,"ope":40,"p":[{"s":[{"it":"a","iq":3,"qa":1}]}],"t":90}])", true,
                 R"([{"oi":4,"ope":40,"p":[{"s":[{"it":"a","iq":3,"qa":1}]}],"t":90}])"},
             row{"an empty answer leaves it", running, {}, "[]", false, running},
         }) {
        SCOPED_TRACE(each.name);
        ny_2019_cache cache;
        // Forced, so the seed goes in as it stands. The last completed id is set after it and
        // before the update under test, because that id decides which orders of the answer are
        // outdated.
        cache.update_room_board_orders(orders_of(each.cached), true);
        cache.set_last_complete_order_id(each.last_complete);
        cache.update_room_board_orders(orders_of(each.data), each.force);
        // The expected text takes the same way through reader and writer as the cached one, so
        // only a difference in content can fail here.
        EXPECT_EQ(text_of(cache.get_room_board_orders()), text_of(orders_of(each.expected)));
    }
}

// The order that moves up gets its ope from its own t, here 30, and keeps a key the board has no
// use for. A second shift finds nothing real behind it and leaves two empty orders, not a shorter
// list.
TEST_F(ny_2019_cache_test, shifts_the_next_order_up_with_its_full_time)
{
    ny_2019_cache cache;
    cache.update_room_board_orders(orders_of(R"([{"oi":1,"ope":5,"t":9},{"oi":2,"t":30,"x":"kept"}])"), true);
    cache.shift_order();
    EXPECT_EQ(cache.last_complete_order_id(), 1);
    EXPECT_EQ(text_of(cache.get_room_board_orders()), R"([{"oi":2,"ope":30,"t":30,"x":"kept"},{}])");
    cache.shift_order();
    EXPECT_EQ(cache.last_complete_order_id(), 2);
    EXPECT_EQ(text_of(cache.get_room_board_orders()), "[{},{}]");
    // Resetting the data does not forget the last completed id, so an older answer that arrives
    // after the reset can still be recognised.
    cache.reset_data();
    EXPECT_EQ(cache.last_complete_order_id(), 2);
}

/// The first order of the sample server, running in the location: pairs drum 3 and star 4, bear 5 and drum 2,
/// star 3 and bear 4; the ladder pays 100 coins, then 200 coins and 30 experience, then 15 points.
class new_year_board_test : public game_test {
protected:
    // The preparation is handed on to the base class, which gets it before the body below moves
    // the game into the location.
    explicit new_year_board_test(std::string_view preparation = "") : game_test(preparation)
    {
        play("set room 115\nplace bali_workroom_1");
        // The warehouse is a member, so it is already built when this body runs and its address
        // can be handed out.
        stand_in_plug<christmas_warehouse_capacity>(&warehouse);
    }
    // The destructor body runs before the members are destroyed. Unplugging here keeps the engine
    // from holding a pointer to a warehouse that is gone.
    ~new_year_board_test() override { m_engine.plug_in<christmas_warehouse_capacity>(nullptr); }

    // The pointer is dereferenced unchecked, so the manager has to exist whenever a test calls
    // this.
    static new_year_2019_manager& manager() { return *new_year_2019_utils::get_new_year_2019_manager(); }
    static ny_2019_room_board_orders& board() { return manager().get_room_board_orders(); }

    /// What the workshops' warehouse holds.
    class fake_warehouse final : public christmas_warehouse_capacity {
    public:
        // The same number is returned whichever shed is named; it stays 0 unless a test sets it.
        amount get_shed_capacity(std::string_view) const override { return capacity; }
        void show_full_christmas_warehouse_capacity(callback) override {}
        void show_full_christmas_warehouse_tooltip(const game_object*) override {}
        std::vector<store_item> get_store_items() const override { return stored; }

        amount capacity = 0;
        // Tests fill this directly, and the next question from the game sees the change, since the
        // list is copied out anew on each call.
        std::vector<store_item> stored;
    } warehouse;
};

// Walks through the refusals one by one on the same board. Since no refused command may change
// anything, the rows do not depend on each other and a new one can be put in anywhere.
TEST_F(new_year_board_test, refuses_what_the_board_does_not_allow)
{
    // The stocks are picked to fall just short: one drum where two are asked for, and 2 gold where
    // a single bear at 2.5 rounds up to 3. The nine stars are enough for the slot that is filled
    // further down.
    play("set gold 2\nset barn ny_toy_drum 1\nset barn ny_toy_star 9");
    constexpr std::string_view apply = "[new_year_2019] [room_board_apply_item_to_slot_cmd] ";
    constexpr std::string_view buy = "[new_year_2019] [room_board_buy_slot_cmd] ";
    constexpr std::string_view completion = "[new_year_2019] [room_board_buy_completion_cmd] ";
    struct row {
        std::string_view command;
        // An owning string, because many messages are put together from a prefix at run time; a
        // view would outlive the temporary it points into.
        std::string message;
    };
    // Compares the dumped board on both sides of the command, so a command that reports the right
    // message but has already changed a slot still fails.
    const auto refuse = [&](const row& each) {
        const std::string before = text_of(board().get_data());
        expect_refused(fmt::format("scriptable {}", each.command), each.message);
        EXPECT_EQ(text_of(board().get_data()), before) << each.command;
    };
    for (const row& each : {
             row{"room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_bear quantity=1",
                 std::string(apply) + "wrong slot type item_type:ny_toy_bear slot_type:ny_toy_drum"},
             row{"room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=2",
                 std::string(apply) + "not enough ny_toy_drum in barn:1 needed:2"},
             row{"room_board_apply_item_to_slot name=dreamy_bali pair=5 slot=0 item=ny_toy_drum quantity=1",
                 "pair=5 is not a pair of the board's running order (board_pair)"},
             row{"room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=0",
                 std::string(apply) + "wrong quantity:0"},
             row{"room_board_apply_item_to_slot name=dreamy_bali pair=x slot=0 item=ny_toy_drum",
                 "pair=x is not a whole number from 0 (N)"},
             row{"room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=coins quantity=1",
                 std::string(buy) + "production_item is null for coins"},
             row{"room_board_buy_slot name=dreamy_bali pair=1 slot=0 item=ny_toy_bear quantity=1",
                 std::string(buy) + "not enough gold - gold:2 needed:3"},
             // The slot asks for 3 drums; a bear slot is not bought as stars.
             row{"room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=10",
                 std::string(apply) + "wrong quantity:10 needed:3"},
             row{"room_board_buy_slot name=dreamy_bali pair=1 slot=0 item=ny_toy_star quantity=5",
                 std::string(buy) + "wrong slot type item_type:ny_toy_star slot_type:ny_toy_bear"},
             row{"room_board_buy_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_star quantity=5",
                 std::string(buy) + "wrong quantity:5 needed:4"},
             row{"room_board_buy_slot name=dreamy_bali pair=9223372036854775807 slot=0 item=ny_toy_star quantity=1",
                 "pair=9223372036854775807 is not a pair of the board's running order (board_pair)"},
             row{"room_board_apply_item_to_slot name=other_board pair=0 slot=0 item=ny_toy_drum quantity=1",
                 "name=other_board is not the name of the seasonal location's board (room_board)"},
             row{"room_board_complete_order name=other_board",
                 "name=other_board is not the name of the seasonal location's board (room_board)"},
             // Drums 3 and 2 at 1.5, stars 4 and 3 at 0.7, bears 5 and 4 at 2.5: 5 + 3 + 3 + 3 + 13 + 10.
             row{"room_board_buy_completion name=dreamy_bali gold=0",
                 std::string(completion) + "wrong gold:0 needed:37"},
             row{"room_board_complete_order name=dreamy_bali",
                 "[new_year_2019] [room_board_complete_order_cmd] pair not full"},
             // An offer above the price does not make the purse need more than the price.
             row{"room_board_buy_completion name=dreamy_bali gold=40",
                 "[new_year_2019] [room_board_buy_completion_cmd] not enough gold - gold:2 needed:37"},
             row{"room_board_buy_completion name=dreamy_bali gold=-50", "gold=-50 is not a whole number from 0 (N)"},
             row{"room_board_expire_order name=dreamy_bali room_boards=1",
                 "[new_year_2019] [room_board_expire_order_cmd] expire_time >= server_time"},
             row{"room_board_generate_order name=other_board room_boards=1",
                 "name=other_board is not the name of the seasonal location's board (room_board)"},
         })
        refuse(each);

    // Four stars fill the second slot of the first pair completely. Even one more is then refused
    // as a full slot, by the storage command and by the purchase alike.
    play(
        "schedule scriptable room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_star quantity=4");
    for (const row& each : {
             row{"room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_star quantity=1",
                 std::string(apply) + "slot is full pair:0 slot:1"},
             row{"room_board_buy_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_star quantity=1",
                 std::string(buy) + "slot is full pair:0 slot:1"},
         })
        refuse(each);

    // An order without a deadline never expires, however its pairs stand.
    play(
        R"(state {"country": {"room_board_orders": {"dreamy_bali": {"$text": "[{\"oi\":9,\"p\":[{\"s\":[]}],\"r\":[[{\"coins\":5}]]}]"}}}})");
    // The state above carries neither ope nor t, so there is no deadline to compare with the
    // clock, and the refusal differs from the one for a deadline still ahead.
    refuse({"room_board_expire_order name=dreamy_bali room_boards=1",
        "[new_year_2019] [room_board_expire_order_cmd] order has no expire_time"});
}

TEST_F(new_year_board_test, a_fill_names_a_pair_of_the_running_order_and_a_slot_of_that_pair)
{
    // Three pairs of two slots: the position one past either end, or one that a count from 1 would overflow, names
    // nothing, whichever of the two commands fills it.
    play("set gold 100\nset barn ny_toy_bear 9");
    // The pairs run from 0 to 2, so 3 is the first position outside. 4294967296 is 2 to the power
    // of 32 and would turn into pair 0 if it were cut to 32 bits; the slot number is the largest
    // signed 64-bit value, where adding 1 overflows.
    for (const std::string_view command : {"room_board_apply_item_to_slot", "room_board_buy_slot"})
        for (const auto& [pair, slot, refusal] : {
                 // The first entry spells out the tuple type, and the braced entries behind it
                 // take that type over.
                 std::tuple{"3", "0", "pair=3 is not a pair of the board's running order (board_pair)"},
                 {"4294967296", "0", "pair=4294967296 is not a pair of the board's running order (board_pair)"},
                 {"2", "2", "slot=2 is not a slot of the board's pair (board_slot)"},
                 {"2", "9223372036854775807",
                     "slot=9223372036854775807 is not a slot of the board's pair (board_slot)"},
             }) {
            const std::string before = text_of(board().get_data());
            expect_refused(fmt::format("scriptable {} name=dreamy_bali pair={} slot={} item=ny_toy_bear quantity=1",
                               command, pair, slot),
                refusal);
            EXPECT_EQ(text_of(board().get_data()), before);
        }
    // The counterpart to the refusals: the last valid position, pair 2 and slot 1, does take a
    // bear, and the barn goes from 9 to 8.
    play("mark\nschedule scriptable room_board_apply_item_to_slot name=dreamy_bali pair=2 slot=1 item=ny_toy_bear "
         "quantity=1\nexpect barn ny_toy_bear 8");
    EXPECT_EQ(last_refusal(), "");
    // The accessor counts from 1, so pair=2 slot=1 of the command is pair 3, slot 2 here.
    EXPECT_EQ(board().get_active_order_pair_slot(3, 2)->qa, 1);
}

TEST_F(new_year_board_test, an_order_of_many_pairs_opens_in_proportion_to_them)
{
    // Each row of the reward ladder marks as many pairs as its number.
    const double growth = growth_per_item(2'000, [&](int pairs) {
        std::string listed;
        // The quotes carry a backslash because this text ends up inside a JSON string. The comma
        // goes in front of each pair but the first.
        for (int pair = 0; pair < pairs; ++pair)
            listed += pair ? R"(,{\"s\":[]})" : R"({\"s\":[]})";
        play(fmt::format(
            R"(state {{"country": {{"room_board_orders": {{"dreamy_bali": {{"$text": "[{{\"oi\":1,\"ope\":86400,\"t\":86400,\"p\":[{}]}}]"}}}}}}}})",
            listed));
        // Only the opening is timed; loading the state before it and checking the window after it
        // stay out of the figure.
        const double seconds =
            seconds_of([&] { play("open show_new_year_2019_dialogs custom_action_param=orders_desc"); });
        // The reward table has one row for each pair, and rows are addressed from 0, so the last
        // one is pairs - 1. The closing back makes the next measurement open the window anew
        // rather than find it standing.
        play(fmt::format("expect widget board_orders_dlg/slot_reward_table cell_count={}\n"
                         "expect widget board_orders_dlg/slot_reward_table/{}/small_icon_3_right "
                         "image_name=nyOrdersSmallIconActive\nback",
            pairs, pairs - 1));
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

// The whole need of the slot comes out of the barn, 9 - 3 = 6. The 60 coins for three drums are
// paid a single time; a second payment would show as 120.
TEST_F(new_year_board_test, a_slot_filled_from_the_storage_takes_what_it_lacks_and_pays_once)
{
    play(
        "set barn ny_toy_drum 9\nset coins 0\n"
        "schedule scriptable room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=3");
    EXPECT_TRUE(board().is_slot_full(1, 1));
    EXPECT_EQ(board().get_active_order_pair_slot(1, 1)->qa, 3);
    play("expect barn ny_toy_drum 6\nexpect coins 60");
}

// Three stars at 0.7 cost 2.1, which becomes 3 gold and empties the purse.
TEST_F(new_year_board_test, buying_a_slot_rounds_its_price_up)
{
    play(
        "set gold 3\nschedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_star quantity=3");
    play("expect gold 0");
    EXPECT_EQ(board().get_active_order_pair_slot(1, 2)->qa, 3);
    // The slot asks for four stars, so three are stored without completing it.
    EXPECT_FALSE(board().is_slot_full(1, 2));
}

// Three drums at 1.5 cost 5 gold beforehand, so the full price of 37 falls to 32. Coins,
// experience and gold are set after that purchase, which leaves only the completion's own effects
// in the sums.
TEST_F(new_year_board_test, a_bought_completion_pays_the_open_slots_and_the_whole_ladder)
{
    play("set gold 100\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=3\n"
         "set coins 0\nset exp 0\nset gold 33\n"
         // The window offered 34 before the slot was bought; the price is now 32, which the player can pay.
         "schedule scriptable room_board_buy_completion name=dreamy_bali gold=34\n"
         "expect gold 1\nexpect exp 30");
    // Five open slots: 80 + 100 + 40 + 60 + 80, and the ladder's 300.
    play("expect coins 660");
    // The next order is in front as soon as the command has run locally, with a full day of 86,400
    // seconds to go.
    EXPECT_EQ(board().get_active_order()->oi, 2);
    EXPECT_EQ(board().get_active_order()->ope, 86'400);
}

// A refused sale is taken back while the completion behind it still waits for its own answer,
// delayed to 5 seconds. The completion then runs again on the restored game and must come out the
// same as the first time.
TEST_F(new_year_board_test, a_completion_behind_a_refused_command_keeps_the_next_orders_deadline)
{
    play("server refuse sell_barn after 2s\nserver delay room_board_buy_completion 5s\n"
         "schedule sell_barn klass=copper_coil quantity=1\nset gold 100");
    // Read before the completion is scheduled. A deadline worked out from the clock of the second
    // run would lie about two seconds later and miss the sum below.
    const std::int64_t completed_at = game().get_server_time_sec();
    play("schedule scriptable room_board_buy_completion name=dreamy_bali gold=37\nexpect gold 63");
    // At 2.5 seconds the refusal of the sale has arrived and the completion's answer has not. The
    // gold is 63 again, so the price of 37 was neither returned nor taken twice.
    play("wait 2500ms\nexpect trace server refused sell_barn\nexpect gold 63");
    EXPECT_EQ(board().get_active_order()->oi, 2);
    // The deadline counts from the moment the player completed the order, not from the repeated
    // run.
    EXPECT_EQ(board().next_expire_time, completed_at + 86'400);
}

TEST_F(new_year_board_test, a_completion_behind_a_refused_command_completes_the_order_it_first_completed)
{
    // The board's answer to the order asked for before both tells the board as the server held it then, before the
    // completion: run again, the completion takes the same order at the same price.
    play(
        "wait 1s\nserver delay room_board_generate_order 2s\n"
        "schedule scriptable room_board_generate_order name=dreamy_bali room_boards=1\nserver refuse sell_barn after 2s");
    // The sale's yield is measured instead of written down, so the test does not depend on the
    // price of the sold item.
    const amount before_sale = game().coins;
    play("schedule sell_barn klass=copper_coil quantity=1\nset gold 100");
    const amount sold_for = game().coins - before_sale;
    play("schedule scriptable room_board_buy_completion name=dreamy_bali gold=37\nexpect gold 63");
    const amount completed = game().coins;
    play("wait 2500ms\nexpect trace server refused sell_barn\nexpect gold 63");
    // Only the sale's coins go away with its refusal; the rewards of the completion stay as they
    // were first paid.
    EXPECT_EQ(game().coins, completed - sold_for);
    EXPECT_EQ(board().get_active_order()->oi, 2);
}

// Pairs 0 and 2 are full and pair 1 is empty. Two full pairs earn the first two steps, 100 + 200
// coins and 30 experience, wherever those pairs stand in the order. The filled slots pay coins of
// their own, which is why coins and experience are set to 0 after the purchases.
TEST_F(new_year_board_test, an_expired_order_pays_the_steps_of_its_full_pairs)
{
    play("set gold 100\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=3\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_star quantity=4\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=2 slot=0 item=ny_toy_star quantity=3\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=2 slot=1 item=ny_toy_bear quantity=4\n"
         "set coins 0\nset exp 0");
    // One second in the past makes the order expired without a wait for its real time, during
    // which other things could happen in the game.
    board().next_expire_time.set(game().get_server_time_sec() - 1);
    play("schedule scriptable room_board_expire_order name=dreamy_bali room_boards=1\n"
         "expect sent room_board_expire_order\nexpect coins 300\nexpect exp 30");
    EXPECT_EQ(board().get_active_order()->oi, 2);
}

/// The manager sends an expiry once the deadline has passed, in the location; its answer clears the deadline, so that
/// no second expiry follows it.
TEST_F(new_year_board_test, an_expiry_goes_out_only_where_and_when_the_manager_sends_it)
{
    constexpr std::string_view expire = "scriptable room_board_expire_order name=dreamy_bali room_boards=1";
    // With the deadline already past, the room is the one thing left that can refuse the first
    // attempt.
    board().next_expire_time.set(game().get_server_time_sec() - 1);
    play("set room 0");
    expect_refused(expire, "[new_year_2019] [room_board_expire_order_cmd] no expiry is due in room 0");
    play("set room 115");
    // A deadline of 0 means that none is set. The room is right by now, so this refusal comes from
    // the missing deadline alone.
    board().next_expire_time.set(0);
    expect_refused(expire, "[new_year_2019] [room_board_expire_order_cmd] no expiry is due in room 115");
}

TEST_F(new_year_board_test, an_order_whose_time_is_up_takes_nothing_more)
{
    // The board window locks when the order's time is up; until its expiry has gone through, a slot, a pair or
    // the order served then would be paid on top of what the expiry pays.
    play("set gold 100\nset barn ny_toy_drum 3");
    // The deadline equals the current second, which already counts as expired.
    board().next_expire_time.set(game().get_server_time_sec());
    // Puts the board in the span between the sending of an expiry and its answer.
    board().send_room_board_expire_order_in_process = true;
    // The stocks would cover both the purchases and the fill. The hand-in reports the expiry
    // although its pairs are not full either, so the time is checked before the pairs.
    for (const auto& [command, module] : {
             std::pair{"room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=1",
                 "room_board_apply_item_to_slot"},
             {"room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=3", "room_board_buy_slot"},
             {"room_board_buy_completion name=dreamy_bali gold=37", "room_board_buy_completion"},
             {"room_board_complete_order name=dreamy_bali", "room_board_complete_order"},
         })
        expect_refused(
            fmt::format("scriptable {}", command), fmt::format("[new_year_2019] [{}_cmd] order is expired", module));
}

// The purchase first fills the slot locally. After the refusal the full text of the board has to
// be back, not just the one quantity.
TEST_F(new_year_board_test, what_the_server_refuses_leaves_the_board_as_it_was)
{
    play("set gold 100");
    const std::string before = text_of(board().get_data());
    play("server refuse room_board_buy_slot\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=3");
    // Lets the answer come in; a comparison before this could still see the local fill.
    settle();
    EXPECT_EQ(text_of(board().get_data()), before);
}

// Telling a refused drum from drums the server put there is the difficult part: taking one off the
// count blindly would also remove a toy that belongs to another fill or came with an answer.
TEST_F(new_year_board_test, a_refused_fill_takes_out_of_its_slot_only_the_toys_still_its_own)
{
    // The running order with its first slot, of three drums, holding that many.
    const room_board_orders empty = board().get_data();
    // Works on a copy of the empty board at each call, so the quantity of one row does not leak
    // into the next. The orders go in under $text as a plain list, and the doubled braces are
    // format escapes for single ones.
    const auto board_with_drums = [&](amount drums) {
        room_board_orders orders = empty;
        orders.front().slot(1, 1)->qa = drums;
        return fmt::format(
            R"({{"country": {{"room_board_orders": {{"dreamy_bali": {{"$text": {}}}}}}}}})", text_of(orders));
    };
    const std::string fill =
        "schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=1";
    struct row {
        std::string_view name;
        std::optional<amount> refusal_board; ///< The drums of the board that the refusal's answer brings.
        std::optional<amount> between_board; ///< Of an answer to something else before the refusal.
        bool later_fill;                     ///< A second drum in flight behind the refused one.
        amount drums;
    };
    // In the first row the answer sets 2 and the refused drum is not among them, so 2 remain. In
    // the second the answer's 2 replace the local 1, the later fill makes 3, and nothing is left
    // to take back. In the third the answer sets 0 and the later drum goes in again, which makes
    // 1.
    const row rows[] = {
        {"the refusal's answer holds a drum put in elsewhere", 2, {}, false, 2},
        {"an answer before it held them, and a fill followed", {}, 2, true, 3},
        {"a later fill is still in flight", 0, {}, true, 1},
    };
    for (const row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty slot and a full purse, whatever the row before it left.
        play("state " + board_with_drums(0) + "\nset gold 100");
        play(fmt::format(
            "server refuse {} after 1s\n{}", row.refusal_board ? board_with_drums(*row.refusal_board) : "", fill));
        // The position between the two fills matters: the answer must overwrite the first drum,
        // but come before the second one is added.
        if (row.between_board)
            play("response " + board_with_drums(*row.between_board));
        if (row.later_fill)
            play(fill);
        // As long as the delay of the refusal, so its time has come when the game settles.
        wait(millis(1000));
        settle();
        play("expect trace server refused room_board_buy_slot");
        EXPECT_EQ(board().get_active_order_pair_slot(1, 1)->qa, row.drums);
    }
}

// A hand-in moves the next order to the front at once, so a fill scheduled right after it lands in
// that order. When the hand-in is refused, the old order has to return complete and the fill must
// not end up in it.
TEST_F(new_year_board_test, a_refused_hand_in_after_a_later_fill_puts_its_order_back_in_front)
{
    play("set gold 100");
    // The six fills cover all three pairs, 21 toys in all, so that the hand-in is accepted
    // locally. Bought one by one they cost 5 + 3 + 13 + 3 + 3 + 10 = 37 of the 100 gold.
    const std::array<std::string_view, 6> fills = {"pair=0 slot=0 item=ny_toy_drum quantity=3",
        "pair=0 slot=1 item=ny_toy_star quantity=4", "pair=1 slot=0 item=ny_toy_bear quantity=5",
        "pair=1 slot=1 item=ny_toy_drum quantity=2", "pair=2 slot=0 item=ny_toy_star quantity=3",
        "pair=2 slot=1 item=ny_toy_bear quantity=4"};
    for (const std::string_view fill : fills)
        play(fmt::format("schedule scriptable room_board_buy_slot name=dreamy_bali {}", fill));
    const room_board_orders before = board().get_data();
    // An ASSERT, because the second order is read by index further down.
    ASSERT_EQ(before.size(), 2u);
    // Both rounds load this saved board first, so the second starts from the same two orders as
    // the first.
    const std::string board_before = fmt::format(
        R"(state {{"country": {{"room_board_orders": {{"dreamy_bali": {{"$text": {}}}}}}}}})", text_of(before));
    // The next order, running here once the hand-in has gone, takes a star before the refusal comes; the fill no
    // longer fits then and is refused here. The server refuses it too, or confirms it after all with the board as
    // it holds it, which stands.
    room_board_order next = before[1];
    next.slot(1, 1)->qa = 1;
    const std::string with_star = fmt::format(
        R"({{"country": {{"room_board_orders": {{"dreamy_bali": {{"$text": {}}}}}}}}})", text_of({before[0], next}));
    for (const bool fill_refused : {false, true}) {
        SCOPED_TRACE(fill_refused ? "the fill is refused too" : "the fill is confirmed");
        // The refusal is arranged before the command is scheduled and comes a second later. That
        // leaves time for the fill to run against the order that moved up.
        play(board_before + "\nserver refuse room_board_complete_order after 1s\n" +
            "schedule scriptable room_board_complete_order name=dreamy_bali");
        ASSERT_EQ(board().get_active_order()->oi, 2);
        play(fill_refused ? "server refuse room_board_buy_slot after 1s"
                          : "server answer room_board_buy_slot " + with_star + " after 1s");
        // This slot is the star slot of the second order. Once the first order is back in front,
        // the same position is a full drum slot, so the repeated fill cannot go in.
        play("schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_star quantity=1");
        wait(millis(1000));
        settle();
        play("expect trace server refused room_board_complete_order");

        const room_board_orders orders = board().get_data();
        ASSERT_EQ(orders.size(), 2u);
        // The whole order is compared, so its six filled slots have to come back along with its
        // id.
        EXPECT_EQ(text_of({orders[0]}), text_of({before[0]}));
        EXPECT_EQ(board().get_active_order()->oi, 1);
        // The next one waits again, with the star of the fill while the server holds it.
        play("expect trace refused room_board_buy_slot as it ran again");
        room_board_order waiting = before[1];
        // A refused fill leaves no star behind. A confirmed one has the server's board as its
        // answer, which holds the star in the waiting order, and that is kept.
        waiting.slot(1, 1)->qa = fill_refused ? 0 : 1;
        EXPECT_EQ(text_of({orders[1]}), text_of({waiting}));
    }
}

TEST_F(new_year_board_test, a_refused_completion_redraws_the_open_board_once)
{
    // The completion moves the next order up and sets its deadline: its take-back puts back both.
    play("wait 2s\nset gold 100\nopen show_new_year_2019_dialogs custom_action_param=orders_desc\n"
         "server refuse room_board_buy_completion after 1s\n"
         "schedule scriptable room_board_buy_completion name=dreamy_bali gold=37");
    const std::int64_t deadline = board().next_expire_time;
    ASSERT_EQ(board().get_active_order()->oi, 2);
    // Bound to the open window's table, whose counter of made cells tells how often it was filled.
    const list_widget slots(at("board_orders_dlg/slot_table"));
    // Read after the completion has drawn its own change, so only cells made by the take-back are
    // counted.
    const std::int64_t before = slots.cells_made();
    wait(millis(1000));
    settle();
    play("expect trace server refused room_board_buy_completion");
    ASSERT_EQ(board().get_active_order()->oi, 1);
    // Makes sure the deadline really went back. Otherwise a single redraw would prove nothing
    // about two changes sharing it.
    ASSERT_NE(board().next_expire_time, deadline);
    // One full redraw makes as many cells as the table shows. A redraw for the order and another
    // for the deadline would give twice that number.
    EXPECT_EQ(slots.cells_made() - before, slots.cell_count());
}

// Both slots ask for one drum at 1.5, rounded up to 2, so the offer of 4 is the exact price and
// the 50 gold cover it. The command therefore gets past its price checks and stumbles only over
// the reward.
TEST_F(new_year_board_test, a_late_failure_leaves_the_board_as_it_was)
{
    // The second slot's reward is missing: the completion fails after the gold and the first slot were dealt with.
    play(
        R"(state {"country": {"gold": 50, "room_board_orders": {"dreamy_bali": {"$text": "[{\"oi\":7,\"ope\":100,\"t\":100,\"p\":[{\"s\":[{\"it\":\"ny_toy_drum\",\"iq\":1,\"qa\":0,\"r\":{\"coins\":5}},{\"it\":\"ny_toy_drum\",\"iq\":1,\"qa\":0}]}]}]"}}}})");
    // The message of the completion gives the position as pair 1, slot 2, counting from 1, while
    // the slot purchase below names the same place [0,1], counting from 0.
    expect_refused("scriptable room_board_buy_completion name=dreamy_bali gold=4",
        "[new_year_2019] [room_board_buy_completion_cmd]  slot_rewards is nil:[1,2]");
    // The slot reward exists for the first slot alone: filling the second leaves the board as it was.
    expect_refused("scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_drum quantity=1",
        "[new_year_2019] [room_board_buy_slot_cmd]  slot_rewards is nil:[0,1]");
    // The purchase had all it needed but the reward, so an unchanged 0 shows that no drum was left
    // in the slot.
    EXPECT_EQ(board().get_active_order_pair_slot(1, 2)->qa, 0);
}

TEST_F(new_year_board_test, the_deadline_follows_new_data_only)
{
    // Has to be a real deadline, as the check that it stays the same would also pass with 0 on
    // both sides.
    const std::int64_t deadline = board().next_expire_time;
    ASSERT_GT(deadline, 0);
    // Ten seconds pass before the empty answer. If the deadline were worked out again from the
    // remaining time at that point, it would move by those ten seconds.
    play("wait 10s\nresponse {\"country\": {\"room_board_orders\": {\"dreamy_bali\": {\"$text\": \"[]\"}}}}");
    EXPECT_EQ(board().next_expire_time, deadline);

    // An order without a time limit never expires.
    play(R"(state {"country": {"room_board_orders": {"dreamy_bali": {"$text": "[{\"oi\":9,\"p\":[{\"s\":[]}]}]"}}}})");
    // An order without a limit needs a flag beside the deadline, because a deadline of 0 by itself
    // would not tell it from a board that has none yet.
    EXPECT_TRUE(board().endless_expire_time);
    EXPECT_EQ(board().next_expire_time, 0);
    // The number is 1 although the order's id is 9, so the two must not be mixed up.
    EXPECT_EQ(board().get_active_order_num(), 1u);
    // Three days are far longer than the one-day orders used elsewhere, and still no expiry is
    // sent.
    play("wait 3d\nexpect not sent room_board_expire_order");
}

// Clearing the board makes the manager ask for orders while the workroom stands. With the workroom
// gone, neither the cleared board nor the provider's event leads to a request.
TEST_F(new_year_board_test, orders_are_asked_for_only_where_the_first_workroom_stands)
{
    mark();
    play("state {\"country\": {\"room_board_orders\": null}}\nexpect sent room_board_generate_order name=dreamy_bali");
    play("remove bali_workroom_1");
    // Set again after the removal, so that the request from the first half is not counted.
    mark();
    play(
        "state {\"country\": {\"room_board_orders\": null}}\nnotify new_year_2019_provider new_year_first_fabric_event");
    EXPECT_TRUE(sent().empty());
}

TEST_F(new_year_board_test, the_slot_bubble_adds_what_the_warehouse_holds)
{
    struct row {
        amount stored;
        std::string counter;
    };
    // The slot lacks four stars. Ten in the warehouse are cut down to those 4, while two are shown
    // as 2.
    for (const row& each : {row{10, "4"}, row{2, "2"}}) {
        SCOPED_TRACE(each.stored);
        warehouse.stored = {{"ny_toy_star", each.stored}};
        play("open show_new_year_2019_dialogs custom_action_param=orders_desc\n"
             "tap board_orders_dlg/slot_table/0/slot_it_2_bg");
        EXPECT_EQ(at("board_order_bubble/apply_counter_label").caption(), each.counter);
        // The toys at hand are offered first, so buying is hidden in both rows, also where the two
        // stars do not cover the whole need.
        EXPECT_FALSE(at("board_order_bubble/buy_button").visible());
        play("tap board_orders_dlg/dialog.close_button");
    }

    // Warehouse and barn hold ten stars each now. The tap sends the four that are lacking, the
    // barn goes from 10 to 6, and four stars pay 80 coins.
    warehouse.stored = {{"ny_toy_star", 10}};
    play("set barn ny_toy_star 10\nset coins 0\nopen show_new_year_2019_dialogs custom_action_param=orders_desc\n"
         "tap board_orders_dlg/slot_table/0/slot_it_2_bg");
    // Taken while the slot is still open, since the bubble changes its size in place once the slot
    // is full.
    const double height = at("board_order_bubble").rect().height;
    play("tap board_order_bubble/add_button\n"
         "expect sent room_board_apply_item_to_slot name=dreamy_bali pair=0 slot=1 item=ny_toy_star quantity=4\n"
         "expect coins 80\nexpect barn ny_toy_star 6\nexpect visible board_order_bubble/complete_icon\n"
         "expect hidden board_order_bubble/add_button\nexpect text 4/4 board_orders_dlg/slot_table/0/slot_it_2_bg");
    // Without the button to add toys the phone's bubble is 33 lower than before.
    EXPECT_EQ(at("board_order_bubble").rect().height, height - 33);
}

TEST_F(new_year_board_test, the_next_order_shows_placeholders_until_the_server_sends_it)
{
    // The quotes are escaped because this order is put inside a JSON string below.
    constexpr std::string_view running = R"({\"oi\":5,\"ope\":100,\"t\":100,\"p\":[{\"s\":[]}]})";
    struct row {
        std::string_view second;
        bool opens;
    };
    // An empty second order announces one that has yet to come, and its bubble opens with
    // placeholders. A list that ends after the running order announces nothing, and the same tap
    // opens no bubble.
    for (const row& each : {row{",{}", true}, row{"", false}}) {
        SCOPED_TRACE(each.second);
        play(fmt::format(R"(state {{"country": {{"room_board_orders": {{"dreamy_bali": {{"$text": "[{}{}]"}}}}}}}})",
            running, each.second));
        mark();
        play("open show_new_year_2019_dialogs custom_action_param=orders_desc\ntap board_orders_dlg/show_next_order");
        EXPECT_EQ(!traced("opened next_board_order_bubble_dlg").empty(), each.opens);
        if (each.opens) {
            // The placeholder table always has three pairs here, even though the running order has
            // a single one. Each side shows a question mark in place of a toy's picture, of which
            // one cell of either kind is checked.
            play("expect widget board_order_bubble/next_slot_table cell_count=3\n"
                 "expect visible board_order_bubble/next_slot_table/2/slot_it_2_bg/info_quest\n"
                 "expect hidden board_order_bubble/next_slot_table/0/slot_it_1_bg/item_texture");
        }
        play("tap board_orders_dlg/dialog.close_button");
    }
}

// Repeats the fixture with a tablet as the device. The setting goes in as preparation, so it is in
// force before the location is entered and before a window is laid out.
class new_year_board_tablet_test : public new_year_board_test {
protected:
    new_year_board_tablet_test() : new_year_board_test("device tablet") {}
};

TEST_F(new_year_board_tablet_test, a_full_slot_opens_a_shorter_bubble)
{
    play("set gold 100\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=3\n"
         "open show_new_year_2019_dialogs custom_action_param=orders_desc\n"
         "tap board_orders_dlg/slot_table/0/slot_it_1_bg\n"
         "expect text 3/3 board_order_bubble/item_quantity\nexpect visible board_order_bubble/complete_icon\n"
         "expect hidden board_order_bubble/buy_button\nexpect hidden board_order_bubble/add_button");
    // Screen coordinates are needed because bubble and slot have different parents. The y axis
    // points up, so y plus height is the upper edge of the bubble, and it meets the lower edge of
    // the slot.
    const rectangle bubble = at("board_order_bubble").screen_rect();
    EXPECT_EQ(bubble.height, 210 - 43);
    // The first pair's bubble hangs from its slot, its tail on top.
    EXPECT_EQ(bubble.y + bubble.height, at("board_orders_dlg/slot_table/0/slot_it_1_bg").screen_rect().y);
}

// Buying both drum slots removes the drums from the list of missing toys, although stars and bears
// are still needed in two slots each. A toy takes one entry however many slots lack it.
TEST_F(new_year_board_test, the_need_build_window_narrows_its_list_to_the_missing_toys)
{
    play("set gold 100\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=0 slot=0 item=ny_toy_drum quantity=3\n"
         "schedule scriptable room_board_buy_slot name=dreamy_bali pair=1 slot=1 item=ny_toy_drum quantity=2\n"
         "open show_new_year_2019_dialogs custom_action_param=orders_desc\ntap board_orders_dlg/shipping_order\n"
         "expect window board_orders_need_build_dlg");
    // Bear, star: two entries, four cells of 66 narrower than laid out, and two further right.
    const rectangle list = at("board_orders_need_build_dlg/spinboard").rect();
    // 396 - 264 leaves 132. The list moves right by 132 too, half of what it lost, so its centre
    // stays where it was laid out.
    EXPECT_EQ(list.width, 396 - 4 * 66);
    EXPECT_EQ(list.x, 152 + 2 * 66);
    // Stars 4 + 3 at 0.7, bears 5 + 4 at 2.5: 3 + 3 + 13 + 10.
    EXPECT_EQ(at("board_orders_need_build_dlg/shipping_label").caption(), "Shipping for {tb_icon} 29");
}

// The tap in the second window sends the completion, and the refusal comes back before anything is
// celebrated. No new order is requested, no quest event is raised, and the shipping button stays
// usable for another try.
TEST_F(new_year_board_test, a_refused_bought_completion_flies_nothing)
{
    // With the warning about spending gold switched off, the tap on the shipping button is
    // followed by the command itself.
    play("mark\nsetting gold_warning_enabled false\nset gold 100\nset coins 0\n"
         "open show_new_year_2019_dialogs custom_action_param=orders_desc\ntap board_orders_dlg/shipping_order\n"
         "server refuse room_board_buy_completion\ntap board_orders_need_build_dlg/shipping_order\n"
         "expect sent room_board_buy_completion\nexpect closed board_orders_need_build_dlg\n"
         "expect not sent room_board_generate_order\nexpect not quest_event dreamy_bali:complete_order\n"
         "expect widget board_orders_dlg/shipping_order active=true");
}

TEST_F(new_year_board_test, the_board_opens_for_the_santa_residence_and_writes_back_as_it_read)
{
    play("action bali_workroom_1 action_show_board_order_dlg\nexpect window board_orders_dlg");
    // The text is taken before the reload and compared exactly after it, so a field that is read
    // but not written back, or the other way round, shows up.
    const std::string saved = manager().get_new_year_2019_json();
    play("reload");
    EXPECT_EQ(manager().get_new_year_2019_json(), saved);
}

TEST_F(new_year_board_tablet_test, the_need_build_list_narrows_by_the_tablet_cell)
{
    play("open show_new_year_2019_dialogs custom_action_param=orders_desc\ntap board_orders_dlg/shipping_order");
    // Drums, stars and bears: three cells of 88 narrower, one and a half further right.
    const rectangle list = at("board_orders_need_build_dlg/spinboard").rect();
    // Three kinds of toys are missing, as nothing was bought. The tablet's wider cell happens to
    // give the same rectangle as two kinds on the phone: 132 wide, starting at 284.
    EXPECT_EQ(list.width, 396 - 3 * 88);
    EXPECT_EQ(list.x, 152 + 1.5 * 88);
}

// The base for tests of the manager without a board of orders: it stays out of the location, and
// each test enters room 115 itself when it needs to.
class new_year_manager_test : public game_test {
protected:
    // The three tutorial steps are defined before the game starts, since the tests start them and
    // look them up by id. The line break keeps them a separate line behind a preparation given by
    // a derived class.
    explicit new_year_manager_test(std::string_view preparation = "")
        : game_test(std::string(preparation) + "\nquests {\"tutorial\": {\"59000\": {}, \"59100\": {}, \"59102\": {}}}")
    {
    }

    static new_year_2019_manager& manager() { return *new_year_2019_utils::get_new_year_2019_manager(); }
};

TEST_F(new_year_manager_test, shows_the_chest_button_on_the_own_field_of_the_location)
{
    // Three conditions in turn: outside the location, inside it on the own field, and inside it on
    // the field of another owner.
    EXPECT_FALSE(manager().need_show_chest_button());
    play("set room 115");
    EXPECT_TRUE(manager().need_show_chest_button());
    play("set owner 1002");
    EXPECT_FALSE(manager().need_show_chest_button());
}

// The feature is set as preparation, so the game starts with it already in force.
class new_year_without_chests_test : public new_year_manager_test {
protected:
    new_year_without_chests_test() : new_year_manager_test("version feature without_new_year_chests true") {}
};

TEST_F(new_year_without_chests_test, a_build_without_chests_never_shows_their_button)
{
    // The room alone would show the button, as the test above proves, so the feature is what hides
    // it here.
    play("set room 115");
    EXPECT_FALSE(manager().need_show_chest_button());
}

TEST_F(new_year_manager_test, the_arrival_tutorials_run_inside_the_location_only)
{
    // The same notification is sent twice, once outside and once inside the location. Only the
    // second arms the tutorial and puts the storage button in view.
    play("notify quests_provider_id quests_new_quest_complete 20209201");
    EXPECT_FALSE(manager().start_enter_location_tutorial);

    // The completion is heard with the quest's record completed, as a command's local run leaves it.
    play("set room 115\nstate {\"country\": {\"quests\": {\"20209201\": {\"completed\": true}}}}\n"
         "notify quests_provider_id quests_new_quest_complete 20209201");
    EXPECT_TRUE(manager().start_enter_location_tutorial);
    EXPECT_TRUE(tutorial().is_show_barn());
    // Marked after the arming, so the steps compared below are those that the arrival itself
    // started.
    mark();
    play("notify vorn::framework::city_map_jump_dlg end_dialog");
    // The arrival uses the armed start up, so a later arrival does not begin it again. Both steps
    // appear in the trace, the enter-location step first.
    EXPECT_FALSE(manager().start_enter_location_tutorial);
    EXPECT_EQ(traced("tutorial_step"), (std::vector<std::string>{"tutorial_step 59000", "tutorial_step 59100"}));
}

TEST_F(new_year_manager_test, a_refused_first_entry_leaves_the_storage_button_to_the_tutorial)
{
    // The quest is started first and made ready only after the refusal has been arranged, because
    // becoming ready is what sends the completion.
    play("set room 115\nstate {\"country\": {\"quests\": {\"20209201\": {\"started\": true}}}}\n"
         "server refuse quest_complete after 2s\n"
         "state {\"country\": {\"quests\": {\"20209201\": {\"quest_ready\": true}}}}\n"
         "expect sent quest_complete quest_id=20209201");
    EXPECT_TRUE(tutorial().is_show_barn()) << "the completion is heard as the command runs";
    play("wait 2s\nexpect trace server refused quest_complete");
    settle();
    // The arming came from a completion that the server rejected, so both the armed start and the
    // view of the storage button have to be taken back.
    EXPECT_FALSE(manager().start_enter_location_tutorial);
    EXPECT_FALSE(tutorial().is_show_barn());
}

TEST_F(new_year_manager_test, a_clicker_tutorial_begun_behind_a_refused_first_entry_keeps_the_storage_button)
{
    // The touch arrives within the two seconds before the refusal and starts step 59100, which
    // from then on has its own claim to the storage button.
    play("set room 115\nstate {\"country\": {\"quests\": {\"20209201\": {\"started\": true}}}}\n"
         "server refuse quest_complete after 2s\n"
         "state {\"country\": {\"quests\": {\"20209201\": {\"quest_ready\": true}}}}\n"
         "expect sent quest_complete quest_id=20209201\n"
         "notify vorn_quests_processor_event quest_complete_20209204:touch");
    // Without a running clicker tutorial the last check would test nothing, so the test stops here
    // if it did not start.
    ASSERT_TRUE(tutorial().is_active_quest(59100));
    play("wait 2s\nexpect trace server refused quest_complete");
    settle();
    EXPECT_TRUE(tutorial().is_active_quest(59100));
    // Taking back the first entry must not simply hide the button; it has to leave the button
    // alone while another tutorial needs it.
    EXPECT_TRUE(tutorial().is_show_barn()) << "the clicker tutorial keeps it in view while it runs";
}

/// Step 59102 ends on a pick that a command counted; the arrival, while the command is unanswered, starts the
/// enter-location tutorial. Refused, the command never counted: 59102 runs still, the start cannot begin behind it, and
/// the arrival's tutorial stays armed for the next arrival.
TEST_F(new_year_manager_test, an_arrival_behind_a_refused_command_disarms_the_tutorial_only_with_its_start)
{
    // The command raises the tutorial event inside its local run. That makes the end of step 59102
    // part of what a refusal of the command takes back.
    framework().cmd_processor().add_native_command("pick", "", [](auto&, auto&, auto&) {
        tutorial().fire_event("stall:pick");
        return cmd_local_processed;
    });
    play("quests {\"tutorial\": {\"59102\": {\"event\": \"stall:pick\"}}}\n"
         "set room 115\nstate {\"country\": {\"quests\": {\"20209201\": {\"completed\": true}}}}\n"
         "notify quests_provider_id quests_new_quest_complete 20209201\n"
         "start-tutorial 59102\n"
         "server refuse pick after 1s\n"
         "schedule pick\n"
         "expect sent pick\n"
         "expect trace tutorial_end\n"
         "notify vorn::framework::city_map_jump_dlg end_dialog\n"
         "expect trace tutorial_step 59000");
    // Locally the arrival has used the armed start up. This is the state that the refusal has to
    // undo.
    ASSERT_FALSE(manager().start_enter_location_tutorial);
    play("wait 1s\nexpect trace server refused pick");
    settle();
    // Step 59102 is running again and occupies the tutorial, so the repeated start finds no room.
    // A start that does not happen must not use up the arming, which the next line checks.
    EXPECT_FALSE(tutorial().get_quest_by(59000)->started);
    EXPECT_TRUE(manager().is_enter_location_tutorial_armed());
}

/// Step 59102 ends on a pick that a command counted, and while the command is unanswered a clicker tutorial starts: on
/// a touch of the tutorial's clicker, or on an arrival, with the enter-location tutorial armed or not. Refused, the
/// command never counted: 59102 runs still, and the game that never sent it has begun no clicker tutorial.
TEST_F(new_year_manager_test, a_clicker_tutorial_started_behind_a_refused_command_is_not_begun_where_it_could_not_be)
{
    framework().cmd_processor().add_native_command("pick", "", [](auto&, auto&, auto&) {
        tutorial().fire_event("stall:pick");
        return cmd_local_processed;
    });
    play("quests {\"tutorial\": {\"59102\": {\"event\": \"stall:pick\"}}}\n"
         "set room 115\nstate {\"country\": {\"quests\": {\"20209201\": {\"completed\": true}}}}");
    // The start that arms the enter-location tutorial comes last. As the test above shows, it
    // stays armed after the refusal and would change a round that followed.
    for (const std::string_view start : {"notify vorn_quests_processor_event quest_complete_20209204:touch",
             "notify vorn::framework::city_map_jump_dlg end_dialog",
             "notify quests_provider_id quests_new_quest_complete 20209201\n"
             "notify vorn::framework::city_map_jump_dlg end_dialog"}) {
        // Marked in each round, otherwise the trace of an earlier round would already satisfy the
        // expectations of this one.
        mark();
        play(fmt::format("start-tutorial 59102\nserver refuse pick after 1s\nschedule pick\nexpect sent pick\n"
                         "expect trace tutorial_end\n{}\nexpect trace tutorial_step 59100",
            start));
        ASSERT_TRUE(tutorial().is_active_quest(59100)) << start;
        play("wait 1s\nexpect trace server refused pick");
        settle();
        // The refusal brings 59102 back for the next round as well, which begins by starting that
        // step again.
        EXPECT_TRUE(tutorial().is_active_quest(59102)) << start;
        EXPECT_FALSE(tutorial().get_quest_by(59100)->started) << start;
    }
}

/// Behind a refusal that changes no tutorial, the arrival's starts play again as they came: the clicker tutorial takes
/// the place of the enter-location step that the arrival began.
TEST_F(new_year_manager_test, an_arrival_behind_a_refusal_of_another_kind_keeps_its_clicker_tutorial)
{
    // This command only reports that it was processed and raises no event, so its refusal leaves
    // the tutorials free and the starts behind it can repeat.
    framework().cmd_processor().add_native_command("pick", "", [](auto&, auto&, auto&) { return cmd_local_processed; });
    play("set room 115\nstate {\"country\": {\"quests\": {\"20209201\": {\"completed\": true}}}}\n"
         "notify quests_provider_id quests_new_quest_complete 20209201\n"
         "server refuse pick after 1s\nschedule pick\nexpect sent pick\n"
         "notify vorn::framework::city_map_jump_dlg end_dialog\n"
         "expect trace tutorial_step 59000\nexpect trace tutorial_step 59100\n"
         "wait 1s\nexpect trace server refused pick");
    settle();
    EXPECT_TRUE(tutorial().is_active_quest(59100));
    // The start went through when it was played again, so unlike in the case of a blocked start
    // the arming is used up.
    EXPECT_FALSE(manager().is_enter_location_tutorial_armed());
}

// The clicker step is recorded as completed while the quest for picking a clicker is still open,
// as after an interruption. Arriving then raises the two missing events instead of playing the
// tutorial a second time.
TEST_F(new_year_manager_test, an_interrupted_clicker_tutorial_is_completed_on_arrival)
{
    play("quests {\"quests\": {\"20209205\": {\"name\": \"Clickers\", \"goals\": [{\"object_klass\": "
         "\"dr_bali_clicker\", \"object_action\": \"collect_clicker\", \"count\": 1}]}, \"20209226\": {\"name\": "
         "\"Clicker tutorial\", \"goals\": [{\"object_klass\": \"room_clickers115_tutorial\", \"object_action\": "
         "\"collect_clicker\", \"count\": 1}]}}}\n"
         "state {\"country\": {\"tutorial\": {\"59100\": {\"completed\": true}}}}\n"
         "start-quest 20209205\nset room 115");
    // The round with the feature on runs first and expects no event. The other round may complete
    // the goals, each of which counts to 1, and would leave an altered state behind.
    for (const bool progress_disabled : {true, false}) {
        SCOPED_TRACE(progress_disabled);
        play(fmt::format("version feature without_clickers_progress {}", progress_disabled));
        mark();
        play("notify vorn::framework::city_map_jump_dlg end_dialog");
        const std::vector<std::string> expected = progress_disabled
            ? std::vector<std::string>()
            : std::vector<std::string>{"quest_event room_clickers115_tutorial:collect_clicker 1",
                  "quest_event dr_bali_clicker:collect_clicker 1"};
        // The order is part of the check: the tutorial's own clicker is reported before the
        // ordinary one.
        EXPECT_EQ(traced("quest_event"), expected);
        EXPECT_TRUE(traced("tutorial_step").empty());
    }
}

TEST_F(new_year_manager_test, a_pick_must_fit_into_the_warehouse)
{
    // A warehouse whose free space is all that matters. It starts at 5, exactly the number of toys
    // the contract yields.
    struct capacity_only final : christmas_warehouse_capacity {
        amount get_shed_capacity(std::string_view) const override { return capacity; }
        void show_full_christmas_warehouse_capacity(callback) override {}
        void show_full_christmas_warehouse_tooltip(const game_object*) override {}
        std::vector<store_item> get_store_items() const override { return {}; }
        amount capacity = 5;
    } warehouse;
    stand_in_plug<christmas_warehouse_capacity>(&warehouse);
    // The contract drops 5 bears and 9 coins. A capacity of 5 is enough and 4 is not, so coins
    // take no space and an exact fit is accepted.
    play("type ny_toy_contract {\"type_id\": 41590, \"produce_model\": \"ny_toy_bear\", \"drops\": {\"pick\": "
         "{\"ny_toy_bear\": 5, \"coins\": 9}}}\n"
         "type ny_test_workroom {\"type_id\": 41591, \"kind\": \"vorn_factory_with_queue_base\"}\n"
         "place ny_test_workroom id=41700 {\"contract_queue\": {\"contract\": [{\"id\": 41590, \"state\": 1}]}}");
    const game_object* workroom = field().get_object_by_id(41700);
    EXPECT_TRUE(manager().check_enough_warehouse_capacity(workroom));
    // The check also remembers which workroom it was asked about, and the call without a workroom
    // further down clears that again.
    EXPECT_EQ(manager().last_pick_factory, 41700);
    warehouse.capacity = 4;
    EXPECT_FALSE(manager().check_enough_warehouse_capacity(workroom));
    EXPECT_TRUE(manager().check_enough_warehouse_capacity(workroom, 2));
    // No workroom means nothing to store, so the answer is yes.
    EXPECT_TRUE(manager().check_enough_warehouse_capacity(nullptr));
    EXPECT_EQ(manager().last_pick_factory, std::nullopt);
    // The warehouse is a local variable, so it has to be unplugged before the function ends. The
    // checks above are EXPECTs, which do not leave the test early when they fail.
    m_engine.plug_in<christmas_warehouse_capacity>(nullptr);
}

TEST_F(new_year_manager_test, a_sample_is_downloaded_before_it_plays)
{
    constexpr std::string_view waiting = "music/ny2019/toy_attachment_v3";
    // Marks a single sample as missing before the reload. The exact list below then shows that
    // samples already present are not requested again.
    m_engine.resources_mgr().set_status(waiting, resource_status::not_downloaded);
    mark();
    play("reload");
    EXPECT_EQ(traced("download"), std::vector<std::string>{fmt::format("download {}", waiting)});

    // Asking for a missing sample returns false and has it fetched, so the same call succeeds a
    // moment later. Callers use the short name, without the folder and the version ending of the
    // resource.
    m_engine.resources_mgr().set_status("music/ny2019/sending_order_v3", resource_status::not_downloaded);
    EXPECT_FALSE(new_year_2019_sounds::play_sample("sending_order"));
    play("wait 100ms");
    EXPECT_TRUE(new_year_2019_sounds::play_sample("sending_order"));
    // An unknown name returns false like a missing sample does, so the result does not tell the
    // two apart.
    EXPECT_FALSE(new_year_2019_sounds::play_sample("unknown"));
}

// The explanation is built from the pictures belonging to a room. Room 115 has enough for four
// cells; for room 0 no window opens and the shortage is logged instead.
TEST_F(new_year_manager_test, the_residence_explains_the_board_in_four_steps)
{
    const auto script = m_engine.modules().create<info_script>("board_orders_info_dlg");
    // An ASSERT, since the script is used through its pointer right after.
    ASSERT_TRUE(script);
    script->info_button_action_callback(115);
    play("expect window info_dlg_4_cells\nexpect text \"Find treasures and tools\" info_dlg_4_cells/cell_caption_2\n"
         "expect widget info_dlg_4_cells/cell_image_4 texture_name=residence_info_4");
    // Closes the first window, as the check that none is open would otherwise find it.
    play("back");
    // A room without its own pictures has too few of them.
    script->info_button_action_callback(0);
    play("expect not window");
    EXPECT_TRUE(logged("fewer than nine"));
}

} // namespace
} // namespace city::new_year
