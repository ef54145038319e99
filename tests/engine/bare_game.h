#pragma once

#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/notifications.h"
#include "engine/packages.h"
#include "engine/recording_links.h"
#include "engine/ui/text_measure.h"
#include "engine/ui/widget.h"
#include "engine/ui/windows.h"
#include "support/fixed_width_text.h"
#include "support/lifetime.h"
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
/// own fakes, and the server answers only when the test does (`answer`). A fault that the test did not take fails it.
/// It watches the command processor, which tells it of every refusal.
class bare_game : public testing::Test, server_link, command_watcher {
protected:
    bare_game()
    {
        m_engine.log().set_sink([this](const log_line& line) {
            if (line.kind == log_kind::fault)
                m_faults.push_back(line.text);
            else
                m_lines.push_back(line.text);
        });
        processor().set_server_link(this);
        processor().set_watcher(this);
        m_engine.plug_in<file_api>(&m_documents);
        m_engine.plug_in<device_effects>(&m_effects);
        m_engine.plug_in<text_measure>(&m_text);
        m_engine.notify_center().subscribe(m_hearing,
            [this](const notification& event) { m_notified.push_back(event.provider_id + " " + event.event_id); });
    }
    ~bare_game() override
    {
        m_engine.windows().close_all_modals();
        m_engine.turn();
        processor().set_watcher(nullptr);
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

    /// Places an object of the type with these state attributes, such as `{"id": 901, "state": 5}`; its times count
    /// from now. Without an id it takes the next free one. An attribute that the object does not keep fails the test.
    game_object& place(std::string_view type_name, std::string_view attributes = "{}")
    {
        const object_info* info = find_info(type_name);
        if (!info)
            fail("there is no object type {}", type_name);
        const state_node node = state_node::from_json("object", json_of(attributes).view());
        const std::optional<object_id> id = to_integer(node.get_attribute("id"));
        processor().rebase_timers();
        game_object& placed = field().create_object(*info, node, id);
        const state_node kept = saved_object(placed.id());
        for (const auto& [name, value] : node.attributes())
            if (name != "id" && value != "0" && !value.empty() && !kept.find_attribute(name)) {
                field().remove_object(placed.id());
                fail("{} keeps no {}", type_name, name);
            }
        return placed;
    }

    /// The node at that path of the state as the game saves it, such as "country/quests/901"; the test ends when
    /// there is none.
    state_node saved_node(std::string_view path)
    {
        const state_node state = m_engine.game_state().save();
        const state_node* node = &state;
        for (const std::string& name : split_keeping_empty(path, '/'))
            if (!(node = node->find(name)))
                fail("the state has no {}", path);
        return *node;
    }

    /// The object's record as the game saves it; the test ends when it is not saved.
    state_node saved_object(object_id id)
    {
        const state_node objects = saved_node("country/field");
        for (const state_node& each : objects.get_childs_vector())
            if (each.get_integer("id") == id)
                return each;
        fail("object {} is not saved", id);
    }

    /// The names of the commands sent so far, in order.
    std::vector<std::string> sent_names() const
    {
        std::vector<std::string> names;
        for (const wire_command& command : m_sent)
            names.push_back(command.name);
        return names;
    }

    /// The last command of that name that was sent; the test ends when there is none.
    const wire_command& last_sent(std::string_view name) const
    {
        const auto found = std::ranges::find(m_sent.rbegin(), m_sent.rend(), name, &wire_command::name);
        if (found == m_sent.rend())
            fail("no command {} was sent", name);
        return *found;
    }

    /// Answers the oldest command of that name that has no answer yet, as the server would; the game hears the
    /// answer on its next turn. The test ends when there is no such command.
    void answer(std::string_view name, bool is_success = true, std::optional<state_node> response = {})
    {
        const auto found = std::ranges::find(m_unanswered, name, &wire_command::name);
        if (found == m_unanswered.end())
            fail("no command {} waits for its answer", name);
        const std::int64_t serial = found->serial;
        m_unanswered.erase(found);
        processor().on_answer({serial, is_success, std::move(response)});
    }

    /// Confirms every command that waits for its answer, in the order they were sent.
    void answer_all()
    {
        for (const wire_command& command : std::exchange(m_unanswered, {}))
            processor().on_answer({command.serial, true, {}});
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

    /// Processes a command with these rules, which it keeps: run again behind a refusal, it runs by them again.
    void run(std::function<void(local_state&)> rules, vorn_cmd_local_status status = cmd_local_processed)
    {
        m_trials.push_back({std::move(rules), status});
        processor().add_native_command(
            "trial", "", [this](const command_params& params, local_state& state, delegate_obj_info&) {
                const trial& own = m_trials.at(static_cast<std::size_t>(params.integer("trial")));
                own.rules(state);
                return own.status;
            });
        schedule(vorn_command::native("trial", {{"trial", static_cast<std::int64_t>(m_trials.size() - 1)}}));
    }

    callback noting(std::string step)
    {
        return [this, step] { m_steps.push_back(step); };
    }
    std::vector<std::string> take_steps() { return std::exchange(m_steps, {}); }

    struct trial {
        std::function<void(local_state&)> rules;
        vorn_cmd_local_status status;
    };
    std::vector<trial> m_trials;
    half_em_text m_text;
    /// The documents and the device's effects, which outlast the engine.
    held_documents m_documents;
    recording_effects m_effects;
    std::vector<std::string> m_steps;
    std::vector<wire_command> m_sent;
    /// "provider event" of each notification, in the order they were fired.
    std::vector<std::string> m_notified;
    /// "refused NAME: REASON", as the command processor tells of the last refusal.
    std::string m_last_refusal;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_faults;
    lifetime m_hearing;
    std::vector<wire_command> m_unanswered;
    /// Commands that the watcher leaves out, and the serial of the last, where it holds them open.
    std::set<std::string, std::less<>> m_left_out;
    bool m_holds_left_out = false;
    std::int64_t m_held = 0;
    /// The tests' own data (layouts and settings), never the sample city's.
    folder_package m_package{"tests/engine/data"};
    engine m_engine{m_package};

private:
    void send(const wire_command& command) override
    {
        m_sent.push_back(command);
        m_unanswered.push_back(command);
    }
    bool on_local_processing(std::string_view name) override { return !m_left_out.contains(name); }
    void on_refusal_steps(std::int64_t, bool is_left_out, bool are_done) override
    {
        m_lines.push_back(
            fmt::format("refusal steps{}{}", is_left_out ? " of one left out" : "", are_done ? " done" : ""));
    }
    bool holds_left_out(std::int64_t serial) override
    {
        m_held = serial;
        return m_holds_left_out;
    }
    void on_local_refusal(std::string_view name, std::string_view reason) override
    {
        m_last_refusal = fmt::format("refused {}: {}", name, reason);
    }
    void on_local_acceptance(std::string_view) override {}
};

} // namespace city
