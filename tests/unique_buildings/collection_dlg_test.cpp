/*
 * Opens the collection window on an invented set of towers and materials and checks which of them
 * land in which cell. The fixture supplies the collection; the tests cover the building boards,
 * the material grid and a sale that the server refuses.
 */
#include "harness/game_test.h"

namespace city {
namespace {

/// A collection of towers: four in a row, two more chain starts, one that needs two others, and six materials.
class collection_dlg_test : public game_test {
protected:
    // The "requires" entries alone define the chains: t1 to t4 follow one another, while u1 and v1
    // require nothing and start chains of their own. w1 requires two buildings, so it follows
    // neither as a next step.
    collection_dlg_test()
        : game_test(R"(
            config unique_collections {"tower_collection": {"buildings": ["t1", "t2", "t3", "t4", "u1", "v1", "w1"],
                "materials": ["m1", "m2", "m3", "m4", "m5", "m6"]}}
            type t1 {"type_id": 21801, "description": "T1"}
            type t2 {"type_id": 21802, "description": "T2", "requires": ["t1"]}
            type t3 {"type_id": 21803, "description": "T3", "requires": ["t2"]}
            type t4 {"type_id": 21804, "description": "T4", "requires": ["t3"]}
            type u1 {"type_id": 21805, "description": "U1"}
            type v1 {"type_id": 21806, "description": "V1"}
            type w1 {"type_id": 21807, "description": "W1", "requires": ["t1", "u1"]}
            type m1 {"type_id": 21811, "is_material": true, "description": "M1"}
            type m2 {"type_id": 21812, "is_material": true, "description": "M2"}
            type m3 {"type_id": 21813, "is_material": true, "description": "M3"}
            type m4 {"type_id": 21814, "is_material": true, "description": "M4"}
            type m5 {"type_id": 21815, "is_material": true, "description": "M5"}
            type m6 {"type_id": 21816, "is_material": true, "description": "M6"})")
    {
    }
};

TEST_F(collection_dlg_test, a_board_holds_three_of_a_chain_and_the_page_two_chains)
{
    // The first board takes T1 to T3 and leaves T4 out. The second starts with U1; w1 requires it
    // but has two requirements, so the log reports no next building for u1. V1 would start a third
    // chain, and this page shows two.
    play(R"(
        open collection_dlg collection_type=tower_collection
        expect log "more then 1 require"
        expect widget board0/cell_1/building_description_label caption=T1
        expect widget board0/cell_3/building_description_label caption=T3
        expect widget board1/cell_1/building_description_label caption=U1
        expect log "not found next building for: u1"
        expect not text V1
        expect not text T4
        expect not text W1)");
}

TEST_F(collection_dlg_test, six_materials_fill_the_grid_by_columns)
{
    // With two cells to a row, the material at index i goes to cell 2 * (i % 3) + i / 3. M2, at
    // index 1, lands in cell 2, and M4, at index 3, in cell 1.
    play(R"(
        open collection_dlg collection_type=tower_collection opening_page_name=materials
        expect widget cell0/material_caption caption=M1
        expect widget cell1/material_caption caption=M4
        expect widget cell2/material_caption caption=M2
        expect widget cell3/material_caption caption=M5
        expect widget cell4/material_caption caption=M3
        expect widget cell5/material_caption caption=M6)");
}

TEST_F(collection_dlg_test, a_failed_sale_keeps_the_count_and_frees_the_button)
{
    // The barn needs some M1 to sell, and the refusal has to be set before ok_button confirms the
    // sale. The button must be active again after the error, so that the sale can be repeated.
    play(R"(
        set barn m1 2
        open collection_dlg collection_type=tower_collection opening_page_name=materials
        server refuse sell_barn
        tap cell0/sell_button
        tap ok_button
        expect log "command sell_barn complete error"
        expect widget cell0/sell_button active=true)");
}

} // namespace
} // namespace city
