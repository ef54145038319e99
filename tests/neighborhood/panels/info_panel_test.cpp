#include "clan_screens.h"
#include "engine/platform/requests.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/ui_neighborhood_info.h"
#include "neighborhood/panels/user_table_delegate.h"

namespace city::neighborhood {
namespace {

class info_panel : public clan_screens {
protected:
    using clan_screens::clan_screens;

    widget shown(std::string_view tag) { return at(fmt::format("neighborhood_info_widget_place/{}", tag)); }
};

TEST_F(info_panel, the_own_clans_buttons_line_up_to_the_left_of_the_last_one_placed)
{
    play("open show_neighborhood_show_dlg id=7");
    const std::array<std::string_view, 4> placed{"capital_button_medium", "invite_friends_button",
        "edit_neighborhood_button", "leave_neighborhood_button_small"};
    for (const std::string_view tag : placed)
        EXPECT_TRUE(shown(tag).visible()) << tag;
    EXPECT_FALSE(shown("join_neighborhood_button").visible());
    EXPECT_FALSE(shown("leave_neighborhood_button").visible()) << "one who may invite has the small one";
    // Each button moves left by the width of every one placed after it, and the gap.
    EXPECT_EQ(shown("leave_neighborhood_button_small").rect().x, 740);
    EXPECT_EQ(shown("edit_neighborhood_button").rect().x, 660 - 130);
    EXPECT_EQ(shown("invite_friends_button").rect().x, 660 - 130 - 210);
    EXPECT_EQ(shown("capital_button_medium").rect().x, 660 - 130 - 210 - 210);
}

TEST_F(info_panel, a_host_may_show_the_competition_points_and_the_unseen_emblems_mark)
{
    competitions().clan_rating = 12500;
    competitions().unseen_emblem = true;
    play("open show_neighborhood_show_dlg id=9");
    ui_neighborhood_info& panel = *get_ui_neighborhood_info();
    const widget place = at("neighborhood_info_widget_place");
    auto params = std::make_shared<ui_neighborhood_info_params>();
    params->active_neighborhood = neighborhood_utils::get_neighborhood_manager()->get_neighborhood_info("9", true);
    params->show_raiting_exp = true;
    panel.update_content(place, params);
    EXPECT_EQ(shown("neighborhood_exp_info_label").caption(), "12.5K");
    EXPECT_EQ(shown("neighborhood_exp_caption_label").caption(), "Competition expirience");
    EXPECT_TRUE(shown("uniq_emblem_item_alert").visible());
    EXPECT_TRUE(shown("join_neighborhood_button").visible()) << "a public clan";
    EXPECT_FALSE(shown("join_neighborhood_button").active()) << "the player has a clan";
    tap(shown("join_neighborhood_button"));
    play(R"(expect text "You can not join a new neighborhood until you will not leave the current")");
}

TEST_F(info_panel, a_button_is_placed_once)
{
    play("open show_neighborhood_show_dlg id=7");
    ui_neighborhood_info& panel = *get_ui_neighborhood_info();
    ui_neighborhood_info_params params;
    const widget leave = shown("leave_neighborhood_button_small");
    const widget edit = shown("edit_neighborhood_button");
    panel.add_button(edit, &params);
    const double edit_x = edit.rect().x;
    panel.add_button(leave, &params);
    panel.add_button(leave, &params);
    EXPECT_EQ(params.buttons_array.size(), 2U);
    EXPECT_EQ(edit.rect().x, edit_x - 130) << "moved once";
}

TEST_F(info_panel, an_invitation_opens_a_clan_whatever_the_players_level_while_it_has_room)
{
    // The player is in no clan, below the level of two clans that each invited him.
    play(R"(
set level 5
state {"country": {"neighborhoods": {"$text": [
  {"id": 14, "name": "Hill Guard", "level": 10, "access_type": 1, "users": {"3004": {"role": 2}}},
  {"id": 15, "name": "Quiet Lake", "level": 10, "access_type": 2, "users": {"3005": {"role": 2}}}]}}}
)");
    requests_controller& requests = framework().requests();
    for (const std::string_view id : {"14", "15"})
        requests.add_request(
            {fmt::format("r{}", id), "neighborhood_invite_request", "3004", {{"neighborhood_id", std::string(id)}}});

    play("open show_neighborhood_show_dlg id=14");
    EXPECT_FALSE(shown("neighborhood_join_request_button").visible()) << "an invitation takes the request's place";
    EXPECT_TRUE(shown("neighborhood_commit_invite_button").active());
    EXPECT_FALSE(shown("not_require_bg").visible());
    play("back");

    play("open show_neighborhood_show_dlg id=15");
    EXPECT_TRUE(shown("neighborhood_commit_invite_button").visible()) << "a private clan that invited him";
    EXPECT_FALSE(shown("not_require_bg").visible());
    tap(shown("neighborhood_commit_invite_button"));
    EXPECT_EQ(requests.requests_by_name("neighborhood_invite_request").size(), 1U) << "accepted";
}

class first_version_panel : public info_panel {
protected:
    first_version_panel()
        : info_panel(R"(config neighborhood_versions {"is_neighborhood_avaialable_by_version_2": false})")
    {
    }
};

TEST_F(first_version_panel, the_first_clan_version_counts_roles_and_has_no_capital)
{
    play("open show_neighborhood_show_dlg id=7");
    EXPECT_TRUE(shown("neighborhood_clan_info").visible());
    EXPECT_FALSE(shown("capital_button_small").visible());
    EXPECT_FALSE(shown("capital_button_medium").visible());
    EXPECT_TRUE(shown("leave_neighborhood_button").visible());
    EXPECT_EQ(shown("leader_count_label").caption(), "1");
    EXPECT_EQ(shown("member_count_label").caption(), "1");
    EXPECT_EQ(shown("co_leader_count_label").caption(), "0");
}

} // namespace
} // namespace city::neighborhood
