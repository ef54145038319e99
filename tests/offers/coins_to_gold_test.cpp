/*
 * Checks the exchange of coins for gold, whose blocks pass between locked, unlocked, cooling down
 * and closed. Each test loads a server state for two blocks, opens a window or schedules commands,
 * lets time run, and reads the result from widgets, from the trace or from the exchange's own
 * list. Buying a block's items ends an expedition, and the lighthouse block is opened by a
 * real-money purchase. Several tests let the server refuse a command late, to see that what
 * happened meanwhile survives.
 */
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/offers/coins_to_gold.h"
#include "harness/game_test.h"
#include "offers/coins_to_gold/coins_to_gold_dlg.h"

namespace city::offers {
namespace {

/// The exchange with one block of each given state, and what the player holds.
std::string action_state(std::string_view harbour, std::string_view lighthouse, std::int64_t time_left = 86400)
{
    // Doubled braces stand for single ones in the JSON. The three holes are filled as time left,
    // harbour, lighthouse, which is not the order of the parameters. The harbour fragment has to
    // bring its own items, while those of the lighthouse are fixed here.
    return fmt::format(R"(state {{"country": {{"coins": 5000, "coins_to_gold": {{"$text": {{"time_left": {},
  "start_set": "bay_spring", "total_gold": 140, "translation_key_prefix": "c2c_bay_", "blocks": [
    {{"block": "harbour", "quantity_set": 2, "translate": ["c2c_harbour"], "cooldown_length": 600, {}}},
    {{"block": "lighthouse", "quantity_set": 1, "translate": ["c2c_lighthouse"], "product_id": "city.c2c.lighthouse",
      "price": 2.99, {}, "items": [{{"name": "lamp", "coins": 900, "gold": 40}}]}}]}}}}}}}})",
        time_left, harbour, lighthouse);
}

constexpr std::string_view harbour_items =
    R"("items": [{"name": "reef", "coins": 800, "gold": 15}, {"name": "pilot", "coins": 1200, "gold": 25}])";

std::string harbour(std::string_view state)
{
    return fmt::format("{}, {}", state, harbour_items);
}

// One set left of two makes this the second and last expedition.
const std::string unlocked = harbour(R"("state": "unlock", "sets_left": 1)");
constexpr std::string_view locked = R"("state": "lock", "sets_left": 1)";

// With two sets left, buying both items ends the first expedition and starts a cooldown, as there
// is one still to go.
std::string harbour_with_two_sets()
{
    return action_state(harbour(R"("state": "unlock", "sets_left": 2)"), locked);
}

class coins_to_gold : public game_test {
protected:
    // Moves the engine's clock directly, for a test that needs an exact time at its next step.
    void advance(millis time) { m_engine.clock().advance(time); }
};

TEST_F(coins_to_gold, the_expedition_counter_follows_the_last_two_placeholders_of_its_template)
{
    struct counter_case {
        std::string_view format;
        std::string_view shown;
    };
    // The numbers inside the braces do not matter, only that they are numbers: the last two such
    // placeholders take the current and the total count. Text after the last one is dropped, an
    // earlier one stays as written, and with fewer than two the built-in wording is used.
    const counter_case cases[] = {
        {"", "2/2 expeditions"},
        {"Trip {1} of {2}", "Trip 2 of 2"},
        {"Trip {7} of {9} so far", "Trip 2 of 2"},
        {"Only {1}", "2/2 expeditions"},
        {"Trip {a} of {2}", "2/2 expeditions"},
        {"x {1} y {2} z {3}", "x {1} y 2 z 2"},
    };
    play(action_state(unlocked, locked));
    for (const counter_case& each : cases) {
        play(fmt::format("string c2c_bay_x_from_y \"{}\"\nopen coins_to_gold", each.format));
        EXPECT_EQ(at("selected_active_block_open_count_label").caption(), each.shown) << each.format;
        play("back");
    }
}

TEST_F(coins_to_gold, when_the_action_ends_only_an_unlocked_block_stays_and_without_one_the_window_goes)
{
    // The action has five seconds left, so the waits of 5,400 ms below end just after it.
    play(action_state(unlocked, locked, 5));
    play("open coins_to_gold");
    play("expect visible buttons_container/1/usual_active_block_not_open");
    wait(5400);
    play("expect text \" --:--:-- \" dialog_timer_label");
    play("expect visible buttons_container/1/expired_block");
    play("expect widget buttons_container/1/block_button image_name=c2c_btn_expedition_2");
    play("expect visible buttons_container/0/selected_active_block_open");
    play("expect visible expedition_items_container");

    // Now the harbour is closed and the lighthouse locked, so nothing is left to use when the time
    // is up.
    play(action_state(harbour(R"("state": "close", "sets_left": 0)"), locked, 5));
    play("open coins_to_gold");
    play("expect visible buttons_container/0/closed_block");
    wait(5400);
    play("expect closed coins_to_gold");
}

