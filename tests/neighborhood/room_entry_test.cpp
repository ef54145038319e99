/*
 * Checks how the neighborhood manager enters the clan's room, takes order slots and reacts to news
 * that the room changed. A small slot service stands in for the real one and is plugged into the
 * framework, so a test can set slots and watch the manager change them. Commands go to a simulated
 * server, and their answers arrive when the test settles, so the order of send, settle and check
 * matters.
 */
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/quests_services.h"

namespace city::neighborhood {
namespace {

/// The order slots of one administration house, 9101, and one port house, 9100.
class held_slots final : public order_slots_service {
public:
    // All three of house, index and version have to match, so a stale version finds nothing. The
    // pointer leads into the vector below, which must not grow or be reassigned while the manager
    // still uses it.
    order_slot* get_order_by_item_and_index(
        std::string_view house, std::int64_t index, std::int64_t version, bool) override
    {
        for (auto& [id, slot] : slots)
            if (id == house && slot.data_index == index && slot.data_version == version)
                return &slot;
        return nullptr;
    }
    void set_order_panding_state(std::string_view, bool) override {}
    void reset_orders_pending_state() override {}
    bool check_need_update_field_on_user_leaved(std::string_view) const override { return false; }
    void on_notify(const notification&) override {}
    void parse_game_state(const state_node&, bool) override {}

    std::vector<std::pair<std::string, order_slot>> slots;
};

class clan_room : public game_test {
protected:
    clan_room()
    {
        play("include ../../scenarios/neighborhood/clan7.steps");
        stand_in_plug<order_slots_service>(&slots);
    }
    // The body of a destructor runs before the members are destroyed, so the framework lets go of
    // the service while slots still exists.
    ~clan_room() override { framework().plug_in<order_slots_service>(nullptr); }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }

    held_slots slots;
};

TEST_F(clan_room, entering_the_own_room_travels_there_and_looks_at_the_capital)
{
    manager().enter_neighborhood_room("7");
    settle();
    play("expect trace travel owner=1001 room=200 neighborhood=7");
    play("expect focus clan_headquarters");
    EXPECT_EQ(game().room_id, NEIGHBORHOOD_ROOM_ID);

    // The first journey is already in the trace, so the mark has to come before the second
    // attempt. Clan 44 is not the player's own, and no journey follows.
    mark();
    manager().enter_neighborhood_room("44");
    settle();
    play("expect not trace travel");
}

TEST_F(clan_room, an_order_slot_is_taken_only_when_free_and_comes_back_after_an_error)
{
    manager().enter_neighborhood_room("7");
    settle();
    const std::int64_t now = game().get_server_time_sec();
    // Both slots belong to another player and ran out 5 seconds ago. They differ in house and
    // type, and that alone decides: the administration slot counts as free, the port slot as
    // taken.
    slots.slots = {{"9101", {.data_index = 0, .data_version = 3, .expire_time = now - 5, .user_id = "2002"}},
        {"9100", {.data_index = 1, .data_version = 1, .expire_time = now - 5, .type = "port", .user_id = "2002"}}};

    int refusals = 0;
    // The three numbers are house, index and version. This refusal comes within the call, with no
    // settling.
    manager().send_neighborhood_item_port_get_order({9100, 1, 1}, {}, [&] { ++refusals; });
    EXPECT_EQ(refusals, 1) << "a port slot stays taken when its holder's time is over";
    EXPECT_TRUE(logged("the slot is taken"));

    // The refusal has to be arranged before the command goes out.
    play("server refuse neighborhood_item_get_order");
    manager().send_neighborhood_item_get_order({9101, 0, 3}, "", {}, [&] { ++refusals; });
    play("expect sent neighborhood_item_get_order item_id=9101 klass=clan_quarry order_index=0 order_version=3 "
         "item_ids= neighborhood_id=7");
    // Set by hand between the sending and the answer, so that the return to wait can be seen as
    // the work of the error path.
    slots.slots[0].second.ready = slot_ready_state::ready;
    settle();
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(slots.slots[0].second.ready, slot_ready_state::wait);

    manager().send_neighborhood_item_get_order({4242, 0, 3}, "", {}, [&] { ++refusals; });
    EXPECT_EQ(refusals, 3) << "no such house on the field";
}

TEST_F(clan_room, a_room_update_for_a_time_already_seen_is_dropped)
{
    // The player has not entered the room yet, so the news is ignored whatever its time.
    manager().room_field_update_recieved("1700000000000");
    play("expect not sent update_room");
    play("set room 200");
    // The same time as the news that follows, which makes that news old.
    field().set_room_updated_at("1700000000000");
    manager().room_field_update_recieved("1700000000000");
    play("expect not sent update_room");
    // This time is 5 seconds newer and is accepted, but the request goes out after a delay:
    // nothing at once, one command once 2 seconds have passed.
    manager().room_field_update_recieved("1700000005000");
    play("expect not sent update_room");
    wait(2000);
    play("expect sent update_room neighborhood_id=7 user_id=1001 only_head=1");
}

} // namespace
} // namespace city::neighborhood
