/*
 * Opens the apply-all window and the absent-material window by direct calls, then plays script
 * steps that tap buttons and check texts, windows and the command sent. The fixture puts one
 * unfinished building on the field and supplies the list of what it lacks, while each test sets
 * the barn for itself. That barn count, read again at the tap, decides between a command and a
 * notice. For an absent material, what stands on the field decides where the button leads.
 */
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/room/materials/apply_materials_dialogs.h"

namespace city::neighborhood {
namespace {

/// A building in the clan room whose stage lacks 5 units of type 7 and 3 of type 12.
class apply_all : public game_test {
protected:
    apply_all()
    {
        play("include ../../../scenarios/neighborhood/clan7.steps");
        play(R"(
            type clan_rope {"type_id": 7, "is_material": true, "description": "Clan rope"}
            type rope_hall {"type_id": 9490, "kind": "vorn_clans_buildsite_base", "accessible_rooms": [200],
              "produce": "clan_hall_5", "materials": {"window_pane": 3, "clan_rope": 5}}
            open enter_neighborhood_room id=7
            place rope_hall id=9350 x=50 y=50 replaces=rope_hall
        )");
        mark();
    }

    // The list runs against type order, window_pane (12) before clan_rope (7), so the expected
    // m_ids=7,12 cannot come from copying it as it stands.
    std::vector<needed_material> lacking() const
    {
        return {{find_info("window_pane"), 3, 0}, {find_info("clan_rope"), 5, 0}};
    }
};

TEST_F(apply_all, sends_every_unit_that_storage_holds_in_ascending_type_order)
{
    // The barn holds 9 ropes for a need of 5, so the expected quantity 5 shows that the need caps
    // the amount, not the stock.
    play("set barn clan_rope 9");
    play("set barn window_pane 3");
    bool applied = false;
    neighborhood_utils::show_neighborhood_alert_apply_materials_dlg(
        9350, "rope_hall", lacking(), "", [&applied] { applied = true; });
    // The window keeps the order of the list, x3 in its first counter, while the command sorts by
    // type. Its two lists pair by position: 7 with 5, 12 with 3.
    play(R"(
        expect opened neighborhood_alert_apply_materials_dlg
        expect text "х3" material_counter_1
        expect text "х5" material_counter_2
        expect text "5 / 5" materials_spinboard/1
        tap apply_all_button
        expect sent neighborhood_item_apply_all_materials_with_barn item_id=9350 klass=rope_hall m_ids=7,12 m_quantities=5,3
        expect closed neighborhood_alert_apply_materials_dlg
    )");
    EXPECT_TRUE(applied);
}

TEST_F(apply_all, an_emptied_storage_sends_nothing_and_says_so)
{
    play("set barn window_pane 1");
    neighborhood_utils::show_neighborhood_alert_apply_materials_dlg(9350, "rope_hall", lacking(), "", {});
    play("expect text \"1 / 3\" materials_spinboard/0");
    // The stock changes behind the open window, so the tap has to go by the barn at that moment
    // and not by the 1 / 3 on show.
    play("set barn window_pane 0");
    play(R"(
        tap apply_all_button
        expect not sent
        expect text "no longer required"
        expect closed neighborhood_alert_apply_materials_dlg
    )");
}

TEST_F(apply_all, the_missing_material_leads_to_the_packs_or_to_the_port)
{
    neighborhood_utils::show_get_absent_material_dlg(find_info("clan_rope"));
    play(R"(
        expect sound error
        expect text "Clan rope"
        tap move_to_create_button
        expect window city_clans_absent_materila_dlg
        tap buy_button
        expect opened neighborhood_sales_materials_dlg
        expect closed city_clans_absent_materila_dlg
    )");
    // A null material opens no window and leaves a line in the log instead.
    neighborhood_utils::show_get_absent_material_dlg(nullptr);
    play("expect closed city_clans_absent_materila_dlg");
    EXPECT_TRUE(logged("material_object_info is nil"));

    // With a port on the field the same button closes the window and focuses the port, where
    // before it opened the packs.
    play("place neighborhood_room_port_orders_buildsite id=9320 x=30 y=30");
    neighborhood_utils::show_get_absent_material_dlg(find_info("clan_rope"));
    play(R"(
        tap move_to_create_button
        expect closed city_clans_absent_materila_dlg
        expect trace focus neighborhood_room_port_orders_buildsite 9320
    )");
}

} // namespace
} // namespace city::neighborhood