TEST_F(coins_to_gold, a_block_whose_cooldown_runs_out_opens_its_next_expedition)
{
    play(action_state(harbour(R"("state": "cooldown", "sets_left": 1, "cooldown": 10)"), locked));
    play("open coins_to_gold");
    play("expect visible buttons_container/0/cooldown_block");
    play("expect widget buttons_container/1/block_button image_name=c2c_btn_expedition_1");
    wait(10400);
    play("expect visible buttons_container/0/usual_active_block_open");
    // The cooldown's end opens the block without selecting it, so its items appear only after this
    // tap.
    play("tap buttons_container/0/block_button");
    play("expect visible expedition_items_container/0/cell_active_block");
}

TEST_F(coins_to_gold, an_expedition_ended_behind_a_refused_command_keeps_its_cooldown)
{
    play(harbour_with_two_sets());
    // The refused sale lies beneath the two purchases, so its refusal after two seconds undoes
    // them and runs them again.
    play("server refuse sell_barn after 2s\nschedule sell_barn klass=copper_coil quantity=1");
    // Read before the purchases, in seconds as cooldown_end is. The cooldown must end 600 seconds
    // after this moment; counted from the rerun it would end about two seconds later.
    const std::int64_t ended_at = m_engine.clock().server_time() / ms_per_second;
    play("schedule coins_to_gold_buy block=harbour name=reef\nschedule coins_to_gold_buy block=harbour name=pilot");
    play("wait 2500ms");
    ASSERT_EQ(traced("server refused sell_barn").size(), 1U);
    const coins_to_gold_block block = get_coins_to_gold().get_manager_block_item_vector().front();
    EXPECT_EQ(block.state, coins_to_gold_block_state::coins_to_gold_block_cooldown);
    EXPECT_EQ(block.cooldown_end, ended_at + 600);
}

TEST_F(coins_to_gold, a_refused_buy_takes_back_its_own_item_and_leaves_a_block_bought_meanwhile_unlocked)
{
    play(action_state(unlocked, locked));
    // The purchase of the reef stays unanswered for two seconds, and the lighthouse is unlocked
    // within that time.
    play("server refuse coins_to_gold_buy after 2s\nschedule coins_to_gold_buy block=harbour name=reef");
    play("open purchase_outcome result=success\nopen coins_to_gold");
    play("tap buttons_container/1/block_button");
    auto* window = at("coins_to_gold").scripting_object<coins_to_gold_dlg>();
    ASSERT_TRUE(window);
    // The window counts blocks from one, while the button containers count from zero: 2 here is
    // the block of buttons_container/1.
    window->open_block(2);
    settle();
    // Asserted before the refusal arrives, so that the last check proves the unlock outlived it.
    ASSERT_EQ(get_coins_to_gold().get_manager_block_item_vector().back().state,
        coins_to_gold_block_state::coins_to_gold_block_unlock);
    play("wait 2500ms");
    ASSERT_EQ(traced("server refused coins_to_gold_buy").size(), 1U);
    const auto blocks = get_coins_to_gold().get_manager_block_item_vector();
    EXPECT_TRUE(blocks.front().items.front().available);
    EXPECT_EQ(blocks.back().state, coins_to_gold_block_state::coins_to_gold_block_unlock);
}

TEST_F(coins_to_gold, too_few_coins_open_the_coins_window_and_lock_nothing)
{
    play(action_state(unlocked, locked));
    // The loaded state brings 5,000 coins, so the amount has to be lowered after it. The reef
    // costs 800.
    play("set coins 100\nopen coins_to_gold");
    play("tap expedition_items_container/0/active_block_button");
    play("expect window not_enough_bucks_dlg");
    play("back");
    play("expect visible expedition_items_container/0/active_block_button");
    play("expect widget expedition_items_container/1/active_block_button active=true");
    play("expect not sent coins_to_gold_buy");
}

