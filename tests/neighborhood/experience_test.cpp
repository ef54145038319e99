/*
 * Moves a clan's experience total through the manager and checks which level-ups are announced, by
 * the queued window, by notifications and by the command that reports a viewing. The level of the
 * total last viewed is compared with the level of the current total, so the tests set the first
 * with set_viewed_exp before they change or check the second. The scenario leaves clan 7 at 120.
 * Calls to settle stand between an action and its expectations, and mark separates later
 * expectations from what was notified earlier. The last test leaves experience aside and checks
 * what outgoing commands carry in the clan's room.
 */
#include "engine/commands/command_processor.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/module.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_queue.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

/// Stands for the clans' level-up window, which the clan windows bring.
class level_up_window final : public dialog {
    void on_init_dialog() override
    {
        bind_action("on_ok", [this] { close(); });
        load_content("message_box");
    }
};

class clan_experience : public game_test {
protected:
    // With these thresholds a total from 0 to 99 is level 1, from 100 to 299 level 2, and from 300
    // on level 3.
    clan_experience()
    {
        stand_in_module<level_up_window>(ui_neighborhood_level_up_dlg);
        play(R"(
config neighborhood_room {"levels": [{"exp": 0}, {"exp": 100}, {"exp": 300}]}
include ../../scenarios/neighborhood/clan7.steps
)");
    }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }
};

TEST_F(clan_experience, a_level_not_yet_shown_queues_one_window_and_its_viewing_is_sent)
{
    // 90 is still level 1 while the clan's 120 is level 2, so one level is left to announce.
    manager().set_viewed_exp("7", 90);
    manager().check_level_up();
    // Either answer will do, as the test does not fix whether the window is still waiting.
    EXPECT_TRUE(framework().message_queue().has_waiting_message(ui_neighborhood_level_up_dlg) ||
        framework().message_queue().have_message(ui_neighborhood_level_up_dlg));
    settle();
    play("expect notified neighborhood_manager on_neighborhood_lvl_changed 2");
    // The viewing is reported with the total, not the level, and 120 then becomes the viewed
    // total. The check after the mark must find nothing new.
    manager().send_level_up(120);
    play("expect sent neighborhood_levelup user_id=1001 nd_id=7 nd_exp=120 only_head=1");

    mark();
    manager().check_level_up();
    settle();
    play("expect not notified neighborhood_manager on_neighborhood_lvl_changed");
}

TEST_F(clan_experience, no_viewed_entry_counts_the_current_total_as_shown)
{
    manager().check_level_up();
    settle();
    play("expect not notified neighborhood_manager on_neighborhood_lvl_changed");
}

TEST_F(clan_experience, gains_count_for_the_member_and_every_higher_total_is_kept)
{
    // Viewed and current totals start equal, so the only level left to announce is the third.
    manager().set_viewed_exp("7", 120);
    manager().on_exp_changed(350, "2002");
    settle();
    neighborhood_info own = manager().get_own_neighborhood();
    EXPECT_EQ(own.exp, 350);
    EXPECT_EQ(own.exp_stat, 350);
    // The member is credited with the difference, 350 - 120 = 230, not with the new total.
    EXPECT_EQ(own.users.at("2002").exp_this_week, 230);
    play("expect notified neighborhood_manager on_neighborhood_lvl_changed 3");
    play("expect notified neighborhood_manager on_neighborhood_exp_changed");

    // At the top level the total is still kept, and counts once.
    mark();
    // The first call raises 350 to 400. The second brings the same total, so it must not notify
    // again.
    manager().on_exp_changed(400, "9999");
    manager().on_exp_changed(400, "9999");
    settle();
    own = manager().get_own_neighborhood();
    EXPECT_EQ(own.exp, 400);
    EXPECT_EQ(own.exp_stat, 400);
    play("expect notified neighborhood_manager on_neighborhood_exp_changed");
    // This can hold only because the expectation above used up the one notification it matched.
    play("expect not notified neighborhood_manager on_neighborhood_exp_changed");
    // A missing total leaves the known one alone instead of clearing it.
    manager().on_exp_changed(std::nullopt, "2002");
    EXPECT_EQ(manager().get_own_neighborhood().exp, 400);
}

TEST_F(clan_experience, a_gain_undone_with_its_command_leaves_no_level_up_behind)
{
    manager().set_viewed_exp("7", 120);
    {
        // As a clan quest's completion does it, with a step after the gain that fails.
        const transaction failed(game());
        // The copy is taken when the callback is registered, so this must come before the gain.
        // Taken later, it would put back 350 instead of 120.
        game().journal().on_rollback([this, own = manager().get_own_neighborhood()] {
            manager().cache().try_update_cached_neighborhood_info(own, true);
        });
        manager().on_exp_changed(350, "2002");
    }
    settle();
    EXPECT_EQ(manager().get_own_neighborhood().exp, 120);
    EXPECT_FALSE(framework().message_queue().has_waiting_message(ui_neighborhood_level_up_dlg) ||
        framework().message_queue().have_message(ui_neighborhood_level_up_dlg));
    play("expect not notified neighborhood_manager on_neighborhood_lvl_changed");

    // The same gain must still announce level 3, which shows that the undone one did not leave it
    // marked as announced.
    manager().on_exp_changed(350, "2002");
    settle();
    play("expect notified neighborhood_manager on_neighborhood_lvl_changed 3");
}

TEST_F(clan_experience, in_the_room_a_field_changing_command_carries_the_fields_time_and_clan)
{
    const vorn_scriptable_command update_room("update_room", {{"command", "update_room"}, {"neighborhood_id", "7"}});
    EXPECT_TRUE(manager().add_command_additional_param(update_room).all().empty()) << "outside the room";
    play("set room 200");
    field().set_room_updated_at("1699999999");
    const command_params offered = manager().add_command_additional_param(update_room);
    EXPECT_EQ(offered.text("field_updated_at"), "1699999999");
    EXPECT_EQ(offered.text("neighborhood_id"), "7");
    // This command names no clan, so the 7 found below comes from the room the player is in.
    const vorn_scriptable_command skin(
        "neighborhood_item_send_skin_unlock_request", {{"command", "neighborhood_item_send_skin_unlock_request"}});
    EXPECT_FALSE(manager().add_command_additional_param(skin).find("field_updated_at"));
    EXPECT_EQ(manager().get_neighborhood_id_from_neighborhood_location(skin), "7");
}

} // namespace
} // namespace city::neighborhood
