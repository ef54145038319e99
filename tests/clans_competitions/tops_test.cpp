/*
 * Checks how the tops of clans are requested, kept and answered. A test lines up HTTP answers,
 * calls the manager with callbacks that record their results in the fixture, and lets the game
 * settle. Calling `mark` before a request limits `traced` to what follows, which is how the tests
 * prove that an answer came without the network. The recorded lists and counters add up over a
 * test, so later expectations include the earlier calls.
 */
#include "clans_competitions/clans_competitions_commands.h"
#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_parser.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/startup/startup_platform.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

/// A page of the group top with clans numbered from `first`.
std::string top_page(int first, int count, bool has_many)
{
    // Ratings fall as ids rise, so the rows are already in the order of a top. A count of 0 gives
    // a page with an empty list. The page expires after 600 seconds, which is why the tests below
    // wait 601.
    json_value rows = json_value::array();
    for (int id = first; id < first + count; ++id)
        rows.push(json_value::object().set("neighborhood_id", id).set("name", "Clan").set("rating_exp", 1000 - id));
    return json_value::object().set("top_list", rows).set("has_many", has_many).set("expire", 600).dump();
}

// Clan 7 has an escaped name, a negative difference and an emblem written as JSON inside an
// attribute. Clan 12 has no name or emblem, and clan 14 has no place, which keeps it out of the
// list by place.
constexpr std::string_view world_top_file = R"(<?xml version="1.0"?>
<top><neighborhoods>
  <clan id="7" name="Reed &amp; Valley" rating_score="900" rating_place="1" place_diff="-2"
        emblem="{&quot;bg_index&quot;: 3}"/>
  <clan id="12" rating_score="800" rating_place="2"/>
  <clan id="14" rating_score="700"/>
</neighborhoods></top>)";

class tops_test : public game_test {
protected:
    tops_test() { play("include ../../scenarios/clans_competitions/competitions.steps"); }

    clans_competitions_manager& manager() { return *clans_competitions_utils::get_clans_competitions_manager(); }

    // Notes the number of rows of each answer, so the list shows both how often and with how much
    // the caller was answered. The callbacks capture the fixture, so an exchange has to end before
    // the test does.
    top_callbacks<group_top> group_callbacks()
    {
        return {.success_callback = [this](const group_top& top) { group_answers.push_back(top.top_list->size()); },
            .error_callback = [this] { ++errors; }};
    }

    top_callbacks<world_top> world_callbacks()
    {
        return {.success_callback = [this](const world_top& top) { world_answers.push_back(top); },
            .error_callback = [this] { ++errors; }};
    }

    // Having no place is an outcome of its own, counted apart from errors. A success may also come
    // with an empty place, so the whole optional is recorded.
    place_callbacks place_answers()
    {
        return {.success_callback = [this](const std::optional<top_place>& place) { places.push_back(place); },
            .error_callback = [this] { ++errors; },
            .no_top_place_callback = [this] { ++no_places; }};
    }

    std::vector<std::size_t> group_answers;
    std::vector<world_top> world_answers;
    std::vector<std::optional<top_place>> places;
    int errors = 0;
    int no_places = 0;
};

TEST_F(tops_test, the_group_top_comes_in_pages_until_one_says_no_more_or_brings_nothing)
{
    // The answers are used in the order given. The last page still claims that there is more but
    // has no rows, and that must end the paging, or the requests would go on without end.
    play(fmt::format("http answer get_top {}\nhttp answer get_top {}\nhttp answer get_top {}", top_page(1, 50, true),
        top_page(51, 50, true), top_page(200, 0, true)));
    mark();
    manager().get_top_data(group_callbacks());
    settle();
    const auto requests = traced("http POST");
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_NE(requests[0].find("command=get_top&user_id=1001&iauth=***&neighborhood_id=7&cn_number=58&cn_group=4&"
                               "offset=0"),
        std::string::npos)
        << requests[0];
    // The offset is the number of rows received so far: 0, then 50, then 100. The caller is
    // answered once, with all 100 rows, and not page by page.
    EXPECT_NE(requests[1].find("offset=50"), std::string::npos);
    EXPECT_NE(requests[2].find("offset=100"), std::string::npos);
    EXPECT_EQ(group_answers, std::vector<std::size_t>{100});

    // Fresh, it answers at once and asks nothing.
    mark();
    manager().get_top_data(group_callbacks());
    EXPECT_TRUE(traced("http POST").empty());
    EXPECT_EQ(group_answers, (std::vector<std::size_t>{100, 100}));
}

