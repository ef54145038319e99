/*
 * Gives tests an engine whose time and server answers they control. A test loads a state, runs
 * rules as the command "trial" and moves the clock by hand, while the fixture stands in for the
 * server and records what is sent. Callbacks and the log's sink write into the fixture's own
 * lists, which the test then compares.
 */
#pragma once

#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"

#include <gmock/gmock.h>

namespace city {

inline json_value json_of(std::string_view text)
{
    return json_value::parse(text).value();
}

// Members come without outer braces: "coins": 5 becomes {"country": {"coins": 5}}.
inline state_node country_of(std::string_view members)
{
    return state_node::from_json("state", json_of(fmt::format(R"({{"country": {{{}}}}})", members)).view());
}

/// The engine alone, without features, and a server that answers only when the test does.
class bare_game : public testing::Test, server_link {
protected:
    bare_game()
    {
        // Any fault logged fails the running test, while a refusal is an expected outcome, kept
        // for the test to compare. A later refusal overwrites it.
        m_engine.log().set_sink([this](const log_line& line) {
            EXPECT_NE(line.kind, log_kind::fault) << line.text;
            if (line.text.starts_with("refused "))
                m_last_refusal = line.text;
        });
        processor().set_server_link(this);
    }
    // The sink holds this fixture, so it is taken out before the members go.
    ~bare_game() override { m_engine.log().set_sink({}); }

    command_processor& processor() { return m_engine.cmd_processor(); }
    void load(std::string_view members) { m_engine.game_state().load(country_of(members)); }
    void add_type(std::string name, std::string_view record)
    {
        m_engine.object_factory().add_object_type(std::move(name), json_of(record));
    }

    // The whole time passes in one step, followed by a single turn; wait(0) runs a turn with the
    // clock standing still.
    void wait(millis time)
    {
        m_engine.clock().advance(time);
        m_engine.turn();
    }

    /// Processes a command with these rules.
    void run(const std::function<void(local_state&)>& rules, vorn_cmd_local_status status = cmd_local_processed)
    {
        processor().add_native_command("trial", [&](const command_params&, local_state& state, delegate_obj_info&) {
            rules(state);
            return status;
        });
        schedule(vorn_command::native("trial"));
    }

    callback noting(std::string step)
    {
        return [this, step] { m_steps.push_back(step); };
    }
    // Empties the list as it returns it, so the next check sees only later steps.
    std::vector<std::string> take_steps() { return std::exchange(m_steps, {}); }

    // These stand before the engine so that they outlive it: members are destroyed in reverse
    // order.
    std::vector<std::string> m_steps;
    std::vector<wire_command> m_sent;
    std::string m_last_refusal;
    engine m_engine{"data"};

private:
    // Records without answering, so a command stays unanswered until the test replies.
    void send(const wire_command& command) override { m_sent.push_back(command); }
};

} // namespace city
