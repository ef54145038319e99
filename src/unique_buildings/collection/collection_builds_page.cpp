/*
 * Lays the buildings of a collection out as boards of cells and gives each cell its picture,
 * income and button. init_builds_page sorts the buildings into chains, fills one board for each
 * chain it shows and then records the state of the field. follow_field compares a fresh record
 * with that one and fills the boards again from the same chains when they differ. Each cell takes
 * one of three forms: built, buildable, or waiting for earlier buildings. The buildings are
 * handled as pointers to descriptions from the object factory, and the button actions rely on
 * those staying alive.
 */
#include "unique_buildings/collection/collection_builds_page.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_requirements.h"
#include "engine/platform/strings.h"
#include "engine/scene/navigation.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "unique_buildings/collection/building_income.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

constexpr std::size_t board_size = 3;
// find_chains may return more chains than this; the rest are not drawn. With fewer chains, the
// second place stays without a board.
constexpr std::size_t shown_chains = 2;

// The values index arrow_images, so a new or moved state needs the same change in that array.
enum cell_state { type_building_is_built = 0, type_building_is_can_built = 1, type_building_is_not_avalible = 2 };

/// The arrow before a cell, by the cell's state.
constexpr std::array arrow_images = {
    "collections_buildings_arrow_3", "collections_buildings_arrow_2", "collections_buildings_arrow_1"};

// The stages of the building in order: entry 0 is the building site, entry 1 the first finished
// stage. Callers check the size before they use entry 1.
std::vector<const object_info*> build_line(const object_info& building)
{
    return framework().object_factory().get_build_line_object_info(building.type_name);
}

const std::vector<std::string>& requirements(const object_info& building)
{
    return building.facet<object_requirements>().buildings;
}

// A requirement may name one stage of a building while the collection lists another stage of it.
// Comparing against the whole line of the required type lets both count as the same building.
bool line_contains(std::string_view required, std::string_view type_name)
{
    return std::ranges::any_of(framework().object_factory().get_build_line_object_info(required),
        [&](const object_info* stage) { return stage->type_name == type_name; });
}

/// Stage 1 of a building that is not on the field.
const object_info& first_stage(const object_info& building)
{
    const auto line = build_line(building);
    // A line of fewer than two entries has no stage 1, so the building's own description stands in
    // and the caller still gets a valid reference.
    if (line.size() < 2) {
        conlog("[collection_builds_page:fill_income_data] not found object_info for stage1");
        return building;
    }
    return *line[1];
}

/// The building site is stage 0.
int stage_of(const game_object& object, const std::vector<const object_info*>& line)
{
    // The search compares addresses, not names, so the line must hold the very description that
    // the object refers to. In a line of four, the third entry gives 2; an object whose
    // description is not in the line gives 4, one past the last stage.
    return static_cast<int>(std::ranges::find(line, &object.info()) - line.begin());
}

/// The purchase that the build button starts: the building placed where the city view looks.
vorn_command purchase_command(const object_info& building)
{
    return vorn_create_command(building.type_name, framework().scene_view().get_field_view_center(), game().room_id);
}

/// Whether the purchase's rules take the building, or would once the coins are there.
bool is_offered(const object_info& building)
{
    const rule_verdict verdict = framework().cmd_processor().dry_run(purchase_command(building));
    // A lack of coins alone keeps the button on show, so that a tap can lead to the dialog about
    // coins in buy_building.
    return verdict.passes || verdict.is_refused_as(refusal_kind::money_short);
}

void buy_building(const object_info& building)
{
    // The rules are asked again at the tap, because coins or the field may have changed since the
    // button was drawn.
    const rule_verdict verdict = framework().cmd_processor().dry_run(purchase_command(building));
    // This case comes before the general refusal below, which would end with a log line and no
    // dialog.
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        conlog("[collection_builds_page] Not enough coins");
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins);
        return;
    }
    if (!verdict)
        return conlog("[collection_builds_page] {} is not for sale here: {}", building.type_name, verdict.reason);
    auto& scene = framework().scene_view();
    // The windows close only when the scene accepts the purchase; otherwise the collection stays
    // open.
    if (scene.on_object_purchased(building.type_name, scene.get_field_view_center()))
        framework().windows().close_all_modals();
}

} // namespace

