/*
 * Tests the materials sale: how its expansions are zoned and sorted, how its window follows
 * purchases and state changes, and how its cost grows with the number of sets. A purchase takes
 * effect in the game before the server answers, and a refusal takes it back, so the expansion test
 * looks at the shore on both sides of the answer. The timing tests build a sale of a given size,
 * time one step on it and check the outcome outside the timed part.
 */
#include "engine/map/map_field.h"
#include "engine/model/object_factory.h"
#include "engine/ui/window.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "offers/sales/city_sales_materials_dlg.h"

namespace city::offers {
namespace {

class materials_sale : public game_test {
protected:
    /// A new sale of as many sets, one entry each, that lasts a day.
    /// A sale with `group_buy`, when it is not 0, sells that many sets or more together.
    void configure_long_sale(int sale_id, int sets, const std::function<std::string(int)>& entry, int group_buy = 0)
    {
        // Each entry gets brackets of its own, so two sets come out as [a],[b].
        std::string listed;
        for (int set = 0; set < sets; ++set)
            listed += fmt::format("{}[{}]", set ? "," : "", entry(set));
        // The duration is in milliseconds: 86400000 is 24 hours.
        play(fmt::format(R"(config materials_sales {{"sales": [{{"id": {}, "kind": "materials", "title": "Harbour",
            "duration": 86400000, "multi_buy": true, "min_entry_size": {}, "sets": [{}]}}]}})",
            sale_id, group_buy, listed));
    }

    void close_sale()
    {
        window(at("@desktop/city_sales_materials_dlg")).end_dialog();
        settle();
    }
};

TEST_F(materials_sale, the_zone_comes_from_the_first_digits_of_the_field_key)
{
    struct zone_case {
        std::string_view field_key;
        int zone_id;
    };
    // The zone is the number in the key less one, read up to the first character that is no digit:
    // size_x_12b4 gives 12 and so zone 11. A key without digits gives zone 0.
    const zone_case cases[] = {{"size_x_3", 2}, {"size_x", 0}, {"size_x_12b4", 11}, {"x1", 0}};
    for (const zone_case& each : cases) {
        // The probe type is defined anew in each round, so its info is looked up again afterwards.
        // Of the rooms [2, 0] the first one counts.
        play(fmt::format(
            R"(type sale_zone_probe {{"type_id": 57290, "size_x": 11, "field_key": "{}", "accessible_rooms": [2, 0]}})",
            each.field_key));
        const object_info* info = find_info("sale_zone_probe");
        ASSERT_NE(info, nullptr);
        const auto zone = get_zone_info(*info);
        ASSERT_TRUE(zone) << each.field_key;
        EXPECT_EQ(zone->room_id, 2) << each.field_key;
        EXPECT_EQ(zone->zone_id, each.zone_id) << each.field_key;
    }
    EXPECT_FALSE(get_zone_info(*find_info("sale_harbour_plank")));
}

TEST_F(materials_sale, expansions_sort_by_room_here_first_then_zone_and_width_and_keep_the_rest_last_in_order)
{
    play(
        R"(type sale_sort_far_zone {"type_id": 57291, "size_x": 11, "field_key": "size_x_3", "accessible_rooms": [1]})");
    play(
        R"(type sale_sort_far_room {"type_id": 57292, "size_x": 11, "field_key": "size_x_1", "accessible_rooms": [4]})");
    // The far room's zone is 0 and the far zone's is 2, yet the far zone comes out first, so the
    // room outweighs the zone. Rope stands before plank here and must stay so.
    const std::vector<std::string_view> given = {"sale_harbour_rope", "sale_sort_far_room", "sale_expand_reed_15",
        "sale_sort_far_zone", "sale_harbour_plank", "sale_expand_palm_11", "sale_expand_reed_11"};
    sale_items items;
    for (const std::string_view type : given) {
        auto item = std::make_shared<sale_item>();
        item->shop_item.object_type = type;
        items.push_back(item);
    }
    sort_sale_expands(items);
    std::vector<std::string> sorted;
    for (const auto& item : items)
        sorted.push_back(item->shop_item.object_type);
    EXPECT_EQ(sorted,
        (std::vector<std::string>{"sale_expand_reed_11", "sale_expand_reed_15", "sale_sort_far_zone",
            "sale_expand_palm_11", "sale_sort_far_room", "sale_harbour_rope", "sale_harbour_plank"}));
}

TEST_F(materials_sale, with_the_switch_on_every_material_that_a_purchase_fills_leaves_the_list)
{
    play("set gold 500\nopen show_materials_sale id=57200\ntap switch_button\nexpect widget spinboard cell_count=2");
    // The one set bought takes both cells off the list, and the empty list then shows the default
    // plate.
    play("tap buy_all_button\nexpect sent buy_sale_sets sale_id=57200 sets=0\nexpect barn sale_harbour_rope 4");
    play("expect widget spinboard cell_count=0\nexpect visible default_plate");
}

TEST_F(materials_sale, a_set_whose_purchase_the_server_refuses_is_offered_again)
{
    play(R"(set gold 500
open show_materials_sale id=57200
server refuse buy_sale_sets {"country": {"gold": 500}}
tap buy_all_button
expect sent buy_sale_sets sale_id=57200 sets=0
wait 1s
expect trace server refused buy_sale_sets
expect gold 500)");
    // The same set can be bought again, and this time 38 gold stays spent.
    play("schedule buy_sale_sets sale_id=57200 sets=0\nexpect not refused buy_sale_sets");
    play("expect sent buy_sale_sets sale_id=57200 sets=0\nexpect gold 462");
}

