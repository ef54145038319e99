/*
 * Runs a test against a headless game: scenario text drives it, and the results are read back from
 * the driver's recorded lines. Most queries look only at lines since the last mark, a position
 * they share, so moving it in `heard` or `expect_refused` changes what the others see. The
 * destructor turns leftover faults and unused scripted replies into test failures.
 */
#include "harness/game_test.h"

#include "features/register.h"
#include "engine/model/game_state.h"
#include "headless/finger.h"
#include "headless/game_driver.h"
#include "headless/scenario/player.h"
#include "headless/widget_path.h"
#include "support/text.h"

namespace city {

// The header declares m_driver before m_engine, so the driver is built before `framework()` is
// asked for the engine; swapping the members would reverse that.
game_test::game_test(std::string_view preparation)
    : m_driver(std::make_unique<headless::game_driver>(
          headless::game_setup{.register_features = register_features, .reads_all_data = true})),
      m_engine(framework())
{
    headless::scenario_player(*m_driver).play(preparation, "preparation");
    m_driver->start();
    // Keeps what the start itself traced out of the test's first queries.
    mark();
}

game_test::~game_test()
{
    // This turn comes before the faults are collected, so that one raised in it still fails the
    // test.
    m_engine.turn();
    for (const std::string& fault : m_driver->lines().take_faults())
        ADD_FAILURE() << fault;
    // A reply scripted for a command that never came tests nothing.
    auto untaken = m_driver->server().take_untaken_replies();
    std::ranges::move(m_driver->chat_server().take_untaken_refusals(), std::back_inserter(untaken));
    for (const std::string& reply : untaken)
        ADD_FAILURE() << reply;
}

namespace {

/// The caller's file as seen from the checkout's root, where the tests run: the compiler cache may hand out an object
/// built in another checkout, with that checkout's path baked in.
std::string from_checkout_root(std::string_view file)
{
    // The last match counts, so a checkout that itself lies under a tests directory works:
    // "/a/tests/b/tests/harness/x.cpp" gives "tests/harness/x.cpp". A path without a match stays
    // whole.
    const std::size_t tests = file.rfind("/tests/");
    return std::string(tests == std::string_view::npos ? file : file.substr(tests + 1));
}

} // namespace

void game_test::play(std::string_view lines, const char* file, int line)
{
    headless::scenario_player player(*m_driver);
    // A reply scripted in one call may be meant for a command sent in a later one, so the check
    // for unused replies waits for the destructor.
    player.leave_untaken_replies_to_caller();
    player.play(lines, from_checkout_root(file), line);
}

void game_test::tap(const widget& target)
{
    headless::finger::tap(center_of(target.screen_rect()));
    m_engine.turn();
}

widget game_test::at(std::string_view path)
{
    return headless::require_widget(path);
}

void game_test::settle()
{
    m_driver->settle();
}

void game_test::wait(millis time)
{
    m_driver->wait(time);
}

void game_test::mark()
{
    m_driver->lines().mark();
}

std::vector<std::string> game_test::sent() const
{
    std::vector<std::string> names = traced("sent");
    // From "sent put item_id=9501" the first step leaves "put item_id=9501" and the second "put".
    // A name without parameters has no space left and stays whole.
    for (std::string& name : names) {
        name.erase(0, name.find(' ') + 1);
        name = name.substr(0, name.find(' '));
    }
    return names;
}

const command_params& game_test::last_sent(std::string_view name) const
{
    const auto& received = m_driver->server().received();
    const auto last =
        std::find_if(received.rbegin(), received.rend(), [&](const auto& each) { return each.name == name; });
    // The server's list is not cut at the mark, so a command found there may be older; the trace
    // check accepts the name only if it was also sent since the mark.
    if (last == received.rend() || traced(fmt::format("sent {}", name)).empty())
        fail("{} has not been sent", name);
    return last->params;
}

std::string game_test::last_refusal() const
{
    constexpr std::string_view before_message = ": ";
    const auto refusals = traced("refused");
    // Cuts at the first separator, so a later ": " inside the message is kept.
    return refusals.empty() ? "" : refusals.back().substr(refusals.back().find(before_message) + before_message.size());
}

void game_test::expect_refused(std::string_view command, std::string_view message)
{
    // The call to play below reports this function's own position, so the trace is what tells
    // which command failed.
    SCOPED_TRACE(command);
    const state_node before = framework().game_state().save();
    // Without this, an older refusal with the same text could satisfy the check, and an older
    // command would count as sent.
    mark();
    play("schedule " + std::string(command));
    EXPECT_EQ(last_refusal(), message);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(framework().game_state().save() == before);
}

std::vector<std::string> game_test::traced(std::string_view beginning) const
{
    return m_driver->lines().since_mark([&](const log_line& line) { return headless::is_trace_of(line, beginning); });
}

std::string game_test::heard()
{
    std::vector<std::string> sounds;
    for (const std::string& line : traced("sound"))
        sounds.push_back(replace_all(replace_all(line, "sound ", ""), "music/", ""));
    // A second call therefore tells only newer sounds, but `sent` and `traced` also lose what came
    // before.
    mark();
    return join(sounds, "; ");
}

bool game_test::logged(std::string_view piece) const
{
    return !m_driver->lines()
                .since_mark([&](const log_line& line) { return headless::is_log_with(line, piece); })
                .empty();
}

bool game_test::take_fault(std::string_view piece)
{
    // Faults taken here are no longer left for the destructor to report.
    return !m_driver->lines().take_faults(piece).empty();
}

} // namespace city
