// The content of the two building chain pages, and the points in which the tourist island page differs.

#include "transport/info/building_chain_info_page.h"

namespace city::transport {
namespace {

// These layout names go into plate_type as string_views. The descriptors built from them stay
// alive in function statics, so any text put into them has to be a literal or live just as long.
constexpr std::string_view level_left = "info_island_plate_level_left";
constexpr std::string_view level_left_pass = "info_island_plate_level_left_pass";
constexpr std::string_view bus_action = "info_bus_plate_action";
constexpr std::string_view bus_action_count = "info_bus_plate_action_count";
constexpr std::string_view island_simple = "info_island_plate_simple";
constexpr std::string_view island_level = "info_island_plate_level";

// Builds four columns with the same shape: a top plate with a level range, a bottom plate with an
// action, an empty third slot and the arrows. The type lists are named here because the top
// plates, and most of the bottom ones, share them.
chain_page_descriptor make_train_info()
{
    const std::vector<std::string_view> station = {"train_station_buildsite", "train_station_buildsite_real"};
    // The bottom plate of this column spells out the same three types in another order instead of
    // using this list, so a type added here has to be added there too.
    const std::vector<std::string_view> works = {
        "train_works_place", "train_works_buildsite", "train_works_buildsite_real"};
    const std::vector<std::string_view> design = {
        "train_design_department_buildsite", "train_design_department_buildsite_real"};
    const std::vector<std::string_view> university = {"technical_university_new_buildsite",
        "technical_university_buildsite", "technical_university_new_buildsite_real",
        "technical_university_buildsite_real"};

    // The types come by value: a named list is copied for each plate, and the copy is then moved
    // into the description.
    const auto top = [](std::vector<std::string_view> types, std::string_view layout, int min, int max, int shift,
                         std::string_view key) {
        // Designated initializers have to follow the order in which the members are declared, and
        // members left out keep their defaults. A top plate therefore sets no title, image or tab
        // of its own.
        return chain_plate_description{.object_types = std::move(types),
            .plate_type = layout,
            .level_min = min,
            .level_max = max,
            .level_shift = shift,
            .description_key = key,
            .cell_controller_type = "base"};
    };
    // Seven string_view parameters follow the types, and their order differs from that of the
    // fields below. The compiler cannot notice two swapped arguments, so check each call against
    // this list.
    const auto bottom = [](std::vector<std::string_view> types, std::string_view layout, std::string_view type,
                            std::string_view title_key, std::string_view title, std::string_view image,
                            std::string_view tab, std::string_view key) {
        // No level range is set here. The layout and the controller type go in pairs:
        // info_bus_plate_action with bus_secondary, info_bus_plate_action_count with
        // bus_secondary_count.
        return chain_plate_description{.object_types = std::move(types),
            .plate_type = layout,
            .description_key = key,
            .custom_image = image,
            .title_key = title_key,
            .default_title = title,
            .cell_controller_type = type,
            .goto_tab = tab};
    };

    // cell_count is written by hand and has to match the entries of cells, four here. The
    // horizontal arrows join neighbours: the first column has only a right one, the last only a
    // left one, and those between have both. A column added at either end changes the arrows of
    // its neighbour as well.
    return {.name = "train_info",
        .cell_count = 4,
        .top_correction_phone = 14,
        .top_correction_tablet = 18,
        .spinboard_in_bevel = true,
        .configures_by_type = true,
        .shows_plate_state = true,
        .info_box_has_title = true,
        .cells = {
            {top(station, level_left, 1, 4, 0, "train_info_panel_build_station_hint"),
                bottom(station, bus_action, "bus_secondary", "*CityTrainInfoBusSending", "Train sending",
                    "train_transport7", "buses", "train_info_panel_build_station"),
                {}, {"arrow_h_top_right", "arrow_v_top_to_bot"}},
            {top(works, level_left_pass, 1, 3, 0, "train_info_panel_build_motor_hint"),
                bottom({"train_works_buildsite", "train_works_buildsite_real", "train_works_place"}, bus_action,
                    "bus_secondary", "*CityTrainInfoProduceNewBuses", "Produce new trains", "train_transport8", "build",
                    "train_info_panel_build_contracts_hint"),
                {}, {"arrow_h_top_left", "arrow_v_top_to_bot", "arrow_h_top_right"}},
            {top(design, level_left, 1, 3, 2, "train_info_panel_build_design_hint"),
                bottom(design, bus_action_count, "bus_secondary_count", "*CityTrainInfoSchemesResearch",
                    "Schemes research", "train_transport9", "crafts", "train_info_panel_build_research_hint"),
                {}, {"arrow_h_top_left", "arrow_v_top_to_bot", "arrow_h_top_right"}},
            {top(university, level_left, 1, 3, 0, "train_info_panel_technical_university_hint"),
                bottom(university, bus_action_count, "bus_secondary_count", "*CityBusInfoSpecialistsTraining",
                    "Specialists training", "education_specialists_contract", "load",
                    "train_info_panel_build_education"),
                {}, {"arrow_h_top_left", "arrow_v_top_to_bot"}},
        }};
}

// Builds seven columns from one kind of plate. Here both the upper and the lower slot can carry a
// level range, and either may stay empty.
chain_page_descriptor make_island_info()
{
    // The key may be left out, as it is for the planetarium and the tropical hotel.
    const auto plate = [](std::vector<std::string_view> types, std::string_view layout, int min, int max, int shift,
                           std::string_view key = "") {
        // The controller type is not set, so these plates keep the member's default, while the
        // train page's top plates name "base".
        return chain_plate_description{.object_types = std::move(types),
            .plate_type = layout,
            .level_min = min,
            .level_max = max,
            .level_shift = shift,
            .description_key = key};
    };
    // Fills the slots that a column leaves empty. Each use copies it, so the columns do not share
    // a plate.
    const chain_plate_description none;
    // The count again has to equal the number of entries, seven. Some arrows run on over several
    // columns: the construct parts go left, center, center, center_right and right from the second
    // column to the sixth, and the diagonal leaves the sixth as to_bot_right and arrives in the
    // seventh as to_bot_left. Moving or inserting a column breaks these runs unless the names are
    // dealt out again.
    return {.name = "island_info",
        .cell_count = 7,
        .top_correction_phone = 14,
        .top_correction_tablet = 0,
        .shows_check_mark = true,
        .cells = {
            {plate({"hydroport_stage2"}, island_simple, 0, 0, -1, "tourist_island_title_info_2"), none, none,
                {"arrow_h_top_right"}},
            {plate({"marine_terminal_new_stage2"}, island_level, 1, 1, 2, "tourist_island_title_info_0"),
                plate({"coast_hotels_new_buildsite", "coast_hotels_new_buildsite_real"}, island_level, 1, 4, 2,
                    "*CoastalHotelsDescription"),
                none, {"arrow_h_top_left", "arrow_v_top_to_bot", "arrow_construct_part_left", "arrow_h_top_right"}},
            {none, plate({"large_planetarium_buildsite", "large_planetarium_buildsite_real"}, island_level, 1, 4, 1),
                none, {"arrow_h_top_left", "arrow_construct_part_center", "arrow_h_top_right"}},
            {none,
                plate({"observatorium_buildsite", "observatorium_buildsite_real"}, island_level, 1, 3, 2,
                    "*ObservatoryDescription"),
                none, {"arrow_h_top_left", "arrow_construct_part_center", "arrow_h_top_right"}},
            {plate({""}, "", 0, 0, 0),
                plate({"aquapark_buildsite", "aquapark_buildsite_real", "aquapark_new_buildsite",
                          "aquapark_new_buildsite_real"},
                    island_level, 1, 3, 1, "*AquaparkDescription"),
                none, {"arrow_h_top_left", "arrow_construct_part_center_right", "arrow_h_top_right"}},
            {plate({"marine_terminal_new_stage3"}, island_level, 2, 2, 2),
                plate({"tropical_hotel_buildsite", "tropical_hotel_buildsite_real", "tropical_hotel_new_buildsite",
                          "tropical_hotel_new_buildsite_real"},
                    island_level, 1, 4, 2),
                none,
                {"arrow_h_top_left", "arrow_construct_part_right", "arrow_h_top_right", "arrow_dia_to_bot_right"}},
            {plate({"avia_ground_buildsite", "avia_ground_buildsite_real"}, island_level, 1, 2, 0),
                plate({"liner_berth_buildsite", "liner_berth_buildsite_real"}, island_level, 1, 1, 1,
                    "tourist_island_title_info_3"),
                none, {"arrow_h_top_left", "arrow_dia_to_bot_left"}},
        }};
}

} // namespace

// The reference stays valid until the program ends, and each caller gets the same object.
const chain_page_descriptor& train_info_descriptor()
{
    // Built on the first call only; the language makes this initialization happen once even when
    // threads race for it.
    static const chain_page_descriptor page = make_train_info();
    return page;
}

const chain_page_descriptor& island_info_descriptor()
{
    // Built on first use and then kept, like the train page, so a page that is not opened costs
    // nothing.
    static const chain_page_descriptor page = make_island_info();
    return page;
}

} // namespace city::transport
