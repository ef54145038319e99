#pragma once

#include "engine/bare_game.h"
#include "engine/model/rooms_api.h"
#include "support/containers.h"

namespace city {

/// "name=value name=value", as a command's parameters: a name may stand more than once.
inline command_params params_of(std::string_view text)
{
    command_params params;
    for (const std::string& word : split_keeping_empty(text, ' ')) {
        if (word.empty())
            continue;
        const auto equals = word.find('=');
        if (equals == std::string::npos)
            fail("\"{}\" is no name=value", word);
        params.add(word.substr(0, equals), word.substr(equals + 1));
    }
    return params;
}

/// The far end that hands out fields: it answers a travel on the next turn with the player's state, an empty field,
/// and the owner and room that the travel names.
class field_handout : public travel_link {
public:
    void request_field(std::int64_t serial, const travel_destination& destination) override
    {
        asked.push_back(destination);
        framework().post([serial, destination] {
            state_node state = framework().game_state().save();
            state_node& arrived = state.child("country");
            arrived.remove_children("field");
            arrived.set_attribute("owner_id", destination.owner_id).set_attribute("room_id", destination.room_id);
            framework().rooms_api().on_arrival(serial, std::move(state));
        });
    }

    std::vector<travel_destination> asked;
};

/// The engine with the objects, types and state that a test of its own commands declares: every type comes from the
/// test, every object is placed through the engine's object factory and field, every travel is answered by the
/// test's own far end, and every command goes through the command processor to the fake server link.
class native_game : public bare_game {
protected:
    native_game()
    {
        load(R"("user_id": "1001", "owner_id": "1001", "room_id": 0)");
        m_engine.rooms_api().set_link(&m_fields);
    }
    ~native_game() override { m_engine.rooms_api().set_link(nullptr); }

    /// The server's word on an object that stands: its attributes ("last_pick_time=5") are merged in.
    void answer_object(object_id id, std::string_view attributes)
    {
        state_node object("object");
        object.set_attribute("id", id);
        const command_params given = params_of(attributes);
        for (const auto& [name, value] : given.all())
            object.set_attribute(name, value);
        state_node response("response");
        response.child("country").child("field").append(std::move(object));
        const state_node before = saved_object(id);
        m_engine.game_state().apply_response(response);
        require_stored(id, given, before);
    }

    /// Schedules one of the engine's own commands, "name param=value ...", as its caller would: the object that
    /// "item_id" names is the command's.
    void schedule_native(std::string_view line)
    {
        const auto space = line.find(' ');
        const std::string name(line.substr(0, space));
        const command_params params = params_of(space == std::string_view::npos ? "" : line.substr(space + 1));
        if (!contains(processor().native_command_names(), name))
            fail("the engine has no command {}", name);
        vorn_command command = vorn_command::native(name, params);
        command.item_id = params.find_integer("item_id").value_or(0);
        schedule(std::move(command));
    }

    /// The command is refused with exactly that message, and once its refusal has been answered, nothing is sent and
    /// the state is as it was.
    void expect_refused(std::string_view line, std::string_view message)
    {
        SCOPED_TRACE(line);
        const state_node before = m_engine.game_state().save();
        m_last_refusal.clear();
        m_sent.clear();
        schedule_native(line);
        settle();
        const std::string name(line.substr(0, line.find(' ')));
        EXPECT_EQ(m_last_refusal, fmt::format("refused {}: {}", name, message));
        EXPECT_THAT(m_sent, testing::IsEmpty());
        EXPECT_TRUE(m_engine.game_state().save() == before);
    }

    /// The command goes out with the parameters given: its local processing accepted it.
    void expect_sent(std::string_view line)
    {
        SCOPED_TRACE(line);
        m_last_refusal.clear();
        m_sent.clear();
        schedule_native(line);
        EXPECT_EQ(m_last_refusal, "");
        ASSERT_EQ(m_sent.size(), 1u);
        const auto space = line.find(' ');
        EXPECT_EQ(m_sent[0].name, line.substr(0, space));
        const command_params given = params_of(space == std::string_view::npos ? "" : line.substr(space + 1));
        for (const command_params::param& each : given.all())
            EXPECT_TRUE(std::ranges::any_of(m_sent[0].params.all(),
                [&](const command_params::param& sent) { return sent.name == each.name && sent.value == each.value; }))
                << each.name << "=" << each.value << " is not in " << m_sent[0].params.to_text();
    }

    /// Turns until every travel has been answered.
    void arrive()
    {
        for (int turn = 0; turn < 10 && m_engine.rooms_api().is_travelling(); ++turn)
            m_engine.turn();
        m_engine.turn();
    }

    field_handout m_fields;

private:
    /// A misspelt attribute fails the test: the object as saved holds each one given that is not 0 or empty, unless
    /// it held it before, as a flag that is saved only while it is off.
    void require_stored(object_id id, const command_params& given, const state_node& before = state_node())
    {
        const state_node object = saved_object(id);
        for (const auto& [name, value] : given.all())
            if (name != "id" && value != "0" && !value.empty() && !object.find_attribute(name) &&
                !before.find_attribute(name))
                fail("object {} keeps no {}", id, name);
    }
};

/// A command, the message of its refusal, and what is set before it; the setting stays for the cases after.
struct refusal_case {
    std::function<void()> setup;
    std::string_view command;
    std::string_view refusal;
};

} // namespace city
