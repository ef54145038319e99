/*
 * Checks what a player gets and sees after a launch: the split of the payout into launch coins and
 * mission reward, the window that shows both, and the wall post about the mission. The split and
 * the post are tested by calling process_rewards and mission_wall_post directly, while the window
 * is opened through the fixture and driven by scripts. All tests start from one block of types and
 * config, and some replace its config or post text before they call the code.
 */
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/spaceport/chain_objects.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "spaceport/launch_result.h"
#include "spaceport/mission_complete_dlg.h"

namespace city::spaceport {
namespace {

// The missions differ in what they give: moon_flyby pays coins, item_mission pays an item, and
// test_mission has empty rewards but unlocks a prototype and a building.
constexpr std::string_view test_types = R"(
type certificate {"type_id": 9900, "description": "Certificate", "shop_image_path": "shop_certificate"}
type test_mission {"type_id": 9901, "description": "Test mission", "shop_image_path": "mission_test"}
type item_mission {"type_id": 9902, "description": "Item mission"}
type lone_prototype {"type_id": 9903, "shop_image_path": "shop_lone_prototype"}
config spaceport_config {
  "missions": {
    "moon_flyby": {"rewards": {"coins": 1000}},
    "test_mission": {"rewards": {}, "prototypes": ["lone_prototype"], "buildings": ["comet_gantry"]},
    "item_mission": {"rewards": {"certificate": 3}}},
  "posting": {"text_key": "test_post", "posting_image": "posts/{locale}/{mission_name}.png"}}
string test_post "[sex:He|She] {0}\n\nflew {1}!\nWell done"
)";

class mission_complete_test : public game_test {
protected:
    mission_complete_test() : game_test(test_types) {}

    // The payout names a completed mission next to the coins, as in coins 1500 with moon_flyby 1.
    // Both callbacks hold this, so they must not run after the fixture is gone.
    void open(item_amounts rewards)
    {
        show_dialog(space_mission_complete_dlg_name,
            mission_complete_params{.rewards = std::move(rewards),
                .contract_name = "launch_comet_rocket",
                .prepare_start_rocket = [this] { ++m_prepared; },
                .start_rocket = [this] { ++m_started; }});
    }

