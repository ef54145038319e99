/*
 * Sends the player between rooms and fields and checks what changes on arrival, on refusal and
 * offline. Calls on rooms_api reach field_server through the travel_link; it posts its reply, and
 * on_arrival takes either a whole game state or nothing. The server makes that state from the
 * current one by swapping the field, so a field that was left can be found again on return. Tests
 * call settle after a trip, because nothing has moved until the turns have run.
 */
#include "engine/bare_game.h"
#include "engine/events.h"
#include "engine/model/rooms_api.h"
#include "engine/model/sales.h"
#include "engine/platform/device.h"

namespace city {
namespace {

/// The far end that hands out fields: it keeps the field that the player leaves, answers on a later turn, and
/// refuses while told to.
class field_server : public travel_link {
public:
    void request_field(std::int64_t serial, const travel_destination& destination) override
    {
        asked.push_back(fmt::format("{} room {}", destination.owner_id, destination.room_id));
        // Posted, so the reply comes on a later turn. The destination is captured by copy because
        // the reference may not last until then, and refusing is read only when the reply is sent.
        framework().post([this, serial, destination] {
            if (refusing)
                return framework().rooms_api().on_arrival(serial, std::nullopt);
            framework().rooms_api().on_arrival(serial, arrival(destination));
        });
    }

    bool refusing = false;
    std::vector<std::string> asked;

private:
    state_node arrival(const travel_destination& destination)
    {
        state_node state = framework().game_state().save();
        state_node& country = state.child("country");
        // The key is the place being left, which the game still holds at this point. The copy must
        // be made before the removal below, as the pointer leads into country.
        if (const state_node* field = country.find("field"))
            m_fields[{game().owner_id, game().room_id}] = *field;
        country.remove_children("field");
        // A place that was not left before has no stored field, so the player arrives on an empty
        // one.
        if (const auto left = m_fields.find({destination.owner_id, destination.room_id}); left != m_fields.end())
            country.append(left->second);
        country.set_attribute("owner_id", destination.owner_id).set_attribute("room_id", destination.room_id);
        return state;
    }

    std::map<std::pair<std::string, int>, state_node> m_fields;
};

class travel : public bare_game {
protected:
    travel()
    {
        add_type("kiosk", "{}");
        load(R"("user_id": "1", "owner_id": "1", "room_id": 0, "field": {"object": [{"id": 5, "type": "kiosk"}]})");
        m_engine.rooms_api().set_link(&m_server);
    }
    // m_server is destroyed before the members of the base class, so the link has to be cut first.
    ~travel() override { m_engine.rooms_api().set_link(nullptr); }

    /// Turns until every travel has been answered.
    void settle()
    {
        // The limit of 10 keeps a trip that gets no answer from hanging the test.
        for (int turn = 0; turn < 10 && m_engine.rooms_api().is_travelling(); ++turn)
            m_engine.turn();
        m_engine.turn();
    }

    field_server m_server;
};

TEST_F(travel, a_trip_loads_the_field_announces_the_room_and_then_calls_back)
{
    std::vector<std::string> heard;
    // Declared after heard and so destroyed before it, the vector that the callback fills.
    const lifetime listening;
    framework().notify_center().subscribe(listening, [&](const notification& event) {
        if (event.is(events::country_room_changed))
            heard.push_back("room changed to " + std::to_string(game().room_id));
    });
    const auto home_objects = field().get_objects().size();
    ASSERT_EQ(home_objects, 1U);

    framework().rooms_api().enter_room(
        3, [&] { heard.push_back("arrived"); }, [&] { heard.push_back("failed"); });
    EXPECT_EQ(game().room_id, 0) << "a travel takes at least a turn";
    settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"room changed to 3", "arrived"}));
    EXPECT_TRUE(field().get_objects().empty());

    framework().rooms_api().enter_room(0);
    settle();
    EXPECT_EQ(field().get_objects().size(), home_objects) << "the server keeps the field that the player left";
    EXPECT_EQ(m_server.asked, (std::vector<std::string>{"1 room 3", "1 room 0"}));
}

TEST_F(travel, a_refused_or_offline_trip_changes_nothing_and_calls_the_error)
{
    int failures = 0;
    m_server.refusing = true;
    framework().rooms_api().enter_room(
        200, [] { FAIL(); }, [&] { ++failures; });
    settle();
    // The server would accept again, so the second failure can only come from being offline.
    m_server.refusing = false;
    framework().platform().is_internet_available = false;
    framework().rooms_api().visit_to_friend_and_activate_object(
        "2002", 0, 0, 0, [] { FAIL(); }, [&] { ++failures; });
    settle();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(game().room_id, 0);
    EXPECT_TRUE(game().is_own_field());
    EXPECT_EQ(m_server.asked, std::vector<std::string>{"1 room 200"}) << "offline, nothing is asked";
}

TEST_F(travel, a_visit_puts_the_player_on_the_friends_field)
{
    framework().rooms_api().visit_to_friend_and_activate_object("2002", 0, 0);
    settle();
    EXPECT_EQ(game().owner_id, "2002");
    EXPECT_FALSE(game().is_own_field());
    framework().rooms_api().leave_friend_field(0);
    settle();
    EXPECT_TRUE(game().is_own_field());
}

} // namespace
} // namespace city