TEST_F(coins_to_gold, an_unlock_runs_one_purchase_at_a_time_and_a_failed_one_closes_the_window)
{
    play(action_state(unlocked, locked));
    play("open purchase_outcome result=failure\nopen coins_to_gold");
    play("tap buttons_container/1/block_button");
    auto* window = at("coins_to_gold").scripting_object<coins_to_gold_dlg>();
    ASSERT_TRUE(window);
    // Both calls come before settle(), while the first purchase is still open, and the trace must
    // hold a single purchase.
    window->open_block(2);
    window->open_block(2);
    EXPECT_EQ(traced("real_money_purchase"), std::vector<std::string>{"real_money_purchase city.c2c.lighthouse"});
    settle();
    play("expect closed coins_to_gold");
}

TEST_F(coins_to_gold, the_announcement_starts_the_action_from_either_button_but_opens_the_window_from_go_alone)
{
    play(action_state(unlocked, locked));
    // Leaving by back starts the action just as the go button does, but opens no exchange.
    play("open coins_to_gold_anons\nback");
    play("expect sent coins_to_gold_start start_set=bay_spring\nexpect not window");

    // When the server refuses the start, even the go button leads to no window.
    play("server refuse coins_to_gold_start\nopen coins_to_gold_anons\ntap anons_go_button");
    play("expect sent coins_to_gold_start\nexpect not window");
    EXPECT_TRUE(logged("vorn_coins_to_gold_start_command complete with error"));

    // An action that runs out under the open announcement closes it, and no start is sent for it.
    play(action_state(unlocked, locked, 2));
    play("open coins_to_gold_anons");
    wait(3000);
    play("expect closed coins_to_gold_anons\nexpect not sent coins_to_gold_start");
}

TEST_F(coins_to_gold, with_items_but_no_expeditions_left_the_final_window_waits_for_the_action_to_be_over)
{
    struct final_case {
        millis after_opening;
        bool shows_final;
    };
    // The action has ten seconds left. Exactly 10,000 ms after opening it does not yet count as
    // over, at 11,000 ms it does.
    const final_case cases[] = {{10'000, false}, {11'000, true}};
    for (const final_case& each : cases) {
        // The harbour's last item of its first trip: a cooldown follows, with one trip still to go.
        play(action_state(R"("state": "unlock", "sets_left": 2, "items": [{"name": "reef", "coins": 800}])",
            R"("state": "close", "sets_left": 0)", 10));
        play("open coins_to_gold\ntap expedition_items_container/0/active_block_button");
        wait(1600);
        // The 1,600 ms already waited are taken off, so that going back falls exactly on the
        // case's time.
        advance(each.after_opening - 1600);
        play("back\nexpect sent coins_to_gold_buy name=reef");
        play(each.shows_final ? "expect window coins_to_gold_final\nback" : "expect not window");
    }
}

} // namespace
} // namespace city::offers

namespace city::offers {
namespace {

struct title_case {
    std::string_view window;
    double caption_width;
    double bevel_width;
};

/// The exchange's titles, by device: a limit narrows a wider title, a width sets it.
class coins_to_gold_titles : public game_test {
protected:
    // The device is fixed when the game is set up, which is why each device needs a fixture class
    // of its own.
    explicit coins_to_gold_titles(std::string_view device) : game_test(device) {}

    void expect_widths(std::initializer_list<title_case> cases)
    {
        // Loaded once for all the windows, which are opened and left one after another.
        play(action_state(unlocked, locked));
        for (const title_case& each : cases) {
            play(fmt::format("open {}", each.window));
            EXPECT_EQ(at("dialog_title_caption").rect().width, each.caption_width) << each.window;
            EXPECT_EQ(at("dialog_title_bevel").rect().width, each.bevel_width) << each.window;
            play("try back");
            mark();
        }
    }
};

class coins_to_gold_titles_on_tablets : public coins_to_gold_titles {
protected:
    coins_to_gold_titles_on_tablets() : coins_to_gold_titles("device tablet") {}
};

class coins_to_gold_titles_on_phones : public coins_to_gold_titles {
protected:
    coins_to_gold_titles_on_phones() : coins_to_gold_titles("device phone") {}
};

TEST_F(coins_to_gold_titles_on_tablets, fit_their_limits_and_widths)
{
    expect_widths({{"coins_to_gold", 415, 430}, {"coins_to_gold_anons", 415, 430}, {"coins_to_gold_final", 595, 600}});
}

TEST_F(coins_to_gold_titles_on_phones, fit_their_limits_and_widths)
{
    // On phones the announcement's title is wider than the exchange's, while on tablets the two
    // are the same.
    expect_widths({{"coins_to_gold", 245, 260}, {"coins_to_gold_anons", 259, 267}, {"coins_to_gold_final", 385, 385}});
}

} // namespace
} // namespace city::offers
