/*
 * Tests the chests and keys of the New Year location, from the manager's lists and prices to the
 * windows that open a chest. Barn counts, gold and the tutorial quest are set by script; the
 * manager derives lists, prices and rewards from them, and the commands and windows act on the
 * result. The later tests follow an opening through its animation until the reward flies to a
 * button on the desktop. Many checks rest on exact waits, so a change to an animation's length or
 * to the sample prices shows up here.
 */
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/scene/field_tools.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/chests/chests_and_keys_manager.h"
#include "events/new_year_2019/chests/new_year_2019_chest_animated_open_dlg.h"
#include "events/new_year_2019/chests/ui_chests_and_keys_dlg.h"
#include "harness/game_test.h"

namespace city::new_year {
namespace {

/// The location, with its chest tutorial quest.
class new_year_chests_test : public game_test {
protected:
    new_year_chests_test()
    {
        play("set room 115");
        // This defines the tutorial quest without starting it. Tests that need the tutorial run
        // start-quest 20209206 themselves.
        play(R"(quests {"quests": {"20209206": {"internal_name": "ny2019_chest_tutorial", "name": "First chest"}}})");
    }

    static chests_and_keys_manager& manager() { return *get_chests_and_keys_manager(); }

    // Builds the expected list in the order written, so comparing against it checks the order of
    // the grades as well as their counts.
    static count_list counts(std::initializer_list<std::pair<const char*, amount>> entries)
    {
        count_list list;
        for (const auto& [name, count] : entries)
            list.emplace_back(name, count);
        return list;
    }

    /// A widget on the desktop that rewards can fly to.
    static widget target(std::string_view tag, vector2 at)
    {
        // The 40 by 40 size matters to the flight test, which expects a reward to end half a
        // width, 20, from the target's left edge.
        return framework().windows().desktop().create_child({at.x, at.y, 40, 40}).set_tag(tag);
    }
};

TEST_F(new_year_chests_test, chest_and_key_lists_follow_the_chest_tutorial)
{
    play(
        "set barn chest_dreamy_bali_bronze_tutorial 1\nset barn chest_dreamy_bali_bronze 2\nset barn key_ny2019_bronze 4");
    // Highest type id first: the bronze key of the sample data stands above the others.
    EXPECT_EQ(manager().get_chests_in_barn_with_count(),
        counts({{"chest_dreamy_bali_bronze", 2}, {"chest_dreamy_bali_silver", 0}, {"chest_dreamy_bali_gold", 0}}));
    // While the quest runs, the tutorial chest takes the bronze place and its count covers both
    // kinds: 1 tutorial and 2 bronze give 3. Before the start the same barn listed just the 2
    // bronze ones.
    play("start-quest 20209206");
    EXPECT_EQ(manager().get_chests_in_barn_with_count(),
        counts({{"chest_dreamy_bali_bronze_tutorial", 3}, {"chest_dreamy_bali_silver", 0},
            {"chest_dreamy_bali_gold", 0}}));
    // Without a tutorial chest in the barn the list returns to the plain bronze chest and its 2,
    // even though the quest is still running.
    play("set barn chest_dreamy_bali_bronze_tutorial 0");
    EXPECT_EQ(manager().get_chests_in_barn_with_count().front().first, "chest_dreamy_bali_bronze");
    EXPECT_EQ(manager().get_chests_in_barn_with_count().front().second, 2);
    // The key list takes the tutorial list while the quest runs, with or without a tutorial chest.
    EXPECT_EQ(manager().get_keys_in_barn_with_count(),
        counts({{"key_ny2019_bronze", 4}, {"key_dreamy_bali_silver", 0}, {"key_dreamy_bali_gold", 0}}));
    EXPECT_EQ(manager().key_counts().at("key_ny2019_bronze"), 4);
    // Types without an object info go by name.
    play(R"(config chests_and_keys {"types": {"gold": {"chest": "zz_chest"}, "silver": {"chest": "aa_chest"}},
        "types_order": ["gold", "silver"]})");
    play("set barn chest_dreamy_bali_bronze_tutorial 1");
    // The name order wins over types_order, which puts gold and so zz_chest first.
    EXPECT_EQ(manager().get_chests_in_barn_with_count(), counts({{"aa_chest", 0}, {"zz_chest", 0}}));
}

TEST_F(new_year_chests_test, prices_affordability_and_icons)
{
    play(R"(type chest_test_free {"type_id": 54150, "chests_keys_type": "silver",
        "drops": {"open_chest_by_real": {"chest_test_free": -1, "coins": 10}}})");
    EXPECT_EQ(manager().get_gold_price_for_chest("bronze"), 50);
    // The optional second argument prices one particular chest. This one's drop takes the chest
    // itself and no gold, so its price is 0.
    EXPECT_EQ(manager().get_gold_price_for_chest("silver", "chest_test_free"), 0);
    EXPECT_EQ(chests_and_keys_manager::get_icon_for_key("bronze"), "ny_2019_button_key_copper");
    // Passing true selects the plain key picture instead of the button one.
    EXPECT_EQ(chests_and_keys_manager::get_icon_for_key("silver", true), "ny_2019_key_silver");
    EXPECT_EQ(chests_and_keys_manager::get_icon_for_key("bronze_tutorial"), "");
    // One gold below the price of 50 and no key, so both ways of opening fail. The next step adds
    // exactly the missing gold and one key.
    play("set barn chest_dreamy_bali_bronze 1\nset gold 49");
    EXPECT_FALSE(manager().can_open_chest_for_real("chest_dreamy_bali_bronze"));
    EXPECT_FALSE(manager().can_open_chest_by_key("chest_dreamy_bali_bronze"));
    play("set gold 50\nset barn key_ny2019_bronze 1");
    EXPECT_TRUE(manager().can_open_chest_for_real("chest_dreamy_bali_bronze"));
    EXPECT_TRUE(manager().can_open_chest_by_key("chest_dreamy_bali_bronze"));
}

