/*
 * Exercises the clan manager on a player who leads clan 7 and also knows clan 9. The tests feed it
 * server states, role changes, invitations and commands, then read back the own clan, the clan of
 * the field being viewed, the rights that follow from roles, and the parameters added to commands.
 * Several tests apply states in sequence, where what a later state leaves out matters as much as
 * what it brings. One test measures how the cost of role lookups grows with the clan.
 */
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/platform/requests.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

class clan_manager : public game_test {
protected:
    clan_manager() { play("include ../../scenarios/neighborhood/clan7.steps"); }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }
};

TEST_F(clan_manager, the_own_clan_is_handed_out_as_a_copy_and_the_cache_as_itself)
{
    ASSERT_TRUE(manager().has_own_neighborhood());
    // Held by value, so the renaming below must not reach the cached record.
    neighborhood_info copy = manager().get_own_neighborhood();
    copy.name = "changed";
    EXPECT_EQ(manager().get_neighborhood_info("7", true)->name, "Reed Valley");
    EXPECT_EQ(manager().get_current_field_neighborhood_id(), "7") << "on the own field, the field's clan";
    EXPECT_EQ(manager().get_current_neighborhood_level(), 2);
    EXPECT_EQ(manager().get_joined_own_neighborhood(), 1699990000);
    // There are three answers: a missing id is neither the own clan nor another, so it gives no
    // value instead of false.
    EXPECT_EQ(manager().is_own_neighborhood_id(std::nullopt), std::nullopt);
    EXPECT_EQ(manager().is_own_neighborhood_id("9"), false);
    // Without the second argument a clan other than the own one is refused even though it is
    // cached. Passing true accepts the cached record as it is.
    EXPECT_FALSE(manager().get_neighborhood_info("9")) << "a clan that is not the player's needs an update";
    EXPECT_TRUE(manager().get_neighborhood_info("9", true));
}

TEST_F(clan_manager, a_friends_field_takes_its_clan_from_its_node_or_else_from_the_country)
{
    // Both sources are given and disagree: the node lists the field's owner, 2002, in clan 12,
    // while the country names clan 9. The node wins.
    play(R"(state {"country": {"owner_id": "2002", "neighborhood_id": "9", "friend_neighborhoods": {"$text": [
      {"id": 12, "name": "Cove", "users": {"2002": {"role": 2}}}]}}})");
    EXPECT_EQ(manager().get_current_field_neighborhood_id(), "12");
    EXPECT_EQ(manager().get_own_neighborhood_id(), "7") << "a state without the clans' node changes no membership";
    EXPECT_FALSE(manager().get_neighborhood_info("12")) << "a friend's clan is cached as partial";

    // The node is present but lists no clan, so the country's own id is used.
    play(R"(state {"country": {"owner_id": "2002", "neighborhood_id": "9", "friend_neighborhoods": {"$text": []}}})");
    EXPECT_EQ(manager().get_current_field_neighborhood_id(), "9");
    // Here the node is absent, not empty. The country's 12 is then ignored and the 9 found before
    // stays.
    play(R"(state {"country": {"owner_id": "2002", "neighborhood_id": "12"}})");
    EXPECT_EQ(manager().get_current_field_neighborhood_id(), "9") << "without the node the field's clan stays";
    // The new owner comes with neither source, so the 9 of the previous owner must not be carried
    // over.
    play(R"(state {"country": {"owner_id": "2003"}})");
    EXPECT_EQ(manager().get_current_field_neighborhood_id(), std::nullopt) << "another owner forgets it first";
}

TEST_F(clan_manager, viewed_levels_never_go_down_and_the_chat_keeps_its_token)
{
    // Each pair is a clan id and its viewed total. The second state's 50 for clan 7 is below 90
    // and is dropped, clan 9 is kept though not mentioned, and clan 12 is added at the end.
    play(R"(state {"country": {"neighborhood_exps": "7:90,9:40"}})");
    play(R"(state {"country": {"neighborhood_exps": "7:50,12:5"}})");
    EXPECT_EQ(manager().get_viewed_exps(), (neighborhood_parser::pair_list{{"7", 90}, {"9", 40}, {"12", 5}}));

    // Both states list the player in clan 7, so that membership does not change between them and
    // the two attributes alone are tested.
    const std::string listed = R"("$text": [{"id": 7, "users": {"1001": {"role": 2}}}])";
    play(R"(state {"country": {"neighborhoods": {"$wise": true, )" + listed + "}}}");
    play(R"(state {"country": {"neighborhoods": {"$wise": false, "$access_token": "", )" + listed + "}}}");
    EXPECT_TRUE(manager().get_wise());
    EXPECT_EQ(manager().get_access_token(), "chat-token-1");
}