TEST_F(tops_test, a_stale_group_top_answers_at_once_and_again_when_the_refresh_ends)
{
    play("http answer get_top " + top_page(1, 3, false));
    manager().get_top_data(group_callbacks());
    settle();
    // One second past the expiry of the page, so the next call finds the held top stale.
    wait(601'000);
    play("http answer get_top {\"error\": \"busy\"}");
    manager().get_top_data(group_callbacks());
    settle();
    // The first 3 is the download, the second the stale top given at once, and the third the same
    // top given again when the refresh fails. Having a stale top to give, the failure is not
    // reported as an error.
    EXPECT_EQ(group_answers, (std::vector<std::size_t>{3, 3, 3}));
    EXPECT_EQ(errors, 0);

    // One exchange at a time: the second caller gets the stale top in place of its error.
    play("http answer get_top " + top_page(1, 3, false) + " after 1s");
    mark();
    manager().get_top_data(group_callbacks());
    manager().get_top_data(group_callbacks());
    EXPECT_EQ(traced("http POST").size(), 1U);
    // Three answers are added to the three before, ahead of any reply: the stale top at once for
    // both callers, and once more for the second, whose request cannot start while the first is
    // under way.
    EXPECT_EQ(group_answers.size(), 6U);
    EXPECT_EQ(errors, 0);
    settle();

    // A refresh that brings a top replaces the stale one rather than adding to it.
    wait(601'000);
    group_answers.clear();
    play("http answer get_top " + top_page(10, 2, false));
    manager().get_top_data(group_callbacks());
    settle();
    // The 3 is the stale top and the 2 the new one; adding the pages to it would have given 5.
    EXPECT_EQ(group_answers, (std::vector<std::size_t>{3, 2}));
}

TEST_F(tops_test, a_group_top_brought_while_a_command_is_unanswered_stays_when_the_server_refuses_it)
{
    // A command that raises the clan's points, as a clan quest does, and that the server refuses a second later.
    framework().cmd_processor().add_native_command(
        "raise_points", [this](const command_params&, local_state&, delegate_obj_info&) {
            manager().update_clan_rating_exp(30, "1001");
            return cmd_local_processed_need_send;
        });
    play("server refuse raise_points after 1s\nhttp answer get_top " + top_page(1, 3, false));
    framework().cmd_processor().schedule(vorn_command::native("raise_points"));
    // Asked for while the command is still open, so the top arrives between the local change and
    // its undoing. Undoing the command must not take the top away with it.
    manager().get_top_data(group_callbacks());
    settle();
    EXPECT_EQ(group_answers, std::vector<std::size_t>{3});
    // Lets the second pass after which the server refuses. Until then the raised points are in the
    // document.
    wait(1000);
    EXPECT_EQ(manager().data().get_competitions_data()["groups_datas"]["58"]["rating_exp"].number(), 250)
        << "the refused points are gone";

    // The top that the answer brought is held, and answers at once without a request.
    mark();
    manager().get_top_data(group_callbacks());
    EXPECT_TRUE(traced("http POST").empty());
    EXPECT_EQ(group_answers, (std::vector<std::size_t>{3, 3}));
}

TEST_F(tops_test, the_world_top_is_read_from_memory_then_the_device_then_downloaded)
{
    mark();
    // The file is passed as a quoted argument of one step, so quotes and backslashes are escaped
    // and line breaks become spaces, which XML accepts between elements.
    play(fmt::format("http answer cn_common_top_57.xml \"{}\"", [] {
        std::string quoted;
        for (const char c : world_top_file) {
            if (c == '"' || c == '\\')
                quoted += '\\';
            quoted += c == '\n' ? ' ' : c;
        }
        return quoted;
    }()));
    manager().get_common_top_data(world_callbacks());
    settle();
    EXPECT_EQ(traced("http GET"),
        std::vector<std::string>{
            "http GET https://tops.invalid/assets/competitions_of_neighborhoods/cn_common_top_57.xml"});
    ASSERT_EQ(world_answers.size(), 1U);
    const world_top& top = world_answers[0];
    EXPECT_EQ(top.by_place.size(), 2U);
    EXPECT_EQ(top.by_id.at("7").name, "Reed & Valley");
    EXPECT_EQ(top.by_id.at("7").place_diff, -2);
    // Stops the test here if the emblem was not read, since the next line dereferences it.
    ASSERT_TRUE(top.by_id.at("7").emblem);
    EXPECT_EQ(top.by_id.at("7").emblem->bg_index, 3);
    EXPECT_FALSE(top.by_id.at("12").emblem);
    EXPECT_EQ(top.by_place.at(2).id, "12");

    // In memory: nothing is read or asked.
    mark();
    // The result is true when the top could be given without a download.
    EXPECT_TRUE(manager().get_common_top_data(world_callbacks()));
    EXPECT_TRUE(traced("http").empty());

    // From the device after a reset; a damaged file empties the folder and is fetched again.
    manager().reset_data();
    play("include ../../scenarios/clans_competitions/competitions.steps");
    mark();
    EXPECT_TRUE(manager().get_common_top_data(world_callbacks()));
    EXPECT_TRUE(traced("http").empty());
    const std::string path = clans_competitions_utils::get_common_top_file_full_path("57", std::nullopt);
    // The elements are left open, so the file cannot be read as XML. The reset after it is needed,
    // or the top in memory would answer and the file would not be looked at.
    documents().write_file(path, "<top><neighborhoods>");
    manager().reset_data();
    play("include ../../scenarios/clans_competitions/competitions.steps\nhttp refuse cn_common_top_57.xml");
    mark();
    manager().get_common_top_data(world_callbacks());
    settle();
    // The download is refused, so no new file is written and the damaged one must be gone. There
    // is one request and one error, with no second try.
    EXPECT_FALSE(documents().file_exist(path));
    EXPECT_EQ(traced("http GET").size(), 1U);
    EXPECT_EQ(errors, 1);
}

TEST_F(tops_test, top_files_are_named_by_calculation_and_revision_and_a_strange_revision_is_refused)
{
    namespace utils = clans_competitions_utils;
    // Without a calculated competition the name is the plain one, even when a revision is given.
    // With both, the revision appears in the file name and again as a folder in the network path.
    EXPECT_EQ(utils::get_common_top_file_name(std::nullopt, std::nullopt), "cn_common_top.xml");
    EXPECT_EQ(utils::get_season_top_file_name(std::nullopt, "3"), "cn_season_top.xml");
    EXPECT_EQ(utils::get_common_top_file_name("57", "3"), "cn_common_top_57.rev_3.xml");
    EXPECT_EQ(utils::get_competition_net_path("cn_common_top_57.rev_3.xml", "3"),
        "https://tops.invalid/assets/competitions_of_neighborhoods/rev/3/cn_common_top_57.rev_3.xml");
    EXPECT_EQ(utils::get_competition_net_path("cn_season_top_57.xml", std::nullopt),
        "https://tops.invalid/assets/competitions_of_neighborhoods/cn_season_top_57.xml");

    // The revision becomes part of a path, so one with dots and slashes must be refused before
    // anything is requested. The caller still gets an answer, through the error callback.
    play(R"(state {"country": {"competitions_of_neighborhoods": {"$text": {"last_calculated_state": 57,
        "file_revision": "../../up"}}}})");
    mark();
    manager().get_common_top_data(world_callbacks());
    settle();
    EXPECT_TRUE(traced("http").empty());
    EXPECT_EQ(errors, 1);

    // The calculated competition names the file too: one that is not a number is no calculation at all.
    play(R"(state {"country": {"competitions_of_neighborhoods": {"$text": {"last_calculated_state": "../57"}}}})");
    mark();
    manager().get_common_top_data(world_callbacks());
    settle();
    EXPECT_TRUE(traced("http").empty());
    EXPECT_EQ(errors, 2);
}