/// The reed shore has no bound of its own until its narrow expansion is bought; a refused expansion leaves the bound as
/// it was, its widest size too, or leaves none.
TEST_F(materials_sale, a_refused_expansion_leaves_the_shore_as_it_was)
{
    // The bound is looked up afresh on each call, since a refusal can remove it or change its
    // sizes.
    const auto shore = [] { return get_map_field().get_bound_by_key_name("size_x_1", 0); };
    play("set gold 500\nopen show_materials_sale id=57201\nserver refuse buy_sale_sets after 1s");
    play("schedule buy_sale_sets sale_id=57201 sets=2\nexpect sent buy_sale_sets sets=2");
    // The answer is a second away, so the bound exists here on the strength of the unanswered
    // purchase alone.
    ASSERT_TRUE(shore());
    play("wait 1s\nexpect trace server refused buy_sale_sets");
    EXPECT_FALSE(shore());

    // This time the narrow expansion goes through, because the refusal is set up only after it.
    // Set 3 then raises max_size_x from 11 to 13 until its own refusal restores 11.
    play("schedule buy_sale_sets sale_id=57201 sets=2\nserver refuse buy_sale_sets after 1s");
    play("schedule buy_sale_sets sale_id=57201 sets=3\nexpect sent buy_sale_sets sets=3");
    ASSERT_TRUE(shore());
    EXPECT_EQ(shore()->max_size_x, 13);
    play("wait 1s\nexpect trace server refused buy_sale_sets");
    ASSERT_TRUE(shore());
    EXPECT_EQ(shore()->current_size_x, 11);
    EXPECT_EQ(shore()->max_size_x, 11);
}

TEST_F(materials_sale, a_lock_message_closes_with_the_sale_window)
{
    play("open show_materials_sale id=57201\ntap sale_cell_2/grayscaled_bg\nexpect window sales_expands_locked_msgbox");
    // The message is still open here, and ending the sale window must close it as well.
    window(at("@desktop/city_sales_materials_dlg")).end_dialog();
    settle();
    play("expect closed sales_expands_locked_msgbox\nexpect not window");
}

TEST_F(materials_sale, a_change_of_the_state_refreshes_a_long_sale_in_proportion_to_its_cells)
{
    int sale_id = 58000;
    const double growth = growth_per_item(3'000, [&](int sets) {
        configure_long_sale(++sale_id, sets,
            [](int) { return R"({"type": "sale_harbour_plank", "quantity": 1, "required_quantity": 6})"; });
        play(fmt::format("open show_materials_sale id={}", sale_id));
        const double seconds = seconds_of([&] { play("set barn sale_harbour_plank 2"); });
        // 6 required less 2 in the barn leaves 4. The last cell is the one checked, which shows
        // that the refresh reached the end of the list.
        play(fmt::format("expect text 4 sale_cell_{}/delta_label", sets - 1));
        close_sale();
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(materials_sale, a_long_sale_opens_and_sells_in_proportion_to_its_sets)
{
    // Each cell shows its set's price, and a group purchase of every set checks and gives each of its items.
    int sale_id = 60000;
    const double growth = growth_per_item(10'000, [&](int sets) {
        configure_long_sale(
            ++sale_id, sets, [](int) { return R"({"type": "sale_harbour_plank", "quantity": 1, "price": 1})"; }, 2);
        std::string all = "0";
        for (int set = 1; set < sets; ++set)
            all += fmt::format(",{}", set);
        // At a price of 1 each, this gold pays for exactly the sets on sale, so 0 gold and one
        // plank per set prove that each was bought once.
        play(fmt::format("set gold {}\nset barn sale_harbour_plank 0", sets));
        const double seconds = seconds_of([&] {
            play(fmt::format(
                "open show_materials_sale id={}\nschedule buy_sale_sets sale_id={} sets={}", sale_id, sale_id, all));
        });
        play(fmt::format("expect gold 0\nexpect barn sale_harbour_plank {}", sets));
        close_sale();
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(materials_sale, with_the_switch_on_materials_filled_at_once_leave_in_proportion_to_them)
{
    int sale_id = 59000;
    const double growth = growth_per_item(300, [&](int sets) {
        configure_long_sale(++sale_id, sets, [](int set) {
            return fmt::format(
                R"({{"type": "sale_harbour_{}", "quantity": 1, "required_quantity": 6}})", set % 2 ? "plank" : "rope");
        });
        // The barn is emptied first, as planks left at 6 by an earlier size would already be
        // filled.
        play(fmt::format(R"(set barn sale_harbour_plank 0
            set barn sale_harbour_rope 0
            open show_materials_sale id={}
            tap switch_button)",
            sale_id));
        const double seconds = seconds_of([&] {
            play("set barn sale_harbour_plank 6");
            settle();
        });
        // Ropes sit at the even numbers, so 5 sets would leave cells 0, 2 and 4, which is (5 + 1)
        // / 2 = 3.
        play(fmt::format("expect widget spinboard cell_count={}", (sets + 1) / 2));
        close_sale();
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city::offers
