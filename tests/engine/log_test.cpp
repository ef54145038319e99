/*
 * Checks three promises of the log: trouble that comes before a sink is kept for the first one, a
 * prefix leads each line whichever way its text was made, and the player's token is masked. The
 * first test drives a logger of its own through set_sink and write. The other two go through the
 * engine's log, which the fixture has already given a sink, and ask afterwards whether a line was
 * logged.
 */
#include "engine/bare_game.h"
#include "engine/log.h"
#include "engine/platform/http.h"

namespace city {
namespace {

using prefixed_log = bare_game;

/// The host sets its sink once the engine is built and its state loaded: what went wrong before that, such as a
/// window of the engine whose layout is missing, still reaches it.
TEST(logger, the_first_sink_hears_first_what_went_wrong_before_it)
{
    logger log;
    // The text goes in as an argument of "{}", so braces or quotes inside it are never read as a
    // format.
    const auto write = [&](log_kind kind, std::string_view text) { log.write(kind, "", "{}", fmt::make_format_args(text)); };
    write(log_kind::trace, "opened hud");
    write(log_kind::fault, "no layout \"hud\"");
    write(log_kind::console, "started");
    write(log_kind::error, "no section quests");
    write(log_kind::warning, "an answer to command 3, which waits for none");

    std::vector<std::string> heard;
    log.set_sink([&](const log_line& line) { heard.push_back(line.text); });
    // With the sink set, a console line is heard at once, while "started", of the same kind but
    // written earlier, is dropped. The "shop" fault falls between two sinks and is not replayed to
    // the second.
    write(log_kind::console, "loaded");
    log.set_sink({});
    write(log_kind::fault, "no layout \"shop\"");
    log.set_sink([&](const log_line& line) { heard.push_back(line.text); });
    EXPECT_EQ(heard, (std::vector<std::string>{"no layout \"hud\"", "no section quests",
                         "an answer to command 3, which waits for none", "loaded"}))
        << "only what went wrong is kept, and only until a sink is first set";
}

TEST_F(prefixed_log, each_line_begins_with_its_prefix_whether_formatted_here_or_before)
{
    constexpr prefixed_error log_error{"[road] "};
    constexpr prefixed_verbose log_general{"general", "[road] "};
    const std::string formatted_before = "stop {7}";

    // Only a call with arguments fills in fields. Without them the text must pass untouched, since
    // "stop {7}" read as a format would ask for an argument that is not there.
    log_error("no stop {}", 7);
    log_error(formatted_before);
    log_error("a literal {as it stands}");
    log_general("{} stops", 3);

    for (const std::string_view line :
        {"[road] no stop 7", "[road] stop {7}", "[road] a literal {as it stands}", "[road] 3 stops"})
        EXPECT_TRUE(logged(line)) << line;
}

TEST_F(prefixed_log, no_line_shows_the_players_token_as_it_stands_or_in_an_address)
{
    // An empty token would leave nothing to mask, and the checks below would prove nothing.
    const std::string& token = framework().backend_connection().access_token;
    ASSERT_FALSE(token.empty());
    errlog("reply {{\"iauth\": \"{}\"}}", token);
    vrblog("general", "sent ?iauth={}&x=1", token);
    trace("http body token={}", token);

    // The mask must keep what surrounds the token: the closing quote in JSON, and "&x=1" after it
    // in an address.
    EXPECT_TRUE(logged(R"(reply {"iauth": "***"})"));
    EXPECT_TRUE(logged("sent ?iauth=***&x=1"));
    EXPECT_TRUE(logged("http body token=***"));
    EXPECT_FALSE(logged(token));
}

} // namespace
} // namespace city
