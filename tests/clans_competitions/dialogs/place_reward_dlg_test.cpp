/*
 * Checks the window that presents a competition reward: which kind of reward its parameters
 * describe, the texts and pictures it chooses, its reward cells, and the flight of the rewards
 * before it closes. The kind and the picture name come from static functions and are tested
 * without a window; the rest opens the dialog through the fixture's open and looks at widgets by
 * step text. Closing depends on the flight: a window whose rewards are flying stays open until
 * they are done, one without such rewards closes directly.
 */
#include "clans_competitions/dialogs/clans_competition_place_reward_dlg.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

using kind = clans_competition_place_reward_dlg::reward_kind;

TEST(place_reward_kind, presence_of_the_fields_decides)
{
    // Fields left out of an initializer are absent, which is not the same as 0: a place of 0 is
    // still a place and a rating of 0 still a season. Place outranks rating, and rating outranks
    // exp: exp 0 with rating 10 is a season, while exp alone is an extra reward. A person alone
    // decides nothing.
    const struct {
        reward_window_params params;
        kind expected;
    } cases[] = {
        {{.place = 3, .exp = 100, .rating = 500}, kind::place_and_extra},
        {{.place = 0}, kind::place},
        {{.place = 2, .rating = 40}, kind::place},
        {{.rating = 0}, kind::season},
        {{.exp = 0, .rating = 10}, kind::season},
        {{.exp = 300}, kind::extra},
        {{.person = "clan_person"}, kind::none},
    };
    for (const auto& each : cases)
        EXPECT_EQ(clans_competition_place_reward_dlg::kind_of(each.params), each.expected);
}

// The cottage type is added to each preparation, so that a reward can name a building with a
// description of its own.
class place_reward_dlg_test : public game_test {
protected:
    explicit place_reward_dlg_test(std::string_view preparation = "")
        : game_test(fmt::format(R"({}
            type built_cottage {{"type_id": 9801, "kind": "vorn_city_object_base", "shop_department": "houses",
                "create": true, "description": "Cottage"}})",
              preparation))
    {
    }

    clans_competition_place_reward_dlg& open(std::vector<reward_entry> rewards, reward_window_params params = {})
    {
        // The dialog gets its rewards and parameters on creation, and settle() comes before the
        // lookup so that callers receive a window that is ready to be checked.
        create_dialog(ui_clans_competition_place_reward_dlg,
            ui_clans_competition_place_reward_params{.m_rewards_list = std::move(rewards), .m_params = params})
            .do_modal();
        settle();
        return *desktop()
                    .find_child(ui_clans_competition_place_reward_dlg)
                    .scripting_object<clans_competition_place_reward_dlg>();
    }
};

TEST_F(place_reward_dlg_test, the_person_picture_gets_what_its_name_lacks)
{
    // The front part and the ending are added independently, each only if missing, so a complete
    // name comes back unchanged. An empty name stays empty and leaves an error in the log.
    EXPECT_EQ(clans_competition_place_reward_dlg::get_person_texture("clan_person"), "complete_clan_person_legs");
    EXPECT_EQ(clans_competition_place_reward_dlg::get_person_texture("complete_clan_person_legs"),
        "complete_clan_person_legs");
    EXPECT_EQ(clans_competition_place_reward_dlg::get_person_texture("clan_person_legs"), "complete_clan_person_legs");
    EXPECT_EQ(clans_competition_place_reward_dlg::get_person_texture(""), "");
    EXPECT_TRUE(logged("[ui_clans_competition_place_reward_dlg] error: person is nil"));
}

class place_reward_dlg_tablet_test : public place_reward_dlg_test {
protected:
    place_reward_dlg_tablet_test() : place_reward_dlg_test("device tablet") {}
};

