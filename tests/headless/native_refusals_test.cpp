#include "engine/announcements/cross_promo.h"
#include "harness/game_test.h"

namespace city {
namespace {

struct refusal_case {
    std::string_view setup; ///< Scenario lines played before; they stay for the cases after.
    std::string_view command;
    std::string_view refusal;
};

class native_refusals : public game_test {
protected:
    using game_test::game_test;

    void expect_each(std::span<const refusal_case> cases)
    {
        for (const auto& [setup, command, refusal] : cases) {
            play(setup);
            expect_refused(command, refusal);
        }
    }
};

TEST_F(native_refusals, an_offer_pays_once)
{
    play(R"(open cross_promo_complete_offer id=city_tales
        schedule cross_promo_finish_offer offer_id=city_tales
        expect sent cross_promo_finish_offer)");
    expect_refused("cross_promo_finish_offer offer_id=city_tales", "offer city_tales has been paid");
    // The manager's own send is refused as well, and its refusal leaves the offer paid.
    auto& manager = *get_cross_promo_manager();
    for (int attempt = 0; attempt < 2; ++attempt) {
        manager.finish_offer("city_tales");
        settle();
    }
    play("expect gold 110");
}

TEST_F(native_refusals, an_offer_that_the_server_refused_to_pay_is_finished_again)
{
    auto& manager = *get_cross_promo_manager();
    play("open cross_promo_complete_offer id=city_tales\nserver refuse cross_promo_finish_offer");
    manager.finish_offer("city_tales");
    settle();
    mark();
    manager.finish_offer("city_tales");
    settle();
    EXPECT_EQ(sent(), std::vector<std::string>{"cross_promo_finish_offer"});
}

/// The clans' room gets its buildings through its plan, and they are the clan's.
TEST_F(native_refusals, the_clan_room_builds_and_sells_nothing_by_hand)
{
    play(R"(include ../../scenarios/neighborhood/clan7.steps
        open enter_neighborhood_room id=7
        set coins 100000
        place clan_gate_1 id=9310 x=20 y=20 replaces=clan_gate_1 build_unlocked=false skins_idx=2
        set barn clan_beam 4
        set gold 100)");
    const refusal_case cases[] = {
        {"", "create klass=clan_hall_5 x=3 y=3", "clan_hall_5 is built in room 200 only by its plan"},
        {"set barn clan_hall_5 1", "move_from_barn klass=clan_hall_5 x=3 y=3",
            "clan_hall_5 is built in room 200 only by its plan"},
        {"", "sell item_id=9310", "object 9310 of room 200 is the clan's, not for sale"},
        // A locked skin takes no materials, and a skin is reached only by its materials.
        {"", "apply_item_from_barn item_id=9310", "cycled build is not unlocked 9310"},
        {"", "buy_all_materials item_id=9310", "cycled build is not unlocked 9310"},
        {"", "replace item_id=9310", "cycled build is not unlocked 9310"},
        {"set object 9310 build_unlocked=true", "replace item_id=9310", "clan_gate_1 still needs materials"},
        // The clan's materials have a storage of their own, which a pack does not overfill.
        {"set barn clan_brick 100\nset barn clan_beam 95", "create klass=clan_brick_crate x=-100 y=-100 price=35",
            "clan_brick_crate does not fit the clan's storage: 205 of 200"},
        {"server-time 1700090000", "buy_sales sale_id=41 sale_index=0",
            "sale 41 does not fit the clan's storage: 205 of 200"},
    };
    expect_each(cases);
}

/// Another clan's room is entered as a member's field: it is looked at, and its buildings take none of the player's
/// materials or gold.
TEST_F(native_refusals, another_clans_room_takes_nothing_of_the_player)
{
    play(R"(include ../../scenarios/neighborhood/clan7.steps
        open enter_neighborhood_room id=7
        place clan_tower_1 id=9900 x=14 y=6
        set barn clan_brick 3
        set gold 100
        schedule apply_item_from_barn item_id=9900 klass=clan_brick
        expect sent apply_item_from_barn item_id=9900 neighborhood_id=7
        open enter_neighborhood_room id=9
        expect trace travel owner=3003 room=200 neighborhood=9
        expect state country owner_id=3003
        place clan_tower_1 id=9901 x=14 y=6)");
    const refusal_case cases[] = {
        {"", "apply_item_from_barn item_id=9901 klass=clan_brick", "not allowed on a friend's field"},
        {"", "buy_all_materials item_id=9901", "not allowed on a friend's field"},
    };
    expect_each(cases);
}

class goal_refusals : public native_refusals {
protected:
    goal_refusals()
        : native_refusals(R"(quests {"quests": {"901": {"name": "Timber!", "auto_complete": false,
              "goals": [{"object_klass": "sawmill", "object_action": "pick", "count": 3},
                        {"resource": "fame", "limit": 50}],
              "goal_rewards": {"complete_0": {"coins": 7}}}}})")
    {
    }
};

TEST_F(goal_refusals, a_goal_is_a_whole_index)
{
    play("start-quest 901\nquest-event sawmill:pick 3");
    const refusal_case cases[] = {
        {"", "quest_goal_complete quest_id=901 goal=0.5", "quest 901 has no open goal 0.5"},
        {"", "quest_goal_complete quest_id=901 goal=lots", "quest 901 has no open goal lots"},
    };
    expect_each(cases);
    play("schedule quest_goal_complete quest_id=901 goal=0\nexpect sent quest_goal_complete");
}

} // namespace
} // namespace city
