/*
 * Checks the helpers that turn clan data into text, keys, order and notices, mostly by comparing
 * results for inputs at the edges: zero, negative, null, or one step short of a limit. Two tests
 * need a running game, as the removal notice depends on the room the player is in and the tooltips
 * on the passing of time. The last test measures text length where several code points make up one
 * emoji.
 */
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "headless/game_driver.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood_utils {
namespace {

using clan_utils = game_test;

TEST_F(clan_utils, short_times_give_the_largest_whole_unit)
{
    // Units are cut off, not rounded: 90,000 seconds are 25 hours and give "1d", while 86,399 give
    // "23h". Zero, negative and absent times give an empty text.
    const std::pair<std::optional<double>, std::string_view> table[] = {{86'400, "1d"}, {90'000, "1d"}, {86'399, "23h"},
        {3'600, "1h"}, {3'599, "59m"}, {119, "1m"}, {60, "1m"}, {59, "59s"}, {0, ""}, {-1, ""}, {std::nullopt, ""}};
    for (const auto& [seconds, text] : table)
        EXPECT_EQ(message_time_to_short_str(seconds), text) << seconds.value_or(-99);
    EXPECT_EQ(message_time_to_str(-5), "");
    // The bytes C2 A0 are a no-break space in UTF-8, so the number and its unit stay on one line.
    EXPECT_EQ(get_ban_tooltip_text(3), "Your ban will be active for 3\xC2\xA0h");
    EXPECT_EQ(get_ban_tooltip_text(std::nullopt), "");
}

TEST_F(clan_utils, the_skin_generator_and_building_keys_match_the_servers)
{
    EXPECT_EQ(culc_seed(0), 123);
    // The two arguments lie 16,777 apart, so a negative one has to wrap round to the seed of its
    // positive partner.
    EXPECT_EQ(culc_seed(-1), culc_seed(16776));
    EXPECT_GE(culc_seed(-123456789), 0);
    EXPECT_EQ(culc_rund_number(0), 0);
    EXPECT_LT(culc_rund_number(16776), 10'000'000'000);
    EXPECT_EQ(culc_building_key(0, 0), "0");
    // The first number goes above bit 16 and the second fills the low 16 bits, here 196,608 + 5 =
    // 196,613. A negative second number is masked, so -1 becomes 65,535 and its sign does not
    // spill into the first.
    EXPECT_EQ(culc_building_key(3, 5), std::to_string((3 << 16) | 5));
    EXPECT_EQ(culc_building_key(0, -1), std::to_string(0xFFFF));
    EXPECT_EQ(culc_building_key(1, 32767), std::to_string((1 << 16) | 0x7FFF));
    EXPECT_EQ(culc_building_key(2, -32768), std::to_string((2 << 16) | 0x8000));
}

TEST_F(clan_utils, entered_names_lose_white_space_at_their_ends_only)
{
    EXPECT_EQ(get_filtered_neighborhood_text(std::nullopt), "");
    // White space covers the no-break space as well as tab and blank, and in the next case the
    // ideographic space, which takes three bytes. The double blank inside the name stays.
    EXPECT_EQ(get_filtered_neighborhood_text(" \t\xC2\xA0 "), "");
    EXPECT_EQ(get_filtered_neighborhood_text("\xE3\x80\x80Reed  Valley\n"), "Reed  Valley");
    EXPECT_EQ(get_filtered_neighborhood_text(" \xFF "), "\xFF") << "a broken byte is no space";
    EXPECT_EQ(get_country_name_by_index("Korea (South)"), "KoreaSouth");
    EXPECT_EQ(get_player_info_name(nullptr), "Player");
}

// Equal records must compare false both ways, as a sort's comparator has to be a strict weak
// ordering.
TEST_F(clan_utils, search_results_go_by_experience_then_by_gifts)
{
    neighborhood_info a{.mr_stat = 5, .exp = 10};
    neighborhood_info b{.mr_stat = 7, .exp = 10};
    EXPECT_TRUE(sort_neighborhood_search(b, a));
    EXPECT_FALSE(sort_neighborhood_search(a, b));
    b.mr_stat = 5;
    EXPECT_FALSE(sort_neighborhood_search(a, b));
    EXPECT_FALSE(sort_neighborhood_search(b, a));
    b.exp = 11;
    EXPECT_TRUE(sort_neighborhood_search(b, a));
}

TEST_F(clan_utils, picked_resources_come_from_the_drops_before_the_sale_price)
{
    const object_info& with_drops = framework().object_factory().add_object_type("probe_contract",
        json_value::parse(R"({"type_id": 9901, "cost_sell_game": 40, "exp": 2, "drops": {"pick": {"fieldstone": 3}}})")
            .value());
    // The drops replace the sale price and the experience altogether: neither the 40 coins nor the
    // 2 exp of this type appear beside the fieldstone.
    EXPECT_EQ(get_picked_resources(&with_drops, 0), (std::vector<picked_resource>{{"fieldstone", 3}}));
    const object_info& plain = framework().object_factory().add_object_type(
        "plain_contract", json_value::parse(R"({"type_id": 9902, "cost_sell_game": 40, "exp": 2})").value());
    EXPECT_EQ(get_picked_resources(&plain, 0), (std::vector<picked_resource>{{"coins", 40}, {"exp", 2}}));
    EXPECT_TRUE(get_picked_resources(nullptr, 0).empty());
}

TEST_F(clan_utils, a_removal_notice_waits_outside_the_room_and_shows_one_at_a_time)
{
    play("set room 2");
    show_remove_user_from_neighborhood_msg("Mira [sex:he|she]", std::nullopt, vorn_female);
    EXPECT_TRUE(framework().message_queue().has_waiting_message("remove_user_from_neighborhood"));
    play("set room 200");
    // With an empty reason the notice is the plain sentence; a reason adds the "Solution" part.
    show_remove_user_from_neighborhood_msg("");
    ASSERT_TRUE(framework().windows().find_window("remove_user_from_neighborhood")) << "in the room, at once";
    play("expect text \"You are excluded from the state.\"");
    show_remove_user_from_neighborhood_msg("again");
    play("tap ok_button");
    play("expect sent neighborhood_accept_kick user_id=1001 only_head=1");
    // The first notice was queued and not lost, so it comes up once the one on screen has been
    // answered. Its bracketed part is shown as it was given.
    play("set room 2");
    settle();
    play("expect text \"You are excluded from the state . Solution: Mira [sex:he|she].\"");
}

// All three are added at once, yet each waits for its predecessor: one is seen at first, two after
// 500 ms, three after 1,000 ms, since the earlier ones are still on screen.
TEST_F(clan_utils, queued_tooltips_start_as_the_one_before_begins_to_drift)
{
    const tooltip_colors colors{rgba::from_shares(1, 1, 1), rgba::from_shares(0, 0, 0)};
    for (const std::string_view text : {"one", "two", "three"})
        add_queued_tooltip(text, {500, 300}, colors);
    const auto shown = [] {
        return std::ranges::count_if(
            desktop().children(), [](const widget& each) { return each.tag() == "city_tooltip"; });
    };
    EXPECT_EQ(shown(), 1);
    wait(500);
    EXPECT_EQ(shown(), 2);
    wait(500);
    EXPECT_EQ(shown(), 3);
    wait(3000);
    EXPECT_EQ(shown(), 0);
    add_queued_tooltip("four", {500, 300}, colors);
    EXPECT_EQ(shown(), 1) << "the queue was empty again";
}

TEST_F(clan_utils, free_space_needs_a_record_and_a_free_place)
{
    EXPECT_FALSE(check_if_neighborhood_has_free_space(nullptr, {}));
    neighborhood_info full;
    // Thirty users fill a clan, so removing one is enough to open a place. A null record counts as
    // having none.
    for (int member = 0; member < 30; ++member)
        full.users[std::to_string(member)] = {};
    EXPECT_FALSE(check_if_neighborhood_has_free_space(&full, {}));
    full.users.erase("0");
    EXPECT_TRUE(check_if_neighborhood_has_free_space(&full, {}));
}

} // namespace
} // namespace city::neighborhood_utils

#include "engine/platform/emoji.h"

namespace city {
namespace {

TEST(emoji_length, a_sequence_of_joined_or_modified_emoji_counts_once)
{
    // Skin tones, variation selectors and joiners add nothing to the length. The last text is
    // split into two literals because "b" is a hex digit and would be read as part of the escape
    // \xFF.
    const std::pair<std::string_view, int> table[] = {
        {"", 0}, {"Reed", 4}, {"\xC3\xA7\x61", 2}, // a two-byte letter
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},   // a thumb with a skin tone
        {"\xE2\x9D\xA4\xEF\xB8\x8F", 1},           // a heart with its variation selector
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1}, // a joined family
        {"a\xFF"
         "b",
            3}, // a broken byte is one
    };
    for (const auto& [text, length] : table)
        EXPECT_EQ(emoji::len(text), length) << text;
}

} // namespace
} // namespace city
