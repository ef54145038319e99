#include "engine/collections/buff_receivers.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city {
namespace {

struct failure_case {
    std::string_view name;
    std::string_view opening;
    std::string_view fault;
};

class window_failures_test : public game_test, public testing::WithParamInterface<failure_case> {};

/// A window opened without what it needs stops its set-up with a message.
TEST_P(window_failures_test, stops_with_its_message)
{
    play(fmt::format(R"(
        {}
        expect fault "{}")",
        GetParam().opening, GetParam().fault));
}

INSTANTIATE_TEST_SUITE_P(windows, window_failures_test,
    testing::Values(failure_case{"unknown_material", "open show_unique_material_dlg material_id=tin_can amount=1",
                        "[found_unique_material_dlg] wron material name: tin_can"},
        failure_case{"material_without_amount", "open show_unique_material_dlg material_id=copper_coil",
            "[found_unique_material_dlg] missing parameter unique_material_amount"},
        failure_case{"collection_outside_the_table",
            "open show_unique_material_info_dlg collection_name=stamp_collection",
            "[unique_material_info_dlg] Missing parameter: go_to_action"},
        failure_case{"ring_road_of_two_buildings",
            R"(config unique_collections {"beltway_collection": {"buildings": ["toll_plaza_site", "ring_depot_site"]}}
        place ring_hub id=21156
        open city_beltway_bubble_collections_buff_info object=21156 buff_type=limit)",
            "buff_buildings for contract type increase_capacity ~= 3"}),
    [](const auto& info) { return std::string(info.param.name); });

class window_give_up_test : public game_test {};

/// The ring road's window, opened without its hub (gone since the tap), says so and closes.
TEST_F(window_give_up_test, the_ring_road_window_without_its_hub_closes)
{
    play(R"(
        open city_beltway_bubble_collections_buff_info buff_type=percent
        expect log "[city_beltway_bubble_collections_buff_info] object is nil")");
    EXPECT_FALSE(framework().windows().find_window("city_beltway_bubble_collections_buff_info"));
}

/// The ring road's window of a form other than percent or limit, which only the game's code can ask for, shows only
/// its caption.
TEST_F(window_give_up_test, the_ring_road_window_of_another_form_shows_only_its_caption)
{
    play("place ring_hub id=21156");
    show_dialog("city_beltway_bubble_collections_buff_info",
        collection_buff_info_params{.object = object_id{21156}, .buff_type = "tolls"});
    play(R"(
        expect widget caption caption="Ring road hub"
        expect widget collection_buff1/buff_percent caption=""
        tap ok_button)");
}

} // namespace
} // namespace city