TEST_F(new_year_chests_test, open_commands_refuse_in_their_order_and_change_nothing)
{
    struct refusal {
        const char* setup;
        const char* command;
        const char* message;
    };
    // The first row lacks both chest and key and reports the chest, which fixes the order of those
    // two checks. State carries over from row to row, so each setup sets again the counts its own
    // message depends on.
    const refusal cases[] = {
        {"set barn chest_dreamy_bali_bronze 0\nset barn key_ny2019_bronze 0", "chests_and_keys_open",
            "[new_year_2019] [ny_2019_chests_open_cmd] not enough chest_dreamy_bali_bronze in barn:0 needed:1"},
        {"set barn chest_dreamy_bali_bronze 1\nset barn key_ny2019_bronze 0", "chests_and_keys_open",
            "[new_year_2019] [ny_2019_chests_open_cmd] not enough key_ny2019_bronze in barn:0 needed:1"},
        {"set barn chest_dreamy_bali_bronze 1\nset gold 49", "chests_and_keys_open_real",
            "[new_year_2019] [ny_2019_chests_open_real] not enough gold - gold:49 needed:50"},
        {"set barn chest_dreamy_bali_bronze 0\nset gold 50", "chests_and_keys_open_real",
            "[new_year_2019] [ny_2019_chests_open_real] not enough chest_dreamy_bali_bronze in barn:0 needed:1"},
    };
    for (const refusal& each : cases) {
        SCOPED_TRACE(each.message);
        play(each.setup);
        expect_refused(fmt::format("scriptable {} chest_klass=chest_dreamy_bali_bronze", each.command), each.message);
    }
    expect_refused("scriptable chests_and_keys_open", "[new_year_2019] [ny_2019_chests_open_cmd] chest_klass is null");

    // Outside its tutorial the window lists the bronze chest, not the tutorial one, though both open alike.
    play("set barn chest_dreamy_bali_bronze_tutorial 1\nset barn key_ny2019_bronze 1\nset gold 100");
    // Chest, key and gold are all in stock here, so the refusal can come from the window's list
    // alone.
    expect_refused("scriptable chests_and_keys_open chest_klass=chest_dreamy_bali_bronze_tutorial",
        "[new_year_2019] [ny_2019_chests_open_cmd] the chests window lists no chest_dreamy_bali_bronze_tutorial");
    expect_refused("scriptable chests_and_keys_open_real chest_klass=chest_dreamy_bali_bronze_tutorial",
        "[new_year_2019] [ny_2019_chests_open_real] the chests window lists no chest_dreamy_bali_bronze_tutorial");
    // With the quest running the window lists the tutorial chest, and the command refused above
    // now goes through.
    play(
        "mark\nstart-quest 20209206\nschedule scriptable chests_and_keys_open chest_klass=chest_dreamy_bali_bronze_tutorial\n"
        "expect not refused");
}