TEST_F(tops_test, every_value_of_a_top_request_is_encoded_so_that_none_adds_parameters)
{
    // Holds the characters that mean something in a query, a space, and a letter outside ASCII,
    // which is encoded as its two UTF-8 bytes, C3 and A9. Unencoded, the `&` would start a
    // parameter `x` of its own.
    constexpr std::string_view hostile = "7&x=1#y%z é";
    constexpr std::string_view encoded = "7%26x%3D1%23y%25z%20%C3%A9";
    namespace commands = clans_competitions_commands;
    mark();
    commands::send_get_top_request(hostile, hostile, hostile, hostile, {});
    commands::send_get_common_top_place_request(hostile, {});
    commands::send_get_season_top_place_request(hostile, hostile, {});
    settle();
    const std::string_view server = "http POST https://game.invalid/competitions_of_neighborhoods?command=";
    // Compares whole lines in the order of the calls, so a parameter too many would show as well
    // as a wrong value.
    EXPECT_EQ(traced("http POST"),
        (std::vector<std::string>{
            fmt::format("{0}get_top&user_id=1001&iauth=***&neighborhood_id={1}&cn_number={1}&cn_group={1}&offset={1}",
                server, encoded),
            fmt::format("{}get_common_top_place&user_id=1001&iauth=***&neighborhood_id={}", server, encoded),
            fmt::format(
                "{0}get_season_top_place&user_id=1001&iauth=***&neighborhood_id={1}&cn_season_number={1}", server, encoded),
        }));
}

