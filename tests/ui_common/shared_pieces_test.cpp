/*
 * Tests three pieces shared between dialogs: the reward flight, the mechanics info window and the
 * object info box. The flight is tried in a small window defined here, which can start it from a
 * button or while closing. The other two are opened with types, strings and lists set up by
 * script, and the captions and pictures they choose are read back.
 */
#include "engine/model/object_factory.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "ui_common/boxes/object_info_box.h"
#include "ui_common/mechanics_info.h"
#include "ui_common/reward_flight.h"

namespace city {
namespace {

// The two are set separately, so a test can ask for more prizes than there are pictures to fly
// from.
struct prize_params {
    std::vector<std::string> prizes;
    int pictures = 0;
};

/// Its button flies from the tagged pictures, and closing it flies from their rectangles.
class prize_window final : public dialog, public prize_params {
    void on_init_dialog() override
    {
        host().set_theme_flags(theme_flag_close).set_rect({0, 0, 400, 300});
        // Picture n carries the award tag for n, by which the flight and on_end_dialog find it.
        for (int index = 0; index < pictures; ++index)
            view().create_child(rectangle{60.0 * index, 100, 50, 50}).set_tag(award_widget_tag(index));
        view().create_child(rectangle{0, 0, 90, 40}).set_tag("take").set_action([this] {
            m_flight.fly_tagged_or_close(prizes);
        });
    }

    // Returns false while a flight has been started, which keeps the window open until it lands,
    // and true when nothing flies, which lets it close at once.
    bool on_end_dialog() override
    {
        flying_rewards rewards;
        // The size before the insertion is the index of the prize: 0 for the first, 1 for the
        // second.
        for (const std::string& prize : prizes)
            rewards.emplace_back(prize, find_child(award_widget_tag(static_cast<int>(rewards.size()))));
        return !m_flight.fly(rewards);
    }

    reward_flight m_flight{*this};
};

class reward_flight_test : public game_test {
protected:
    reward_flight_test()
    {
        framework().modules().add<prize_window>("prize_window");
        play("set level 1");
    }
};

TEST_F(reward_flight_test, one_flight_runs_and_closing_waits_for_it)
{
    // Either start must lead to the same end. The further taps on both controls come during the
    // flight and must neither start a second one nor close the window early.
    for (const char* start : {"tap take", "tap dialog.close_button"}) {
        show_dialog("prize_window", prize_params{{"coins", "exp"}, 2});
        play(start);
        play(R"(
            tap take
            tap dialog.close_button
            expect window prize_window
            expect flight coins,exp
            expect not flight
            wait 2s
            expect not window)");
    }
}

TEST_F(reward_flight_test, with_nothing_to_fly_the_window_closes_at_once)
{
    // Without parameters there are no prizes and no pictures, so the button closes the window
    // directly.
    show_dialog("prize_window");
    play("tap take\n expect not window");
    // Two prizes but one picture: the second has nowhere to fly from, and then neither flies.
    show_dialog("prize_window", prize_params{{"coins", "exp"}, 1});
    play("tap dialog.close_button\n expect not window\n expect not flight");
}

using mechanics_info_test = game_test;

TEST_F(mechanics_info_test, the_list_must_fit_the_window)
{
    // A list holds the pictures, a title and one caption per picture: 3 + 1 + 3 makes seven, 4 + 1
    // + 4 makes nine. Eight fits neither exactly.
    play(R"(
        config mechanics_info_images {
            "seven": ["a", "b", "c", "*Title", "*1", "*2", "*Last"],
            "eight": ["a", "b", "c", "*Title", "*1", "*2", "*Last", "more"],
            "nine": ["a", "b", "c", "d", "*Title", "*1", "*2", "*3", "*Last"]}
        string *Last Profit
        set level 1)");
    EXPECT_FALSE(show_mechanics_info("unknown"));
    // Four steps need nine entries, so eight are too few.
    EXPECT_FALSE(show_mechanics_info("eight", {info_steps::four}));
    EXPECT_FALSE(show_mechanics_info("eight", {info_steps::by_length}));
    EXPECT_EQ(show_mechanics_info("seven", {info_steps::by_length}).tag(), "info_dlg_3_cells");

    // With the default steps, eight entries open three cells and the extra one is not used. The
    // title and first two captions have no text and take the defaults; *Last has one, so cell 3
    // shows Profit.
    show_mechanics_info("eight",
        {.default_title = "Airport", .default_captions = {"Make", "Send"}, .theme = lumo_dialog_theme_type::wood});
    play(R"(
        expect widget @window theme_type=wood
        expect widget caption caption=Airport
        expect widget cell_caption_2 caption=Send
        expect widget cell_caption_3 caption=Profit
        expect widget state_icon_1 image_name~_orange)");
    show_mechanics_info("nine", {info_steps::by_length});
    play("expect widget cell_caption_4 caption=Profit\n expect widget cell_image_4 texture_name=d");
}

using object_info_box_test = game_test;

TEST_F(object_info_box_test, only_a_clan_item_is_titled_by_its_hint)
{
    play(R"(
        string banner_hint "The clan's banner"
        type hinted {"kind": "city_neighborhood_item_info", "description": "Banner", "hint_description_template": "banner_hint"}
        type unhinted {"kind": "city_neighborhood_item_info", "description": "Flag", "hint_description_template": "none"}
        type plain {"description": "Plank", "shop_image_path": "plank", "hint_description_template": "banner_hint"}
        set level 1)");
    // Leaves the box open, so the scripts between the calls can check and close it.
    const auto title_of = [&](const object_info_msgbox_params& params) {
        return show_dialog(clans_competitions_object_info_msgbox, params).child("object_title").caption();
    };
    // Two things must hold for the hint to be the title: the clan kind, and a text under the
    // hint's key. "unhinted" lacks the text and "plain" lacks the kind, so both show their
    // description.
    EXPECT_EQ(title_of({find_info("hinted")}), "The clan's banner");
    play("expect text Information\n tap ok_button\n expect not window");
    EXPECT_EQ(title_of({find_info("unhinted")}), "Flag");
    play("tap close_button\n expect not window");
    EXPECT_EQ(title_of({.m_shop_item = {"Fountain"}}), "Fountain");
    EXPECT_EQ(title_of({find_info("plain")}), "Plank");
    play("expect widget plate_image texture_name=plank");
}

} // namespace
} // namespace city
