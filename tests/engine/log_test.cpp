#include "engine/log.h"
#include "harness/game_test.h"

namespace city {
namespace {

using prefixed_log = game_test;

TEST_F(prefixed_log, each_line_begins_with_its_prefix_whether_formatted_here_or_before)
{
    constexpr prefixed_error log_error{"[road] "};
    constexpr prefixed_verbose log_general{"general", "[road] "};
    const std::string formatted_before = "stop {7}";

    log_error("no stop {}", 7);
    log_error(formatted_before);
    log_error("a literal {as it stands}");
    log_general("{} stops", 3);

    for (const std::string_view line :
        {"[road] no stop 7", "[road] stop {7}", "[road] a literal {as it stands}", "[road] 3 stops"})
        EXPECT_TRUE(logged(line)) << line;
}

} // namespace
} // namespace city
