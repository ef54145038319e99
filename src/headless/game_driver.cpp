/*
 * Runs the engine turn by turn against a server of its own and advances its clock by hand in
 * `wait`. A turn counts as quiet when it adds no trace line to the transcript, and `settle` relies
 * on that to know when to stop. `start` or `start_from` comes before any waiting, since the
 * features and the state are loaded there.
 */
#include "headless/game_driver.h"

#include "engine/city_data.h"
#include "engine/clock.h"
#include "engine/model/game_state.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "headless/platform/headless_device.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

/// A posted task may post another without leaving a line, so one quiet turn proves little.
constexpr int quiet_turns_to_settle = 3;
/// A module may well do something on every turn.
constexpr int most_turns_to_settle = 50;

constexpr millis frame_time = 20;
constexpr millis frame_by_frame_time = 5 * ms_per_second;
constexpr int long_turns_per_doubling = 16;

} // namespace

game_driver::game_driver(game_setup setup)
    : m_setup(std::move(setup)), m_assets(m_setup.data_folder), m_engine(m_assets, headless_start)
{
    m_lines.on_line = m_setup.on_line;
    m_engine.log().set_sink([this](const log_line& line) { m_lines.add(line); });
    // The scenarios' steps ask which texts and preferences the game has read.
    m_engine.strings().remember_asked();
    m_engine.preferences().remember_asked();
    add_responders(m_server);
    if (m_setup.add_own_responders)
        m_setup.add_own_responders(m_server);
    if (m_setup.watch_refusals)
        m_refusals.emplace(m_server);
    m_engine.check_plugs();
}

game_driver::~game_driver()
{
    // The sink holds `this`, so it is taken out before the members it writes to are destroyed.
    m_engine.log().set_sink({});
}

void game_driver::start()
{
    if (m_is_started)
        return;
    start_from(m_engine.game_state().initial_state());
    settle();
    // Checked after settling, so that what the first turns read counts too.
    if (m_setup.reads_all_data)
        m_engine.data().require_all_read(m_engine.game_state().save().to_json());
}

void game_driver::start_from(const state_node& state)
{
    m_is_started = true;
    m_platform.configure();
    m_setup.register_features(m_engine);
    m_engine.game_state().load(m_server.transmit(state));
}

bool game_driver::turn()
{
    const std::size_t before = m_lines.trace_count();
    m_engine.turn();
    return m_lines.trace_count() != before;
}

void game_driver::settle()
{
    int quiet = 0;
    for (int turns = 0; turns < most_turns_to_settle && quiet < quiet_turns_to_settle; ++turns)
        quiet = turn() ? 0 : quiet + 1;
    // At the limit of 50 turns, a single quiet turn at the end is enough to count as settled.
    m_has_settled = quiet > 0;
}

void game_driver::wait(millis time)
{
    for (millis gone = 0; gone < time;) {
        // The first 5 seconds take 250 steps of 20 ms. After that each step is a sixteenth of the
        // time gone, about 312 ms at first, so a day takes little more than 400 steps. The last
        // step is cut to end exactly on `time`.
        const millis step =
            std::min(time - gone, gone < frame_by_frame_time ? frame_time : gone / long_turns_per_doubling);
        m_engine.clock().advance(step);
        gone += step;
        if (turn())
            settle();
    }
    settle();
}

void game_driver::wait(millis time, millis turn_length)
{
    for (millis gone = 0; gone < time;) {
        // A length of zero becomes 1 ms, or the loop would never end. Waiting 2500 ms in turns of
        // 1000 steps by 1000, 1000 and 500.
        const millis step = std::min(time - gone, std::max<millis>(turn_length, 1));
        m_engine.clock().advance(step);
        gone += step;
        if (turn())
            settle();
    }
    settle();
}

} // namespace city::headless