TEST_F(place_reward_dlg_tablet_test, a_complex_reward_names_the_mark_and_the_place_in_tablet_pictures)
{
    // Place and exp together give the combined text, with 300 as the mark and 2 as the place; the
    // rating of 70 does not appear in it. No image_prize is passed, so its texture stays hidden.
    open({{"coins", 500}}, {.place = 2, .exp = 300, .rating = 70, .person = "clan_person"});
    play(
        R"(expect widget description caption="Congratulations, your state overcame the mark in the 300 experience and took the 2 place in the competitions. Take awards!"
        expect widget image_prize image_name=clans_competitions_complete_icon_competitions_ipad
        expect widget bot_image_small texture_name=complete_clan_person_legs_ipad
        expect hidden image_prize_texture)");
}

TEST_F(place_reward_dlg_test, cells_show_count_name_and_info_as_their_item_asks)
{
    open({{"gold", 1200}, {"built_cottage", 1}, {"season_medal", 2}, {"no_such_item", 4}}, {.place = 1});
    // The count is written without grouping, x1200, and the single cottage has an empty count
    // label. The unknown item comes last, so its missing cell leaves no gap between the others.
    play(R"(expect widget cell_0/label_count caption=x1200
        expect hidden cell_0/info_button
        expect widget cell_1/label_count caption=""
        expect widget cell_1/widget_label caption=Cottage
        expect visible cell_1/info_button
        expect widget award_widget_2 texture_name=shop_season_medal
        expect widget cell_2/label_count caption=x2)");
    EXPECT_FALSE(desktop().find_child("cell_3"));
    play("tap cell_2/info_button");
    play("expect window object_info_msgbox");
}

TEST_F(place_reward_dlg_test, a_short_row_stands_in_the_middle)
{
    open({{"gold", 1}}, {.place = 1});
    const list_widget spinboard(at("spinboard"));
    // A single cell leaves visible_count - 1 cells empty, and half of their width goes to its
    // left. With 5 visible cells of width 100, for example, the row would start at 200 less the
    // spacing.
    EXPECT_DOUBLE_EQ(
        spinboard.rect().x, (spinboard.visible_count() - 1) * spinboard.cell_width() / 2 - spinboard.item_spacing());
}

TEST_F(place_reward_dlg_test, only_rewards_with_a_cell_and_an_info_fly_and_once)
{
    auto& window = open({{"no_such_item", 4}, {"season_medal", 2}}, {.exp = 100});
    // Marks the point from which the flights below are looked for.
    mark();
    // Both calls report a flight, but the steps below find one flight of the medal and no second.
    // The unknown item has no cell to fly from.
    EXPECT_TRUE(window.show_barn_update_animation(true, true));
    EXPECT_TRUE(window.show_barn_update_animation(true, true));
    play(R"(expect flight season_medal
        expect not flight
        expect window ui_clans_competition_place_reward_dlg)");
    // The close request comes while the medal is in the air, so the window must still be there
    // right after it and be gone once the 3s have passed.
    window.close_window();
    play(R"(expect window ui_clans_competition_place_reward_dlg
        wait 3s
        expect closed ui_clans_competition_place_reward_dlg)");
}

TEST_F(place_reward_dlg_test, with_nothing_to_fly_the_window_ends_at_once)
{
    // A rating of 0 still selects the season text, which then names 0 points. The only reward is
    // unknown, so there is nothing that could fly.
    auto& window = open({{"no_such_item", 4}}, {.rating = 0, .image_prize = "clans_season_2"});
    play(R"(expect widget image_prize_texture image_name=clans_season_2
        expect widget description caption="Your state earned 0 season points and receives the following rewards")");
    // False tells that no flight was started. The call alone does not close the window; that takes
    // the tap on the close button.
    EXPECT_FALSE(window.show_barn_update_animation(false, true));
    play("expect window ui_clans_competition_place_reward_dlg");
    play(R"(tap dialog.close_button
        expect not flight
        expect closed ui_clans_competition_place_reward_dlg)");
}

} // namespace
} // namespace city::clans_competitions
