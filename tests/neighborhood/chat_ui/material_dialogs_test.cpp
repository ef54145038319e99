/*
 * Checks the window a player gets on asking the clan for a material before the request cooldown
 * has passed. The fixture puts the end of the cooldown ahead of the server time, and the tests
 * open the window through the neighborhood manager. They then follow its two ways out, the paid
 * request and the wish list, and the case where the cooldown ends by itself. The chat manager
 * holds the material and object between the opening and the tap, so the tests also check that it
 * lets go of them.
 */
#include "engine/model/game.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

constexpr object_type_id marsh_timber = 3690;

class waiting_for_a_material : public game_test {
protected:
    void SetUp() override
    {
        // The cooldown below is an absolute server time in seconds: 1700000600 less the 1700000000
        // set here leaves 600. It is set after the scenario has run, so nothing loaded there can
        // overwrite it.
        play("server-time 1700000000\ninclude ../../../scenarios/neighborhood/clan7.steps");
        wait(1000);
        // The cooldown runs for another ten minutes.
        get_chat_manager()->set_next_material_request_time(1700000600);
    }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }
};

TEST_F(waiting_for_a_material, the_manager_opens_it_for_its_material_with_force_and_wish_list)
{
    manager().try_ask_choose_material(marsh_timber, 7);
    settle();
    EXPECT_TRUE(at("fast_waiting_button").visible());
    EXPECT_TRUE(at("send_request_button").visible());
    EXPECT_FALSE(at("fast_waiting_button_alone").visible());
    EXPECT_EQ(at("descrition").caption(), "The next material you can ask after");
    EXPECT_EQ(at("fast_waiting_button_label").caption(), "Force {tb_icon} 10");

    // Without the purchase warning the paid request goes at once, for the remembered material.
    framework().settings_controller().gold_warning_enabled = false;
    tap(at("fast_waiting_button"));
    EXPECT_EQ(last_sent("neighborhood_send_material_request").text("force"), "true");
    // The tap names no material, so 3690 can come only from what was remembered when the window
    // opened.
    EXPECT_EQ(last_sent("neighborhood_send_material_request").text("item_id"), "3690");
    EXPECT_FALSE(framework().windows().find_window(city_chat_waiting_ask_material));
    EXPECT_FALSE(get_chat_manager()->get_material_id()) << "the window forgets the material as it ends";
}

TEST_F(waiting_for_a_material, the_wish_list_asks_friends_and_tells_the_quests)
{
    bool asked = false;
    manager().try_ask_choose_material(marsh_timber, 7, [&asked] { asked = true; });
    settle();
    // Leaves out what the opening sent and traced, so the checks below see the effects of the tap
    // alone.
    mark();
    tap(at("send_request_button"));
    EXPECT_FALSE(framework().windows().find_window(city_chat_waiting_ask_material));
    EXPECT_FALSE(sent().empty());
    EXPECT_FALSE(traced("quest_event marsh_timber:add_to_wish_list").empty());
    EXPECT_FALSE(traced("quest_event material:add_to_wish_list").empty()) << "an applied material";
    EXPECT_TRUE(framework().windows().find_window("ask_material_send_response_dlg"));
    EXPECT_FALSE(traced("ask_material_share 3690 marsh_timber").empty()) << "the social layer hears of it";
    EXPECT_TRUE(asked);
    EXPECT_FALSE(get_chat_manager()->get_object_id());
}

TEST_F(waiting_for_a_material, logged_in_to_the_partner_network_the_wish_list_picks_a_friend_there)
{
    // The login must be in place before the tap, because it makes the same button open a friend
    // picker. The picker receives the object and the material as captions.
    social_networks& networks = framework().networks();
    networks.secondary_networks.insert(vorn_network_mirdo);
    networks.logged_secondary_networks.insert(vorn_network_mirdo);
    manager().try_ask_choose_material(marsh_timber, 7);
    settle();
    tap(at("send_request_button"));
    EXPECT_FALSE(framework().windows().find_window(city_chat_waiting_ask_material));
    const window picker = framework().windows().find_window("select_person_ask_item_dlg");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker.child("object_id").caption(), "7");
    EXPECT_EQ(picker.child("material_id").caption(), "3690");
    EXPECT_FALSE(get_chat_manager()->get_material_id());
    EXPECT_FALSE(get_chat_manager()->get_object_id());
}

TEST_F(waiting_for_a_material, it_closes_itself_once_the_cooldown_is_over_and_the_paid_offer_lapses)
{
    manager().try_ask_choose_material(marsh_timber, 7);
    settle();
    // With the warning on, the tap opens a confirmation instead of sending, so the cooldown can
    // end while the offer is still pending.
    framework().settings_controller().gold_warning_enabled = true;
    tap(at("fast_waiting_button"));
    const window confirmation = framework().windows().find_window("city_confirm_action_dlg");
    ASSERT_TRUE(confirmation);
    EXPECT_TRUE(confirmation.child("ok_button").active());
    // Zero is a time long past, so the cooldown is over at once, and the wait gives the open
    // windows time to notice.
    get_chat_manager()->set_next_material_request_time(0);
    wait(600);
    EXPECT_FALSE(confirmation.child("ok_button").active()) << "the confirmation withdraws its offer";
    EXPECT_FALSE(framework().windows().find_window(city_chat_waiting_ask_material));
}

} // namespace
} // namespace city::neighborhood
