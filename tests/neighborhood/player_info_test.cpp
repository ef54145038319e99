/*
 * Checks how the player info manager answers requests for player descriptions from its cache, the
 * player's own profile, the friends list, the HTTP service and the social network. The calls to
 * get_player_info() return a pointer at once, and a callback reports later if the data has to be
 * fetched. Tests therefore script the HTTP reply first, then ask, then call settle() so that the
 * queued request and its answer run before the expectations.
 */
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/platform/networks.h"
#include "harness/game_test.h"
#include "neighborhood/core/player_info_manager.h"

namespace city::neighborhood {
namespace {

class player_descriptions : public game_test {
protected:
    player_info_manager& players() { return framework().component<player_info_manager>(); }
};

TEST_F(player_descriptions, players_asked_together_leave_in_one_batch_and_each_waiting_caller_hears)
{
    int answers = 0;
    // The reply must be scripted before the first request. Its numeric user_id 4004 has to match
    // the string key "4004", and its sex of 1 is what later reads as vorn_female.
    play(
        R"(http answer /users {"data": [{"user_id": 4004, "first_name": "Ona", "level": 12, "sex": 1, "avatar_url": "a.png"}]})");
    const player_info* at_once = players().get_player_info("4004", [&](const player_info* info) {
        ++answers;
        EXPECT_EQ(info->first_name, "Ona");
    });
    // The addresses are compared: an unknown player yields the shared default record, not null and
    // not a copy.
    EXPECT_EQ(at_once, &players().get_default_user_info());
    players().get_player_info("4004", [&](const player_info*) { ++answers; });
    settle();
    play("expect http POST");
    play("expect line user_ids=4004");
    play("expect not http POST");
    EXPECT_EQ(answers, 2);
    // No settle() follows, so the third answer must come before get_player_info() returns.
    const player_info* cached = players().get_player_info("4004", [&](const player_info*) { ++answers; });
    EXPECT_EQ(cached->gender, vorn_female);
    EXPECT_EQ(answers, 3) << "a cached player is answered at once";
}

TEST_F(player_descriptions, the_player_himself_is_described_from_his_own_profile)
{
    EXPECT_EQ(players().get_player_info(game().user_id), nullptr) << "without a profile of his own";
    framework().networks().add_profile({.uid = game().user_id, .first_name = "Ilse", .gender = vorn_female});
    const player_info* own = players().get_player_info(game().user_id);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->first_name, "Ilse");
    EXPECT_EQ(own->level, game().level);
    EXPECT_FALSE(own->is_friend);
}

TEST_F(player_descriptions, the_social_network_completes_a_fetched_player_without_avatar)
{
    framework().networks().add_profile({.uid = "4005",
        .first_name = "Vesa",
        .avatar_url = "v.png",
        .gender = vorn_female,
        .city_name = "Lintu",
        .aliase = "vesa",
        .is_neighbor = false});
    // The reply leaves out the avatar, which sends the manager on to the social profile added
    // above; the waiting caller must hear only after that second step.
    play(R"(http answer /users {"data": [{"user_id": 4005, "first_name": "Vesa", "level": 4}]})");
    const player_info* answered = nullptr;
    players().get_player_info("4005", [&](const player_info* info) { answered = info; });
    settle();
    ASSERT_TRUE(answered) << "the waiting caller hears once the network has answered";
    EXPECT_EQ(answered->avatar_url, "v.png");
    EXPECT_EQ(answered->city_name, "Lintu");
    EXPECT_EQ(answered->aliase, "vesa");
    EXPECT_FALSE(answered->is_neighbor);
    EXPECT_TRUE(answered->social_request_processed);
}

TEST_F(player_descriptions, a_friend_who_has_left_the_friends_list_is_no_longer_described_as_one)
{
    framework().friends().add_friend({.user_id = "4006", .first_name = "Aro", .avatar_url = "a.png", .level = 3});
    const player_info* known = players().get_player_info("4006");
    ASSERT_TRUE(known);
    EXPECT_TRUE(known->is_friend);
    // The first lookup described 4006 as a friend, so this move has to undo a description that was
    // already given out.
    framework().friends().move_to_unknow_friends("4006");
    play(R"(http answer /users {"data": [{"user_id": 4006, "first_name": "Aro", "level": 3, "avatar_url": "a.png"},
        {"user_id": 4007, "first_name": "Essi", "level": 5, "avatar_url": "e.png"}]})");
    players().get_player_info("4007");
    settle();
    EXPECT_FALSE(players().get_player_info("4006")->is_friend);
}

TEST_F(player_descriptions, an_empty_list_never_calls_back)
{
    bool called = false;
    players().get_players_array_info({}, [&](const auto&) { called = true; });
    settle();
    EXPECT_FALSE(called);
}

} // namespace
} // namespace city::neighborhood
