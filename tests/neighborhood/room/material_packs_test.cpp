#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/sales.h"
#include "harness/game_test.h"

namespace city::neighborhood {
namespace {

/// The clan room's packs window while a sale runs whose one set holds both of the room's packs: the brick pack at 15
/// and the crate at 25.
class material_packs_of_one_set : public game_test {
protected:
    material_packs_of_one_set()
    {
        play("include ../../../scenarios/neighborhood/clan7.steps");
        // After the sample's builders' week.
        play("open enter_neighborhood_room id=7\nserver-time 1700300000");
        shop_sale sale;
        sale.info = {.sale_type = "neighborhood_items", .name = "State builders' fortnight", .id = 43};
        sale.info.buy_objects_sets.push_back(
            {{"clan_brick_pack", sale_buy_info{0.25, -15}}, {"clan_brick_crate", sale_buy_info{0.3, -25}}});
        sale.start_time = game().get_server_time_msec();
        sale.end_time = sale.start_time + 86'400'000;
        m_engine.sales().add_sale(std::move(sale));
        play("set barn clan_brick 100\nset barn clan_beam 50\nset gold 45\nopen neighborhood_sales_materials_dlg");
    }
};

TEST_F(material_packs_of_one_set, each_cell_shows_and_asks_what_its_set_costs_whole)
{
    // The purchase buys the set: both packs, for both prices. The price crossed out is the set's too, the brick pack's
    // 20 and the crate's 35 at their regular prices.
    play(R"(
        expect widget materials_spinboard/0/material_discount_price_label caption="{tb_icon}  40"
        expect widget materials_spinboard/1/material_discount_price_label caption="{tb_icon}  40"
        expect widget materials_spinboard/0/material_old_price_label caption="{tb_icon}  55"
        expect widget materials_spinboard/1/material_old_price_label caption="{tb_icon}  55"
        setting gold_warning_enabled true
        tap materials_spinboard/1/material_buy_button
        expect widget price caption=40
        mark
        tap ok_button
        expect sent buy_sales sale_id=43 sale_index=0
        expect gold 5
        expect barn clan_brick 115
    )");
}

} // namespace
} // namespace city::neighborhood