TEST_F(new_year_chests_test, a_premium_preview_lists_the_gold_won_only_when_the_net_is_not_negative)
{
    // The chest costs 50. Winning 30 nets -20 and is left out; winning 60 nets 10 and 50 nets 0,
    // and both are listed with the full amount won, not the net.
    for (const auto& [won, listed] : {std::pair{30, std::optional<amount>()}, std::pair{60, std::optional<amount>(60)},
             std::pair{50, std::optional<amount>(50)}}) {
        SCOPED_TRACE(won);
        play(fmt::format(R"(type chest_test_gold {{"type_id": 54151, "chests_keys_type": "gold",
            "drops": {{"open_chest_by_real": [{{"gold": -50}}, {{"gold": {}, "coins": 7}}]}}}})",
            won));
        const chest_reward_info info = manager().get_rewards_info("chest_test_gold", open_by_real_action);
        const auto gold = std::ranges::find(info.rewards_list, "gold", &chest_reward_entry::item_name);
        // A missing entry is turned into nullopt, so one comparison covers both whether gold is
        // listed and how much.
        EXPECT_EQ(gold == info.rewards_list.end() ? std::nullopt : std::optional<amount>(gold->quantity), listed);
        EXPECT_NE(
            std::ranges::find(info.rewards_list, "coins", &chest_reward_entry::item_name), info.rewards_list.end());
    }
}

TEST_F(new_year_chests_test, an_opening_fires_its_event_once_before_the_callers_callback)
{
    play("set barn chest_dreamy_bali_silver 1\nset barn key_dreamy_bali_silver 1");
    int completed = 0;
    bool event_first = false;
    // The callback holds references to the locals above, so settle() has to let it finish before
    // they are read. Looking at the trace inside the callback is what proves the event came first.
    manager().send_chests_and_keys_open("chest_dreamy_bali_silver", [&] {
        ++completed;
        event_first = !traced("quest_event silver:open_chest").empty();
    });
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(event_first);
    play("expect quest_event silver:open_chest\nexpect not quest_event silver:open_chest");
}

TEST_F(new_year_chests_test, the_chest_button_takes_the_place_of_a_hidden_storage_button)
{
    play("wait 10ms");
    const widget storage = at("storage_button");
    const widget button = at("ButtonNewYear2019Chests");
    // Keeps the button's own place as a value, since the calls below move the button.
    const rectangle own = button.rect();
    manager().update_button_position();
    EXPECT_EQ(button.rect(), own);
    storage.hide();
    manager().update_button_position();
    EXPECT_EQ(button.rect(), storage.rect());
    // The storage button is still hidden at this point, so it is the edit tool alone that sends
    // the button back to its own place.
    framework().component<field_tools>().active = vorn_tool_kind::edit;
    manager().update_button_position();
    EXPECT_EQ(button.rect(), own);
    // The button shows only in the location.
    play("set room 1\nwait 10ms\nexpect hidden ButtonNewYear2019Chests");
}