    // Reaches 1 as soon as the window opens, before the player touches anything.
    int m_prepared = 0;
    // Reaches 1 when the player ends the window and must stay there however often back or the
    // button is used.
    int m_started = 0;
};

TEST_F(mission_complete_test, the_launch_keeps_its_own_coins_beside_the_missions_reward)
{
    // The coins of a payout include those of its missions, so launch_coins is what remains without
    // them: 1500 - 1000 = 500 in the second row, 2000 - 1000 = 1000 in the fourth. A mission with
    // empty rewards takes nothing out, so 800 stays 800.
    const struct {
        item_amounts rewards;
        bool success;
        amount launch_coins;
        std::string_view reward_type;
        // Adds up amounts of different kinds: 1000 coins and 3 certificates give 1003 under the
        // type coins. With no configured amount, as after a failed launch, it is 0 and the type is
        // unlocks.
        amount reward_amount;
        // The order counts: prototypes come before buildings.
        std::vector<std::string> unlocks;
        std::string_view completed;
    } rows[] = {
        {{{"coins", 500}}, false, 500, "unlocks", 0, {}, ""},
        {{{"coins", 1500}, {"moon_flyby", 1}}, true, 500, "coins", 1000, {}, "moon_flyby"},
        {{{"coins", 800}, {"test_mission", 1}, {"gold", 4}}, true, 800, "unlocks", 0,
            {"lone_prototype", "comet_gantry"}, "test_mission"},
        // Two missions add up; the one visited last is the completed one.
        {{{"coins", 2000}, {"moon_flyby", 1}, {"item_mission", 1}}, true, 1000, "coins", 1003, {}, "moon_flyby"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.completed);
        mark();
        const launch_rewards result = process_rewards(spaceport_chain(), *get_spaceport_config(), row.rewards);
        EXPECT_EQ(result.mission_success, row.success);
        EXPECT_EQ(result.launch_coins, row.launch_coins);
        EXPECT_EQ(result.reward_type, row.reward_type);
        EXPECT_EQ(result.reward_amount, row.reward_amount);
        EXPECT_EQ(result.unlocks, row.unlocks);
        EXPECT_EQ(result.completed_mission, row.completed);
        // One quest event is due for each newly unlocked mission, whatever their number; mark() at
        // the top of the loop keeps the events of earlier rows out of the count.
        EXPECT_EQ(traced("quest_event spaceport_launching_pad:start_spaceport_mission").size(),
            result.unlocked_missions.size());
    }
}

TEST_F(mission_complete_test, a_failed_launch_shows_its_coins_in_the_middle_and_flies_them)
{
    // A payout that names no mission is a failed launch, so the coins stand alone in the centre
    // and the button reads Ok. Tapping it must not post to the wall.
    open({{"coins", 500}});
    EXPECT_EQ(m_prepared, 1);
    play(R"(expect widget coins_reward_icon_center/amount caption=+500
expect hidden coins_reward_left
expect hidden mission_reward
expect widget share_button_label caption=Ok
device share_requests
tap share_button
expect flight icon_big_coins to storage
expect not trace wall_post)");
    EXPECT_EQ(m_started, 1);
}

TEST_F(mission_complete_test, the_frame_and_the_button_end_the_window_once)
{
    // The 1500 coins split into 500 and 1000, hence two coin icons in flight after the first back.
    // The window stays open while they fly, and a second back or a tap in that time must neither
    // repeat the flight nor start the rocket again.
    open({{"coins", 1500}, {"moon_flyby", 1}});
    play(R"(expect widget coins_reward_left/amount caption=+500
expect widget mission_reward/amount caption=x1,000
back
expect flight icon_big_coins,icon_big_coins to storage
expect window space_mission_complete_dlg
back
tap share_button
expect not flight
wait 2s
expect not window)");
    EXPECT_EQ(m_started, 1);
}

TEST_F(mission_complete_test, an_unlock_shows_its_prototype_and_opens_the_unlocks)
{
    // Of the two unlocks the picture shows the first, lone_prototype. An unlock has no amount to
    // print, so the lock icon is shown instead.
    open({{"coins", 800}, {"test_mission", 1}});
    play(R"(expect widget mission_reward/icon2 texture_name=shop_lone_prototype y=65
expect hidden mission_reward/amount
expect visible mission_reward/lock_icon
tap mission_reward/info_icon
expect opened space_mission_reward_info_dlg
expect widget title caption="Reward for completed mission"
back
back)");
    // With a counted item it is the other way round: the amount shows and the lock is hidden.
    open({{"coins", 800}, {"item_mission", 1}});
    play(R"(expect widget mission_reward/icon2 texture_name=shop_certificate
expect widget mission_reward/amount caption=x3
expect hidden mission_reward/lock_icon)");
}

TEST_F(mission_complete_test, the_wall_post_words_the_mission_for_the_player)
{
    // A blank line in the text ends the post's name; the line breaks after it become spaces in the
    // message. The last row has a single break and no blank line, so the name stays empty and the
    // message keeps its break. Of the two wordings in brackets, vorn_female gets the first,
    // vorn_male and vorn_unknown the second.
    struct row {
        std::optional<vorn_gender> gender;
        std::string first_name;
        std::string_view text;
        std::string_view name;
        std::string_view message;
    } rows[] = {
        {vorn_female, "Ada", "", "He Ada", "flew Test mission! Well done"},
        {vorn_male, "100% Ada", "", "She 100% Ada", "flew Test mission! Well done"},
        {vorn_unknown, "", "", "She", "flew Test mission! Well done"},
        {vorn_female, "Ada", "{0}\nflew {1}", "", "Ada\nflew Test mission"},
    };
    for (const row& row : rows) {
        SCOPED_TRACE(row.first_name);
        // The replaced text stays in force for later rows, so a row that relies on the text from
        // test_types has to come before this one.
        if (!row.text.empty())
            play(fmt::format("string test_post \"{}\"", replace_all(std::string(row.text), "\n", "\\n")));
        // The profile carries the player's own id, because the post is worded for the player.
        user_profile profile{.uid = framework().networks().get_user_id()};
        if (row.gender) {
            profile.first_name = row.first_name;
            profile.gender = *row.gender;
            framework().networks().add_profile(profile);
        }
        const auto post = mission_wall_post(spaceport_chain(), "test_mission", "[test]");
        ASSERT_TRUE(post);
        // An empty first name leaves a space after "She", which trimming removes before the
        // comparison.
        EXPECT_EQ(trimmed(post->at("post_name")), row.name);
        EXPECT_EQ(post->at("message"), row.message);
        EXPECT_EQ(post->at("post_description"), row.message);
        EXPECT_EQ(post->at("icon"), framework().application().textures_download_url + "test_mission.png");
        EXPECT_EQ(post->at("type"), "wall_post");
        EXPECT_EQ(post->at("link"), "nolink");
    }
}

TEST_F(mission_complete_test, the_wall_post_picture_is_the_file_name_after_the_last_slash)
{
    // Nothing is added to or cut from the last part: without an extension in the config there is
    // none in the link, the dot in v1.2 does not matter, and a trailing slash leaves an empty file
    // name.
    for (const auto& [image, file] : {
             std::pair{"posts/v1.2/{mission_name}", "test_mission"},
             std::pair{"posts/{mission_name}", "test_mission"},
             std::pair{"{mission_name}.png", "test_mission.png"},
             std::pair{"posts/", ""},
         }) {
        SCOPED_TRACE(image);
        // The doubled braces become single ones in the script. The braces inside image are left
        // alone, since fmt does not parse its arguments.
        play(fmt::format(R"(config spaceport_config {{"missions": {{"test_mission": {{"rewards": {{}}}}}},
            "posting": {{"text_key": "test_post", "posting_image": "{}"}}}})",
            image));
        const auto post = mission_wall_post(spaceport_chain(), "test_mission", "[test]");
        ASSERT_TRUE(post);
        EXPECT_EQ(post->at("icon"), framework().application().textures_download_url + file);
    }
}

TEST_F(mission_complete_test, a_chain_without_posting_posts_nothing)
{
    // The new config replaces the earlier one as a whole, so the posting entry from test_types no
    // longer applies.
    play(R"(config spaceport_config {"missions": {"test_mission": {"rewards": {"coins": 10}}}})");
    EXPECT_FALSE(mission_wall_post(spaceport_chain(), "test_mission", "[test]"));
    EXPECT_TRUE(logged("[test] posting_config is null"));
}

} // namespace
} // namespace city::spaceport
