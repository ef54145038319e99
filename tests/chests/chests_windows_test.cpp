/*
 * Checks three pieces of chest interface outside the main window: the quest panel button, the
 * window that hands out rewards and the popup for a won building. The two dialogs are opened
 * directly with their parameters, without going through the chest window, and are then tapped,
 * pressed or left.
 */
#include "chests/dialogs/city_trunk_rewards_dlg.h"
#include "chests_test.h"

namespace city::chests {
namespace {

using chests_windows_test = chests_test;

TEST_F(chests_windows_test, the_quest_panel_button_shows_the_first_state_that_matches)
{
    // Opened chests come before a chest being opened, and that before closed ones. The first case
    // has both an opened and an opening chest, yet only chest_icon may show.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"n":"chest_bronze","pe":0},{"n":"chest_bronze","pe":60}])", "chest_icon"},
        {R"([{"n":"chest_bronze"},{"n":"chest_bronze","pe":60}])", "chest_clock"},
        {R"([{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_silver"}])", "chest_timer"},
    };
    for (const auto& [chests, shown] : cases) {
        SCOPED_TRACE(shown);
        running(chests);
        play("wait 10ms");
        for (const char* each : {"chest_icon", "chest_clock", "chest_timer"})
            play(fmt::format(
                "expect {} quest_panel_trunk_btn/{}", each == std::string_view(shown) ? "visible" : "hidden", each));
    }
    // Relies on the last case above still being in force: its three closed chests give the caption
    // 3.
    play("expect widget quest_panel_trunk_btn/timer_label caption=3");
    running("[]");
    play("wait 10ms\nexpect hidden quest_panel_trunk_btn/chest_timer");
}

TEST_F(chests_windows_test, a_rewards_window_without_rewards_closes_at_once)
{
    show_dialog(rewards_dlg_name, trunk_rewards_params{});
    play(
        "expect window city_trunk_rewards_dlg\ntap button_get_rewards\nexpect not flight\nexpect closed city_trunk_rewards_dlg");
    show_dialog(rewards_dlg_name, trunk_rewards_params{});
    // Without an npc name in the parameters the window falls back to this picture; with one, the
    // name becomes part of the texture, as the chest_keeper case below shows.
    play("expect widget bot_image texture_name=complete_minister_of_tourism_remake_legs");
    play("back\nexpect closed city_trunk_rewards_dlg");
}

TEST_F(chests_windows_test, reward_cells_count_what_is_given_except_houses_built_at_once)
{
    // The "create" flag is what leaves the cottage without a count, while the fieldstone shows x5.
    play(
        R"(type chest_cottage {"type_id": 3397, "kind": "vorn_building_base", "shop_department": "houses", "create": true, "description": "Cottage"})");
    show_dialog(rewards_dlg_name,
        trunk_rewards_params{.m_rewards_list = {{"fieldstone", 5}, {"chest_cottage", 1}},
            .m_reward_image_trunk_name = "shop_chest_gold",
            .m_npc_name = "chest_keeper"});
    play("expect widget spinboard/0/label_count caption=x5\nexpect widget spinboard/1/label_count caption=\"\"");
    play("expect hidden spinboard/0/info_button\nexpect visible spinboard/1/info_button");
    play(
        "expect widget chest_image texture_name=shop_chest_gold\nexpect widget bot_image texture_name=complete_chest_keeper_legs");
    // Leaving with back still sends the rewards flying, and the window closes after the flight.
    play("back\nexpect flight fieldstone,chest_cottage to storage\nwait 3s\nexpect closed city_trunk_rewards_dlg");
}

TEST_F(chests_windows_test, the_building_popup_builds_and_ends_on_a_release_outside)
{
    // The popup's callback holds a reference to this counter, so the popup must be closed before
    // the test returns.
    int updates = 0;
    play("set barn chest_bronze 0");
    show_dialog("city_trunk_building_popup_dlg",
        trunk_building_popup_params{.item_name = "no_such_type", .main_dlg_update_cb = [&updates] { ++updates; }});
    play("expect text Build\ntap building_reward_button\nexpect window city_trunk_building_popup_dlg");
    const rectangle frame = at("@window").screen_rect();
    // The right edge itself still belongs to the window, so this press and release keep it open.
    // Five units further the release closes it. Building the unknown type had not closed it
    // either.
    play(fmt::format("press {0},{1}\nrelease {0},{1}\nexpect window city_trunk_building_popup_dlg",
        frame.x + frame.width, frame.y + 10));
    play(fmt::format("press {0},{1}\nrelease {0},{1}\nwait 10ms\nexpect closed city_trunk_building_popup_dlg",
        frame.x + frame.width + 5, frame.y + 10));
    EXPECT_EQ(updates, 1);
}

} // namespace
} // namespace city::chests