widget collection_builds_page::init_builds_page(const widget& dialog)
{
    const rectangle whole{0, 0, dialog.rect().width, dialog.rect().height};
    m_page = dialog.create_child("collection_builds_page", whole);

    const auto chains = find_chains();
    // These two collections show their chains in the opposite places: chain 0 goes to rect_2 and
    // chain 1 to rect_1.
    const bool swapped = m_collection.get_collection_name() == gsm_collection ||
        m_collection.get_collection_name() == railway_collection;
    for (std::size_t index = 0; index < std::min(chains.size(), shown_chains); ++index) {
        // For index 0 without a swap this is true != false, so rect_1; with a swap it is true !=
        // true, so rect_2. Index 1 gets the other place in both cases.
        const bool first_place = (index == 0) != swapped;
        // The reference is good only until the next emplace_back, which may move the vector's
        // elements, so it is used within this pass alone.
        shown_board& shown = m_boards.emplace_back(
            shown_board{m_page.child(first_place ? "rect_1" : "rect_2"), static_cast<int>(index), chains[index]});
        shown.board = fill_board(shown.place, shown.index, shown.buildings);
    }
    // Without this first record, follow_field would compare with an empty one and fill the boards
    // again for no reason.
    m_drawn = take_picture();
    return m_page;
}

// Adds one entry for each listed type name, in the collection's order, even when the factory does
// not know the name; that entry is an empty string and false. Two pictures can therefore be
// compared entry by entry.
collection_builds_page::field_picture collection_builds_page::take_picture() const
{
    field_picture picture;
    for (const std::string& type_name : m_collection.buildings) {
        const object_info* building = framework().object_factory().get_object_info_by_type_name(type_name);
        const game_object* object = building ? misc_functions::find_object_on_field(type_name) : nullptr;
        // The type name is that of the object's present stage, so an upgrade changes the picture
        // as well as a new or removed building.
        picture.emplace_back(
            object ? object->info().type_name : "", building && misc_functions::check_requires(*building));
    }
    return picture;
}

void collection_builds_page::follow_field()
{
    // Nothing is rebuilt while the picture is unchanged, so frequent calls cost only the lookup.
    if (field_picture now = take_picture(); now != m_drawn) {
        m_drawn = std::move(now);
        for (shown_board& shown : m_boards) {
            // The old board is destroyed before its successor is created in the same rectangle;
            // the place, index and chain stay as init_builds_page set them.
            shown.board.destroy();
            shown.board = fill_board(shown.place, shown.index, shown.buildings);
        }
    }
}

// Sorts the buildings by the number of their requirements, then grows a chain from each one that
// has none. If A needs nothing, B needs a stage of A and C needs a stage of B, the chain grows
// from {A} to {A, B} to {A, B, C} and stops at board_size. A building with two or more
// requirements is logged and left out.
std::vector<collection_builds_page::chain> collection_builds_page::find_chains() const
{
    std::vector<const object_info*> starts;
    std::vector<const object_info*> followers;
    for (const std::string& type_name : m_collection.buildings) {
        const object_info* building = framework().object_factory().get_object_info_by_type_name(type_name);
        if (!building)
            continue;
        const std::size_t required = requirements(*building).size();
        if (required == 0)
            starts.push_back(building);
        else if (required == 1)
            followers.push_back(building);
        else
            conlog("[collection_builds_page] more then 1 require");
    }

    std::vector<chain> chains;
    for (const object_info* start : starts) {
        chain& board = chains.emplace_back(chain{start});
        while (board.size() < board_size) {
            const object_info* last = board.back();
            const auto next = std::ranges::find_if(followers, [&](const object_info* follower) {
                // Index 0 exists because a building becomes a follower only with exactly one
                // requirement.
                return line_contains(requirements(*follower)[0], last->type_name);
            });
            // A chain that ends early is kept at its present length, and fill_board then fills
            // fewer cells.
            if (next == followers.end()) {
                conlog("[collection_builds_page:find_next_building]not found next building for: {}", last->type_name);
                break;
            }
            // The follower stays in the list, so when two followers need the same building, the
            // one listed first in the collection is taken.
            board.push_back(*next);
        }
    }
    return chains;
}

widget collection_builds_page::fill_board(const widget& place, int index, const chain& buildings) const
{
    const widget board = m_page.create_child("collection_builds_board", place.rect());
    board.set_tag(fmt::format("board{}", index));
    // Positions count from 0 and cell names from 1: the first building goes to cell_1. Cells
    // beyond the end of the chain are left as the layout has them.
    for (std::size_t position = 0; position < buildings.size(); ++position)
        fill_cell(board, static_cast<int>(position) + 1, *buildings[position]);
    return board;
}

