#pragma once

#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/ui/text_measure.h"
#include "engine/ui/widget.h"
#include "support/fixed_width_text.h"
#include "engine/ui/windows.h"
#include "support/text.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace city {

inline json_value json_of(std::string_view text)
{
    return json_value::parse(text).value();
}

inline state_node country_of(std::string_view members)
{
    return state_node::from_json("state", json_of(fmt::format(R"({{"country": {{{}}}}})", members)).view());
}

/// The renderer's measure of a text, plain enough to reckon by hand: the fixed-width layout of `support/`, every
/// character half as wide as the font is large and a line 1.2 times as high.
class half_em_text final : public text_measure {
public:
    vector2 measure(std::string_view text, const font_info& font, double width) const override
    {
        return fixed_width_text_size(text, font.size, width);
    }
};

/// The engine alone, without features and without the headless host: the links and services it needs are the test's
/// own fakes, and the server answers only when the test does. A fault that the test did not take fails it.
class bare_game : public testing::Test, server_link {
protected:
    bare_game()
    {
        m_engine.log().set_sink([this](const log_line& line) {
            if (line.kind == log_kind::fault)
                m_faults.push_back(line.text);
            else
                m_lines.push_back(line.text);
            if (line.text.starts_with("refused "))
                m_last_refusal = line.text;
        });
        processor().set_server_link(this);
        m_engine.plug_in<text_measure>(&m_text);
    }
    ~bare_game() override
    {
        m_engine.windows().close_all_modals();
        m_engine.turn();
        m_engine.plug_in<text_measure>(nullptr);
        m_engine.log().set_sink({});
        for (const std::string& fault : m_faults)
            ADD_FAILURE() << fault;
    }

    command_processor& processor() { return m_engine.cmd_processor(); }
    void load(std::string_view members) { m_engine.game_state().load(country_of(members)); }
    void add_type(std::string name, std::string_view record)
    {
        m_engine.object_factory().add_object_type(std::move(name), json_of(record));
    }

    void wait(millis time)
    {
        m_engine.clock().advance(time);
        m_engine.turn();
    }

    /// Turns with no time passing, so that what was posted runs and what was freed is gone.
    void settle()
    {
        m_engine.turn();
        m_engine.turn();
    }

    /// A finger's press and release at the middle of the widget, then a turn.
    void tap(const widget& target)
    {
        const vector2 point = center_of(target.screen_rect());
        m_engine.windows().touch({point, touch_action_press});
        m_engine.windows().touch({point, touch_action_release});
        m_engine.turn();
    }

    /// Whether a line of the log, other than a fault, holds the piece.
    bool logged(std::string_view piece) const
    {
        return std::ranges::any_of(m_lines, [&](const std::string& line) { return contains_text(line, piece); });
    }

    /// Takes the faults that hold the piece, so that they do not fail the test; whether there was one.
    bool take_fault(std::string_view piece)
    {
        return std::erase_if(m_faults, [&](const std::string& fault) { return contains_text(fault, piece); }) > 0;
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
    std::vector<std::string> take_steps() { return std::exchange(m_steps, {}); }

    half_em_text m_text;
    std::vector<std::string> m_steps;
    std::vector<wire_command> m_sent;
    std::string m_last_refusal;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_faults;
    /// The tests' own data (layouts and settings), never the sample city's.
    engine m_engine{"tests/engine/data"};

private:
    void send(const wire_command& command) override { m_sent.push_back(command); }
};

} // namespace city
