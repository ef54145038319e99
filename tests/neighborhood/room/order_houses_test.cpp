/*
 * Picks finished cargo from the port's contract queue and checks the refusals, the tooltip and the
 * order of the events raised. The fixture defines a cargo type and its product with one tag in
 * common, then queues two contracts in different states. One test sends bad picks straight to the
 * server side, the other taps the house and reads the traced events back through a filter.
 */
#include "harness/game_test.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view refused_pick = "refused by neighborhood_room_port_orders_buildsite";

/// The port in the clan room with a finished cargo first and one still on its way second.
class port_pick : public game_test {
protected:
    // The tag "shared" stands on both the cargo and its product, so a pick that merged equal tags
    // would show up as a missing event.
    port_pick()
    {
        play("include ../../../scenarios/neighborhood/clan7.steps");
        play(R"(
            type brick_cargo {"type_id": 9491, "description": "Brick cargo", "produce_model": "brick_plank",
              "quest_tags": ["cargo", "shared"], "drops": {"pick": {"coins": 10}}}
            type brick_plank {"type_id": 9492, "description": "Brick plank", "quest_tags": ["brick", "shared"]}
            open enter_neighborhood_room id=7
            place neighborhood_room_port_orders_buildsite id=9320 x=30 y=30 state=abandoned {"contract_queue":
              {"contract": [{"id": 9491, "state": 2}, {"id": 9491, "state": 1}]}}
        )");
        mark();
    }

    // Keeps the order of the lines and their duplicates, since the tests compare both.
    static std::vector<std::string> pick_events(const std::vector<std::string>& lines)
    {
        std::vector<std::string> picks;
        for (const std::string& line : lines)
            if (line.find(":pick") != std::string::npos)
                picks.push_back(line);
        return picks;
    }
};

TEST_F(port_pick, a_wrong_index_or_an_unfinished_contract_changes_nothing)
{
    // Past the end, negative, not a number, missing, and a contract still on its way.
    for (const std::string_view index : {"", "index=1"})
        expect_refused(fmt::format("pick item_id=9320 {}", index), refused_pick);
    // The queue holds two contracts, at 0 and 1, so 2 is the first index past the end. It is
    // refused for its range, while a missing index and the unfinished contract get the house's own
    // refusal.
    expect_refused("pick item_id=9320 index=2",
        "index=2 is not a contract in the queue of the line that item_id names (queued_contract)");
    // These fail as numbers, before the queue matters, so the message quotes the text as it was
    // given.
    for (const std::string_view index : {"-1", "one"})
        expect_refused(fmt::format("pick item_id=9320 index={}", index),
            fmt::format("index={} is not a whole number from 0 (N)", index));
}

TEST_F(port_pick, the_cargo_pays_and_its_tags_come_before_the_products)
{
    // The tap picks index 0, the finished contract, and the tooltip names the product, not the
    // cargo.
    play(R"(
        tap-object 9320
        wait 1s
        expect sent pick item_id=9320 index=0
        expect trace tooltip "+ 1 Brick plank" over neighborhood_room_port_orders_buildsite
    )");
    // The cargo's tags come first in their listed order, then the product's, so shared:pick is
    // expected twice.
    EXPECT_EQ(pick_events(traced("tutorial_event")),
        (std::vector<std::string>{"tutorial_event cargo:pick 1", "tutorial_event shared:pick 1",
            "tutorial_event brick:pick 1", "tutorial_event shared:pick 1"}));
    // The house's own kind is counted by the quests alone.
    EXPECT_EQ(pick_events(traced("quest_event")),
        (std::vector<std::string>{"quest_event cargo:pick 1", "quest_event shared:pick 1", "quest_event brick:pick 1",
            "quest_event shared:pick 1", "quest_event landmark:pick 1"}));
}

} // namespace
} // namespace city::neighborhood
