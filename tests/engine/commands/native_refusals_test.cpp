#include "engine/native_game.h"

namespace city {
namespace {

class native_refusals : public native_game {
protected:
    void expect_each(std::span<const refusal_case> cases)
    {
        for (const auto& [setup, command, refusal] : cases) {
            if (setup)
                setup();
            expect_refused(command, refusal);
        }
    }
};

/// The shop's own goods: packs, rights, buildings limited in number or room, and what only a factory makes.
class shop_refusals : public native_refusals {
protected:
    shop_refusals()
    {
        add_type("festive_star", R"({"type_id": 7001, "is_material": true})");
        add_type("star_pack", R"({"type_id": 7002, "is_pseudo": true, "drops": {"create": {"festive_star": 500}}})");
        add_type("lucky_clover", R"({"type_id": 7003, "is_material": true})");
        add_type("clover_pack",
            R"({"type_id": 7004, "is_pseudo": true, "drops": {"create": {"gold": -25, "lucky_clover": 1}}})");
        add_type("tree_points", R"({"type_id": 7005, "is_pseudo": true})");
        add_type("harbour_seal", R"({"type_id": 7101, "item_type": "inventory", "cost_sell_game": 5})");
        add_type("harbour_badge", R"({"type_id": 7102, "item_type": "inventory"})");
        // A material whose id is what a 64-bit id cut to 32 bits would name.
        add_type("lantern_glass", R"({"type_id": 2, "is_material": true})");
        add_type("ferry_dock", R"({"type_id": 7201, "contracts": ["reed_skiff"]})");
        add_type("reed_skiff", R"({"type_id": 7202, "stage_length": 600000})");
        add_type("lamp_workshop",
            R"({"type_id": 7203, "cost_buy_game": 300, "max_count": 2, "max_count_tag": "fair_factory"})");
        add_type("stall_unlock", R"({"type_id": 7204, "superclass_name": "unlocker", "cost_buy_real": 20})");
        add_type("harbour_gate", R"({"type_id": 7205, "accessible_rooms": [200]})");
        add_type("harbour_hall", R"({"type_id": 7206, "accessible_rooms": [200]})");
        add_type("sappers_plot", R"({"type_id": 7207, "require_unlock": "sappers_rank"})");
        add_type("sappers_line", R"({"type_id": 7208, "place": "sappers_plot"})");
    }
};

/// The engine's own commands take a count, an index or an id only as a whole number in its range, and a name only
/// when it is that of the record that the command's other parameters point to.
TEST_F(shop_refusals, each_damaged_parameter_is_refused_and_changes_nothing)
{
    const refusal_case cases[] = {
        {[&] { game().gold = 100; }, "create klass=star_pack price=-25", "wrong price: -25"},
        {{}, "create klass=star_pack price=2.5", "parameter price is missing or not a whole number"},
        // A pack whose contents name the price in gold takes that, and the price sent must still be sound.
        {{}, "create klass=clover_pack price=-25", "wrong price: -25"},
        {{}, "create klass=clover_pack price=lots", "parameter price is missing or not a whole number"},
        {{}, "create klass=star_pack item_id=0", "wrong item_id: 0"},
        {{}, "create klass=star_pack item_id=4.5", "wrong item_id: 4.5"},
        {{}, "create klass=star_pack x=lots y=2", "wrong x: lots"},
        {[&] { game().set_barn_quantity("star_pack", 2); }, "move_from_barn klass=star_pack item_id=-3",
            "wrong item_id: -3"},
        {[&] { game().set_barn_quantity("harbour_seal", 3); }, "sell_barn klass=harbour_seal item_id=7102 quantity=1",
            "item_id 7102 is not the type of harbour_seal"},
        {{}, "sell_barn klass=harbour_seal item_id=7101.5 quantity=1",
            "item_id 7101.5 is not the type of harbour_seal"},
        {{}, "ask_material_gift item_id=lots", "no material with id lots"},
        {{}, "ask_material_gift item_id=4294967298", "no material with id 4294967298"},
    };
    expect_each(cases);
    expect_sent("sell_barn klass=harbour_seal item_id=7101 quantity=1");
    EXPECT_EQ(game().get_barn_items_count_by_type_name("harbour_seal"), 2);
    expect_sent("ask_material_gift item_id=2");
}

/// What the shop would not offer in the state at hand, its command refuses: the player gets nothing for nothing and
/// loses nothing.
TEST_F(shop_refusals, a_purchase_fits_the_state_that_the_shop_offers_it_in)
{
    const refusal_case cases[] = {
        // A contract is put on its factory, never bought as a building to sell.
        {{}, "create klass=reed_skiff x=3 y=3", "reed_skiff is a contract, not a building"},
        // What holds nothing is not sold for a price.
        {[&] { game().gold = 100; }, "create klass=tree_points price=10", "tree_points holds nothing to buy"},
        // A building with a limit is not bought once that many stand, as the shop locks it.
        {[&] {
             game().coins = 1000;
             place("lamp_workshop", "id=7601 x=40 y=40");
             place("lamp_workshop", "id=7602 x=44 y=40");
         },
            "create klass=lamp_workshop x=48 y=40", "lamp_workshop stands at most 2 times"},
        // A right is bought once.
        {[&] { game().set_unlocker("stall_unlock", true); }, "create klass=stall_unlock",
            "stall_unlock is bought already"},
        // A building stands only in the rooms of its type.
        {{}, "create klass=harbour_gate x=3 y=3", "harbour_gate is not built in room 0"},
        {[&] { game().set_barn_quantity("harbour_hall", 1); }, "move_from_barn klass=harbour_hall x=3 y=3",
            "harbour_hall is not built in room 0"},
        // A line stands on a plot that a rank opens.
        {[&] {
             game().coins = 100000;
             game().gold = 1000;
             game().level = 90;
         },
            "create klass=sappers_line x=4 y=4", "the requirements of sappers_line are not met"},
    };
    expect_each(cases);
    game().set_unlocker("sappers_rank", true);
    expect_sent("create klass=sappers_line x=4 y=4");
}

} // namespace
} // namespace city