TEST_F(tops_test, a_clans_place_comes_with_its_neighbours_and_no_place_is_no_error)
{
    play(R"(http answer get_common_top_place {"top_place_data": {"neighborhood_id": 7, "rating_place": 5,
        "rating_score": 300, "next_neighborhoods": [4, 3], "previous_neighborhoods": [9]}})");
    manager().get_common_top_place_data("7", place_answers());
    settle();
    ASSERT_EQ(places.size(), 1U);
    ASSERT_TRUE(places[0]);
    EXPECT_EQ(places[0]->neighborhood_id, "7");
    ASSERT_EQ(places[0]->next_neighborhoods.size(), 2U);
    // Places are counted from the clan's own place 5: the next clans get 4 and 3, and the previous
    // one gets 6. That last one has id 9, which shows that the place comes from the position in
    // the list and not from the id.
    EXPECT_EQ(places[0]->next_neighborhoods[0].rating_place, 4);
    EXPECT_EQ(places[0]->next_neighborhoods[1].rating_place, 3);
    EXPECT_EQ(places[0]->previous_neighborhoods.at(0).rating_place, 6);

    // This error text means that the clan has no place and must reach its own callback. Another
    // text, such as the one at the end of this test, counts as an error.
    play(R"(http answer get_common_top_place {"error": "No top place"})");
    manager().get_common_top_place_data("12", place_answers());
    settle();
    EXPECT_EQ(no_places, 1);
    EXPECT_EQ(errors, 0);

    // The season place answers with what is held first, then says there is none.
    play(R"(http answer get_season_top_place {"error": "No top place"})");
    manager().get_season_top_place_data("12", place_answers());
    settle();
    // One entry is from the first request and the other is the empty place that was held for the
    // season; the refused common request added none.
    EXPECT_EQ(places.size(), 2U);
    EXPECT_FALSE(places[1]);
    EXPECT_EQ(no_places, 2);

    play(R"(http answer get_common_top_place {"error": "internal"})");
    manager().get_common_top_place_data("14", place_answers());
    settle();
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace city::clans_competitions

namespace city::clans_competitions {
namespace {

// Sets the tablet device before the tests run, which gives the image names their `_ipad` ending.
class league_tablet_test : public game_test {
protected:
    league_tablet_test() : game_test("device tablet") {}
};

TEST_F(league_tablet_test, a_league_is_named_and_pictured_by_its_number)
{
    namespace utils = clans_competitions_utils;
    // League 0 is a real league with an image and a name, so a missing league has to be told apart
    // from it and gives empty text.
    EXPECT_EQ(utils::get_league_image_name(std::nullopt), "");
    EXPECT_EQ(utils::get_league_name_text(std::nullopt), "");
    EXPECT_EQ(utils::get_league_image_name(0), "clans_competitions_league_icon_0_ipad");
    // Without a configured string the name is built from the number; once a string for league 2
    // exists, its text is used.
    EXPECT_EQ(utils::get_league_name_text(0), "League0 name");
    play("string *СityClansCompetitionsLeagueName2 \"Silver league\"");
    EXPECT_EQ(utils::get_league_name_text(2), "Silver league");
}

} // namespace
} // namespace city::clans_competitions
