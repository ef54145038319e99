/*
 * Checks how chest rewards are presented and when a chest is taken without a tap. The first tests
 * open the animation and the rewards window directly with made-up reward lists and look at layout,
 * scrolling, closing and cost. The later ones load a full chest and change the version or the
 * clan, then watch whether a take command goes out. Windows opened by one step must be closed
 * before the next, since widgets are looked up by name.
 */
#include "engine/model/game_state.h"
#include "engine/platform/versions.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::chest_bank {
namespace {

class chest_bank_rewards : public game_test {
protected:
    // The preparation goes to the base constructor, so a derived fixture can choose the device
    // before the test body runs.
    explicit chest_bank_rewards(std::string_view preparation = "") : game_test(preparation) {}

    /// Where each reward's picture springs to, once the opening has run.
    std::vector<vector2> reward_offsets(int count)
    {
        std::vector<vector2> offsets;
        // The shift sits on the parent of each picture, not on the picture itself, hence the step
        // up with get_parent.
        for (int index = 0; index < count; ++index)
            offsets.push_back(at(fmt::format("anim_reward_image_{}", index)).get_parent().transform().translate);
        return offsets;
    }
};

TEST_F(chest_bank_rewards, the_opening_lays_out_its_rewards_in_one_or_two_lines)
{
    chest_bank_utils::show_chest_bank_animation({{{"coins", 5}}, {{"gold", 1}}, {{"exp", 9}}}, 2);
    play("wait 2s");
    // Columns are 120 apart and moved by 17, so three rewards stand at -103, 17 and 137, all on
    // one line.
    const double cell = 120;
    const double center = -160;
    EXPECT_EQ(reward_offsets(3), (std::vector<vector2>{{-cell + 17, center}, {17, center}, {cell + 17, center}}));
    play(
        "expect widget anim_reward_image_2 texture_name=icon_exp\nexpect widget chest_cap image_name=chest_bank_cap_2_fr_10");
    play("try-tap @window\nexpect flight\nwait 2s\nexpect closed chest_bank_animation_open_dlg");

    chest_bank_utils::show_chest_bank_animation(
        {{{"coins", 5}}, {{"gold", 1}}, {{"exp", 9}}, {{"fieldstone", 2}}, {{"roof_slate", 1}}}, 1);
    // Five rewards break into three and two. The shorter line is centred anew with a shift of 51,
    // which puts its two pictures at -69 and 51, still 120 apart.
    play("wait 3s");
    const std::vector<vector2> five = reward_offsets(5);
    EXPECT_EQ(five[0], vector2(-cell + 17, -110)) << "three in the top line";
    EXPECT_EQ(five[3], vector2(-cell + 51, -210)) << "two in the low line";
    EXPECT_EQ(five[4], vector2(51, -210));
}

TEST_F(chest_bank_rewards, a_window_without_rewards_closes_at_once)
{
    // Both ways of showing rewards refuse an empty list with their own log message, and neither
    // leaves a window open that would wait for a tap.
    chest_bank_utils::show_chest_bank_animation({}, 1);
    chest_bank_utils::show_rewards_dlg({}, 1);
    settle();
    EXPECT_TRUE(logged("error: chest_rewards is empty"));
    EXPECT_TRUE(logged("error: rewards is nil!"));
    play("expect not window");
}

TEST_F(chest_bank_rewards, sending_many_rewards_to_the_storage_costs_in_proportion_to_them)
{
    const double growth = growth_per_item(1'000, [&](int count) {
        chest_bank_utils::show_chest_bank_animation(reward_list(count, {{"coins", 5}}), 1);
        play("wait 2s");
        // Only the tap that starts the flight is timed; the opening before it and the flight after
        // it stay outside. The window must be gone before the next count is measured.
        const double seconds = seconds_of([&] { play("try-tap @window"); });
        play("expect flight\nwait 3s\nexpect not window");
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(chest_bank_rewards, more_than_four_rewards_scroll_between_arrows)
{
    // Six entries go in and five cells are expected, so the list is filtered before the cells are
    // counted. Five is still past the four that fit without arrows.
    chest_bank_utils::show_rewards_dlg({{{"coins", 5}}, {{"gold", 1}}, {{"exp", 9}}, {{"fieldstone", 2}},
                                           {{"chest_bank_lantern", 1}}, {{"nothing", 1}}},
        3);
    settle();
    play(R"(
expect widget spinboard cell_count=5
expect visible arrow_button_left
expect widget chest_image texture_name=chest_bank_success_icon_3
expect hidden spinboard/3/info_button
back
expect flight
wait 3s
expect closed chest_bank_success_dlg
)");
}

class chest_bank_tablet : public chest_bank_rewards {
protected:
    // The device has to be known when the game starts, so it travels through the preparation and
    // not through a step in the test.
    chest_bank_tablet() : chest_bank_rewards("device tablet") {}
};

TEST_F(chest_bank_tablet, the_tablet_bounces_further_and_reads_its_own_stars)
{
    chest_bank_utils::show_chest_bank_animation({{{"coins", 5}}}, 1);
    play("wait 2s\nexpect trace particles play");
    // A single reward stands in the middle column, which the tablet moves by -12, where the
    // default device has 17.
    EXPECT_EQ(reward_offsets(1).front().x, -12);
    EXPECT_EQ(at("chest_body").image_name(), "chest_bank_body_1_ipad");
}

TEST_F(chest_bank_rewards, a_version_without_the_chest_bank_never_shows_it_nor_saves_it)
{
    play("include ../../../scenarios/neighborhood/chest_bank_full.steps");
    m_engine.version_provider().set_class_supported("chest_bank", false);
    // A second manager is built after support is switched off and given the real save with its
    // full chest. That it stays inactive and writes no JSON is thus due to the version and not to
    // missing data.
    chest_bank_manager locked;
    locked.on_init_script(m_engine);
    locked.parse_game_state(m_engine.game_state().save());
    EXPECT_FALSE(locked.is_active());
    EXPECT_FALSE(locked.need_show_chest_bank());
    EXPECT_FALSE(locked.get_chests_json());
    EXPECT_TRUE(logged("[chest_bank_manager_private] this version is't supported "));
    EXPECT_TRUE(chest_bank_utils::get_chest_bank_manager()->is_active()) << "the game's own was allowed at its start";
}

TEST_F(chest_bank_rewards, a_filled_chest_of_a_clan_the_player_has_left_is_taken_by_itself)
{
    play("include ../../../scenarios/neighborhood/chest_bank_full.steps");
    // Loading a full chest of the player's own clan must not take it. The mark then limits the
    // next check to what the loss of the clan causes.
    play("expect not sent nd_chest_get_reward\nmark");
    // An empty clan list means the player belongs to none, while the chest data still names the
    // former clan.
    play(R"(state {"country": {"neighborhoods": {"$text": []}}})");
    play("expect sent nd_chest_get_reward nd_chest_number=1 total_points=400\nexpect window chest_bank_success_dlg");
}

/// After a leave, which clears the first parse's mark, a second leave finds it clear: the chest of the former clan
/// is taken at once, but not in the clan room, where the take waits for the next parse.
class chest_bank_leave : public chest_bank_rewards, public testing::WithParamInterface<int> {};

TEST_P(chest_bank_leave, takes_the_former_clans_chest_at_once_but_not_in_the_clan_room)
{
    const int room = GetParam();
    play(fmt::format("include ../../../scenarios/neighborhood/chest_bank_full.steps\nset room {}\nmark", room));
    // The first leave sends nothing and only clears the mark; the notification below acts as the
    // second leave.
    neighborhood_utils::get_neighborhood_manager()->on_remove_self();
    play("wait 1s\nexpect not sent nd_chest_get_reward\nmark");
    play("notify neighborhood_manager on_leave_neighborhood\nwait 100ms");
    // A refused command counts as well as a sent one, because the question is whether a take was
    // tried and not whether it succeeded.
    const std::size_t tries = traced("refused nd_chest_get_reward").size() + traced("sent nd_chest_get_reward").size();
    EXPECT_EQ(tries, room == 200 ? 0U : 1U);
}

// Room 200 is the clan room, where no try is expected; room 0 stands for a place outside it, where
// one is.
INSTANTIATE_TEST_SUITE_P(rooms, chest_bank_leave, testing::Values(0, 200));

} // namespace
} // namespace city::chest_bank