TEST_F(clan_manager, roles_decide_what_the_player_may_do_to_whom)
{
    EXPECT_EQ(manager().get_my_role(), leader);
    EXPECT_TRUE(manager().self_can_edit_neighborhood());
    EXPECT_EQ(manager().can_edit_user(co_leader), true);
    // No value means that the map has no entry for that role, which callers must tell apart from a
    // plain no.
    EXPECT_EQ(manager().can_kick_user(leader), std::nullopt) << "the kick map does not list leaders";
    EXPECT_EQ(manager().can_edit_user_by_id("2002"), true);
    EXPECT_EQ(manager().can_edit_user_by_id("9999"), false);
    EXPECT_FALSE(manager().can_leave_neighborhood()) << "an owner with others in the clan";
    EXPECT_EQ(manager().get_user_role_name(co_leader, vorn_unknown), "Co-leader");
    EXPECT_EQ(manager().get_user_role_info(member, vorn_female)->description, "Member description");
    EXPECT_EQ(manager().get_user_role_name(std::nullopt, vorn_male), "");

    // The player's own role is lowered, and every right asked for below must follow it at once.
    // Leaving becomes possible because the player no longer owns the clan.
    manager().role_changed(member, game().user_id, "2002");
    EXPECT_EQ(manager().get_my_role(), member);
    EXPECT_FALSE(manager().self_can_edit_neighborhood());
    EXPECT_TRUE(manager().can_leave_neighborhood());
    EXPECT_FALSE(neighborhood_manager::can_manage_join_request(manager().get_my_role()));
}

TEST_F(clan_manager, reading_every_members_role_costs_in_proportion_to_the_clan)
{
    // A table of a clan's members, or of a top of them, asks for the role of each of its rows.
    const double growth = growth_per_item(5'000, [&](int members) {
        std::string users = R"("1001": {"role": 2})";
        // Roles go round 0, 1 and 2, so about a third of the added members have the leader's role.
        for (int member = 1; member < members; ++member)
            users += fmt::format(R"(, "{}": {{"role": {}}})", 50000 + member, member % 3);
        // Doubled braces print as single ones, and the innermost {} takes the list of users.
        play(fmt::format(
            R"(state {{"country": {{"neighborhoods": {{"$text": [{{"id": 7, "name": "Reed Valley", "users": {{{}}}}}]}}}}}})",
            users));
        int leaders = 0;
        // The clock starts after the state is loaded, so building and parsing the text do not
        // count.
        const double seconds = seconds_of([&] {
            for (int member = 1; member < members; ++member)
                leaders += manager().get_user_role(std::to_string(50000 + member)) == leader;
            // Adds one when the member count is right and the player is not alone, which puts the
            // two calls under the clock and checks them too.
            leaders += manager().get_neighborhood_users_count() == members && !manager().is_last_user_in_neighborhood();
        });
        // With 5000 members there are 4999 added ones, and 2, 5, up to 4997 have the role: 1666,
        // plus the one from the check above.
        EXPECT_EQ(leaders, (members - 1) / 3 + 1);
        return seconds;
    });
    // A lookup that walked through the members would make each row dearer as the clan grows.
    EXPECT_LT(growth, 3);
}

TEST_F(clan_manager, gifts_and_activity_are_counted_on_the_own_record)
{
    // Gifts are reported for a listed member and for an id that has no record. The member's own
    // weekly count must rise by its own gift alone.
    manager().update_neighborhood_gifts("2002");
    manager().update_neighborhood_gifts("9999");
    manager().update_user_active("2002");
    const neighborhood_info own = manager().get_own_neighborhood();
    EXPECT_EQ(own.mr_stat, 5);
    EXPECT_EQ(own.users.at("2002").mr_this_week, 1);
    EXPECT_EQ(own.users.at("2002").active, true);
    EXPECT_TRUE(manager().is_in_my_neighborhood("2002"));
    EXPECT_FALSE(manager().is_in_my_neighborhood("2003"));
}

TEST_F(clan_manager, invitations_from_clans_never_heard_of_are_cancelled)
{
    requests_controller& requests = framework().requests();
    // Clan 9 is known from the scenario and clan 44 is not, so one invitation stays and r2 is
    // cancelled.
    requests.add_request({"r1", "neighborhood_invite_request", "3003", {{"neighborhood_id", "9"}}});
    requests.add_request({"r2", "neighborhood_invite_request", "4004", {{"neighborhood_id", "44"}}});
    settle();
    EXPECT_EQ(requests.requests_by_name("neighborhood_invite_request").size(), 1U);
    EXPECT_EQ(traced("request_cancelled r2").size(), 1U);
    // Forgetting the clan takes its remaining invitation along, as it would now point to an
    // unknown one.
    manager().remove_outdated_neighborhood("9");
    EXPECT_TRUE(requests.requests_by_name("neighborhood_invite_request").empty());
}

TEST_F(clan_manager, the_clan_button_shows_in_the_room_and_on_a_clans_field)
{
    EXPECT_FALSE(manager().need_show_neighborhood_button()) << "at home outside the room";
    game().room_id = NEIGHBORHOOD_ROOM_ID;
    EXPECT_TRUE(manager().need_show_neighborhood_button());
    game().room_id = 0;
    EXPECT_TRUE(manager().can_ask_choose_material()) << "without a chat nothing is on cooldown";
}

TEST_F(clan_manager, in_the_clans_room_outgoing_commands_carry_the_own_clan)
{
    play("set room 200");
    // The command names no clan and gets the player's own. The one below names clan 8 and must
    // keep it.
    vorn_scriptable_command command("probe");
    manager().try_add_command_processing(command);
    EXPECT_EQ(command.get_params().text("neighborhood_id"), "7");
    vorn_scriptable_command given("probe", {{"neighborhood_id", "8"}});
    manager().try_add_command_processing(given);
    EXPECT_EQ(given.get_params().text("neighborhood_id"), "8");
}

} // namespace
} // namespace city::neighborhood
