/*
 * Opens the purchase dialog for three missing materials and plays taps against it, checking its
 * layout and the moment it hands the purchase to its opener. The opener here is a callback that
 * only stores the set of callbacks it is given in m_actions, so a test decides when the purchase
 * fails or ends.
 */
#include "craft/factories/craft_buy_material_dlg_params.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"

namespace city::craft {
namespace {

class buy_material_dlg : public game_test {
protected:
    void open(std::string_view set_up)
    {
        // The script runs before the dialog exists, so the device and the gold are in place when
        // it lays itself out.
        play(set_up);
        const missing_materials missing{{"craft_timber", 3}, {"craft_iron", 1}, {"moonstone", 2}};
        show_dialog(craft_buy_material_dlg_name,
            craft_buy_material_dlg_params{
                missing, price_of(missing), [this](auto& ends) { m_actions.push_back(ends); }});
    }

    std::vector<buy_material_callbacks> m_actions;
};

TEST_F(buy_material_dlg, widens_to_show_every_material)
{
    open("device tablet");
    play(R"(expect text "Buy for 9 {tb_icon}"
            expect widget @window width=490
            expect widget material_spinboard rect=20,100,450,170
            expect widget caption width=400
            expect widget craft_buy_material_cell_0/material_quantity caption=x3
            expect widget craft_buy_material_cell_0/material_texture texture_name=craft_timber_medium_ipad
            expect widget craft_buy_material_cell_2/material_quantity caption=x2
            expect hidden craft_buy_material_cell_2/info_button
            tap craft_buy_material_cell_1/info_button
            expect opened clans_competitions_object_info_msgbox)");
}

TEST_F(buy_material_dlg, hands_over_once_and_stays_until_the_opener_calls_back)
{
    open("set gold 8\nsetting gold_warning_enabled true");
    play(R"(tap buy_material_button
            expect window not_enough_bucks_dlg
            back
            set gold 9
            tap buy_material_button
            expect text "Missing Goods"
            tap cancel_button)");
    EXPECT_TRUE(m_actions.empty());

    play(R"(tap buy_material_button
            tap ok_button
            setting gold_warning_enabled false
            tap buy_material_button
            expect window craft_buy_material_dlg)");
    // Gold 8 is short of the price of 9, and the cancelled confirmation hands nothing over. The
    // purchase tap after the accepted one must not add a second entry.
    ASSERT_EQ(m_actions.size(), 1u);

    m_actions[0].error_callback();
    settle();
    play("expect not window");
    m_actions[0].finally_callback();
}

} // namespace
} // namespace city::craft