TEST_F(new_year_chests_test, the_window_dims_empty_grades_and_follows_the_premium_currency)
{
    play("set barn chest_dreamy_bali_gold 1\nset gold 100\nopen ui_chests_and_keys_dlg");
    ASSERT_EQ(framework().windows().find_module<ui_chests_and_keys_dlg>("ui_chests_and_keys_dlg")->rows().size(), 3U);
    // Row 0 is bronze, with no chest in the barn: the picture is dimmed and the present container
    // stands where the buttons would be.
    play("expect widget spinboard/0/chest_image alpha=0.5\nexpect hidden spinboard/0/buttons\nexpect visible "
         "spinboard/0/present_container");
    // Row 2 is gold, which costs 150 while the player has 100. The button looks inactive, but a
    // tap still answers, with the window about missing currency.
    play("expect widget spinboard/2/open_for_real active=false\nexpect widget spinboard/2/open_for_real_label "
         "caption=\"{tb_icon} 150\"");
    play("try-tap spinboard/2/open_for_real\nexpect window not_enough_bucks_dlg\nback");
    play("set gold 150\nwait 10ms\nexpect widget spinboard/2/open_for_real active=true");
    // With the warning enabled, a tap asks before it spends. Until the answer the button is
    // disabled and nothing is sent; cancelling enables it again.
    play("setting gold_warning_enabled true\ntap spinboard/2/open_for_real\nexpect text \"Open \\\"Golden chest\\\"\"");
    play("expect text \"\u0437\u0430 150 {bucks}?\" description");
    play("expect widget spinboard/2/open_for_real disabled=true\nexpect not sent chests_and_keys_open_real");
    play("tap cancel_button\nexpect widget spinboard/2/open_for_real disabled=false");
    // An answer after the window has closed shows nothing.
    play("server delay chests_and_keys_open_real 1s\ntap spinboard/2/open_for_real\ntap ok_button\nback\nwait 2s");
    play("expect sent chests_and_keys_open_real\nexpect closed new_year_2019_chest_animated_open_dlg");
    play("expect not window");
}

TEST_F(new_year_chests_test, the_info_button_needs_nine_entries)
{
    play("open ui_chests_and_keys_dlg\ntap info_button\nexpect window info_dlg_4_cells");
    play("expect text \"Open the chests with the keys\"\nback");
    // The chests window stays open while the config changes, so this also shows that the list is
    // read at the tap. Two entries are too few, and the tap logs an error instead of opening the
    // info window.
    play(R"(config mechanics_info_images {"dreamy_bali_chests": ["a", "b"]})");
    play("tap info_button\nexpect not window info_dlg_4_cells");
    EXPECT_TRUE(logged("invalid mechanics_info_images"));
}

// The opening window.

TEST_F(new_year_chests_test, the_opening_plays_the_tutorial_chest_as_bronze_and_waits_for_its_end)
{
    show_dialog(chest_animated_open_dlg_name,
        chest_animated_open_params{
            .chest_name = "chest_dreamy_bali_bronze_tutorial", .item_name = "coins", .item_count = 500});
    // The pictures are named after the plain bronze chest; the tutorial suffix must not reach the
    // image names.
    play("expect widget chest_body image_name=chest_dreamy_bali_bronze_body");
    play("expect widget chest_cap image_name=chest_dreamy_bali_bronze_cap_fr_1");
    play("expect widget dialog.close_button disabled=true");
    // Neither back nor a tap may end the window while the animation runs. The cap goes from frame
    // 1 to frame 10 within the first 1200 ms, and after 200 ms more the button is active and back
    // works.
    play("back\ntry-tap button\nwait 1200ms\nexpect window new_year_2019_chest_animated_open_dlg");
    play("expect widget chest_cap image_name=chest_dreamy_bali_bronze_cap_fr_10\nexpect visible chest_sun");
    play("wait 200ms\nexpect widget button active=true\nback\nexpect closed new_year_2019_chest_animated_open_dlg");
    // The end check flew the reward.
    play("expect visible @desktop/icon_coins");
}