void collection_builds_page::fill_cell(const widget& board, int number, const object_info& building) const
{
    const widget cell = board.child(fmt::format("cell_{}", number));
    ui_utils::build_in_place(cell, "collection_builds_board_cell");

    const game_object* object = misc_functions::find_object_on_field(building.type_name);
    // Presence on the field is tested first, so a standing building counts as built whether or not
    // its requirements are met now.
    const cell_state state = object                ? type_building_is_built
        : misc_functions::check_requires(building) ? type_building_is_can_built
                                                   : type_building_is_not_avalible;
    // The first cell has no arrow before it. The arrow between cells 1 and 2 is arrow_1 and takes
    // its image from the state of cell 2.
    if (number > 1)
        board.child(fmt::format("arrow_{}", number - 1)).set_image_name(get_device_texture_name(arrow_images[state]));

    const auto line = build_line(building);
    if (line.size() >= 2) {
        // A building site is stage 0 and shows the picture of stage 1, as does a building that is
        // not on the field. From stage 1 on, the object's own picture is used.
        const bool past_its_site = object && stage_of(*object, line) > 0;
        cell.child("buildig_image").set_texture_name((past_its_site ? object->info() : *line[1]).shop_image_path);
    }
    cell.child("building_description_label").set_caption(building.description);

    if (state == type_building_is_built)
        return fill_built_cell(cell, *object, line);
    if (state == type_building_is_can_built)
        return fill_buyable_cell(cell, building);
    fill_income(cell, first_stage(building));
    cell.child("need_previous_buildings").show();
}

void collection_builds_page::fill_built_cell(
    const widget& cell, const game_object& object, const std::vector<const object_info*>& line) const
{
    const int stage = stage_of(object, line);
    const int last_stage = static_cast<int>(line.size()) - 1;
    // A building site shows the income that stage 1 will bring. A line too short to have a stage 1
    // falls back to the object's own description.
    fill_income(cell, stage <= 1 && line.size() >= 2 ? *line[1] : object.info());

    cell.child("upgrade_button_level_label")
        .set_caption(replace_field(tr("*CityCollectionsBuildingLevel", "Lv. {value}"), "value", stage));
    cell.child("upgrade_progress_image")
        .set_image_name(get_device_texture_name(fmt::format("collections_button_progress_{}", stage)));
    const widget button = cell.child("upgrade_button").show();
    // With four entries in the line, last_stage is 3: stage 2 reads "Upgrade" and stage 3 reads
    // "Go to". Only the caption differs; both lead to the building.
    button.child("upgrade_button_label")
        .set_caption(stage < last_stage ? tr("*City_Upgrade", "Upgrade") : tr("*CityGotoButton", "Go to"));
    // The action keeps the id rather than the object, which may have left the field before the
    // tap; in that case the lookup gives null and the tap does nothing.
    button.set_action([id = object.id()] {
        if (const game_object* building = framework().game().get_field().get_object_by_id(id))
            go_to_object(*building);
    });
}

void collection_builds_page::fill_buyable_cell(const widget& cell, const object_info& building) const
{
    // The income is filled before the check below, so a building that cannot be bought now still
    // shows what it would bring.
    fill_income(cell, first_stage(building));
    // The build button stands where the purchase's rules would take the building.
    if (!is_offered(building))
        return;
    const widget button = cell.child("buy_building_button").show();
    button.child("buy_building_button_label")
        .set_label_data({get_device_texture_name("coins_standard_icon")},
            replace_field(
                tr("*CityCollectionsBuyBuilding", "Build {coins_icon} {value}"), "value", building.cost_buy_game));
    // The description is captured by reference and must outlive the button. It comes from the
    // factory's lookup, not from a local copy.
    button.set_action([&building] { buy_building(building); });
}

void collection_builds_page::fill_income(const widget& cell, const object_info& stage) const
{
    const auto income = get_building_income(m_collection, stage);
    // Without an income the cell keeps its income widgets as they were; none of them is shown or
    // filled.
    if (!income)
        return;
    const widget shown = cell.find_child(income->icon_widget_tag).show();
    // The two-value layout needs both values. If either is empty, the single layout is used, and
    // it reads the first one only.
    if (!income->value_first.empty() && !income->value_second.empty()) {
        const widget icon_first = shown.child("income_icon_first").set_image_name(income->value_icon_first);
        const widget icon_second = shown.child("income_icon_second").set_image_name(income->value_icon_second);
        const widget label_first = shown.child("income_label_first").set_caption(income->value_first);
        const widget label_second = shown.child("income_label_second").set_caption(income->value_second);
        collections_utils::align_two_propertys_by_center(icon_first, label_first, icon_second, label_second, shown);
    } else {
        const widget icon = shown.child("income_icon").set_image_name(income->value_icon_first);
        const widget label = shown.child("income_label").set_caption(income->value_first);
        collections_utils::align_property_by_center(icon, label, shown);
    }
    // The name ends in the cell's own tag, so each cell shows the background that belongs to it.
    cell.find_child("income_background_" + cell.tag()).show();
    cell.child("income_description_label")
        .set_caption(replace_field(tr("*CityCollectionsBuildingIncomeDescription", "{description}:"), "description",
            income->description_text));
}

} // namespace city