TEST_F(new_year_chests_test, rewards_fly_to_their_own_buttons)
{
    const vector2 booster{100, 100};
    const vector2 quest{300, 100};
    play(R"(type time_booster_x2_dreamy_bali {"type_id": 54152, "shop_image_path": "shop_ny_booster"})");
    // No booster button exists yet, so the booster has to fall back to the quest button.
    target("quest_button", quest);
    const rectangle storage_rect = at("storage_button").screen_rect();
    const vector2 storage{storage_rect.x, storage_rect.y};
    struct fly_case {
        const char* reward;
        const char* picture;
        std::optional<vector2> to;
    };
    const fly_case cases[] = {
        {"time_booster_x2_dreamy_bali", "shop_ny_booster", quest},
        {"key_ny2019_bronze", "shop_key_ny2019_bronze", storage},
    };
    for (const fly_case& each : cases) {
        SCOPED_TRACE(each.reward);
        show_dialog(chest_animated_open_dlg_name,
            chest_animated_open_params{
                .chest_name = "chest_dreamy_bali_gold", .item_name = each.reward, .item_count = 1});
        // The 1400 ms cover the opening, after which the button takes a tap. The 580 ms then catch
        // the icon near the end of its flight, while it can still be found on the desktop.
        play("wait 1400ms\ntap button\nexpect closed new_year_2019_chest_animated_open_dlg\nwait 580ms");
        const vector2 at_end = at(fmt::format("@desktop/{}", each.picture)).transform().translate;
        // The icon aims at the middle of its target: for the quest button that is 300 + 20 = 320,
        // give or take 30.
        const double half = each.to == storage ? storage_rect.width / 2 : 20;
        EXPECT_NEAR(at_end.x, each.to->x + half, 30);
        // Lets the icon go before the next flight; the last flight below looks up the same picture
        // name as the first.
        play("wait 1s");
    }
    // Once its own button exists, the booster prefers it to the quest button. The expected x is
    // now 100 + 20 = 120, far outside the tolerance around 320.
    target("ui_ny2019_booster_button", booster);
    show_dialog(chest_animated_open_dlg_name,
        chest_animated_open_params{
            .chest_name = "chest_dreamy_bali_gold", .item_name = "time_booster_x2_dreamy_bali", .item_count = 1});
    play("wait 1400ms\ntap button\nwait 580ms");
    const vector2 at_end = at("@desktop/shop_ny_booster").transform().translate;
    EXPECT_NEAR(at_end.x, booster.x + 20, 30);
}

TEST_F(new_year_chests_test, the_store_mode_picks_up_by_itself_and_a_missing_parameter_ends_the_window)
{
    // The item count is left out on purpose: the window must log that and close itself.
    show_dialog(chest_animated_open_dlg_name,
        chest_animated_open_params{.chest_name = "chest_dreamy_bali_gold", .item_name = "coins"});
    play("wait 10ms\nexpect closed new_year_2019_chest_animated_open_dlg");
    EXPECT_TRUE(logged("[new_year_2019_chest_animated_open_dlg:on_init_dialog] item_count is nil"));
    show_dialog(chest_animated_open_dlg_name,
        chest_animated_open_params{.chest_name = "chest_dreamy_bali_gold",
            .item_name = "coins",
            .item_count = 5,
            .purchased_at_the_store = true});
    // A store purchase has no button to tap, so the reward must leave on its own. It is still
    // absent after 2200 ms and is flying 200 ms later.
    play("expect hidden button\nexpect hidden button_reward\nwait 2200ms");
    EXPECT_FALSE(framework().windows().desktop().find_child("icon_coins"));
    play("wait 200ms\nexpect visible @desktop/icon_coins");
}

} // namespace
} // namespace city::new_year
