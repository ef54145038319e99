/*
 * Picks one of seven fixed situations by the room, the warehouse type, the opener and whether the
 * warehouse is empty, and draws four cells from it. on_init_dialog leaves m_situation pointing at
 * the matching row, or null, and create_cell reads it for the colours, the position mark and the
 * Go button. That button runs the row's member function, which focuses on a building, travels
 * through rooms_api and focuses there, or opens the warehouse's dialog. Such an action closes all
 * modal windows, this one included, so what runs after that must not use the window's members.
 */
#include "transport/transit/city_transit_warehouse_info_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

using dlg = city_transit_warehouse_info_dlg;
using state = dlg::cell_state;
using ui_utils::get_device_texture_name;

constexpr state on = state::active;
constexpr state off = state::inactive;

struct cell_text {
    std::string_view key, default_text;
};
// The order is that of the cells, and the size is the board's cell count. The same index reads a
// situation's cells and the arrow strings, so a fifth step needs an entry in each of them.
constexpr std::array<cell_text, 4> cell_texts{{{"*CityTransitInfoCell1", "Get resources in mining location"},
    {"*CityTransitInfoCell2", "Send train with resources"}, {"*CityTransitInfoCell3", "Acumulate resources"},
    {"*CityTransitInfoCell4", "Sell resources"}}};

/// Which of a cell's two arrows shows, by warehouse type: 'o' orange, 'g' grey, ' ' neither.
constexpr std::string_view central_arrows = "ggo ";
// One character per cell: here cells 1 and 2 show orange, cell 3 grey and cell 4 no arrow. The
// trailing space matters, as create_cell indexes the string without a length check.
constexpr std::string_view mining_arrows = "oog ";

/// One row of the situations: the room, the warehouse, the opener ("" for any) and whether it is empty.
struct situation_row {
    int room;
    std::string_view type;
    std::string_view open_from;
    bool empty;
    dlg::situation shown;
};

const std::array<situation_row, 7>& situations()
{
    // Static, because m_situation keeps pointing into a row after the search. The first row, for
    // example, makes cell 1 active and the rest inactive, and puts both the position mark and the
    // Go button on cell 1, with go_to_logistic behind it.
    static const std::array<situation_row, 7> rows{{
        {vorn_city_mining_industry_room_id, "mining", "", true,
            {{on, off, off, off}, true, 1, 1, &dlg::go_to_logistic}},
        {vorn_city_mining_industry_room_id, "mining", "", false,
            {{on, on, on, off}, true, 1, 2, &dlg::goto_tarvelund_central_warehouse_action}},
        {vorn_city_tarvelund_room_id, "mining", "", true,
            {{on, on, on, off}, true, 2, 1, &dlg::goto_main_to_mining_logistic_action}},
        {vorn_city_tarvelund_room_id, "mining", "warehouse_page", false,
            {{on, on, on, on}, false, 0, 2, &dlg::goto_tarvelund_central_warehouse_action}},
        {vorn_city_tarvelund_room_id, "central", "warehouse_page", true,
            {{off, on, on, off}, true, 3, 2, &dlg::show_warehouse_train_page}},
        {vorn_city_tarvelund_room_id, "central", "warehouse_page", false,
            {{off, off, on, on}, true, 3, 4, &dlg::goto_central_warehouse_to_cargo_port}},
        {vorn_city_tarvelund_room_id, "central", "vechicle_dlg", true,
            {{off, on, on, on}, true, 4, 2, &dlg::show_warehouse_train_page}},
    }};
    return rows;
}

/// The first object with the place tag, else the first object of a quest tag of the building's object infos.
game_object* find_by_configuration(std::string_view place_tag, std::string_view building_tag, bool& by_place)
{
    // Set on every path, so that a caller can tell a place from a building;
    // show_warehouse_train_page chooses its focus call by it.
    by_place = false;
    if (const auto placed = field().get_objects_by_quest_tag(place_tag); !placed.empty()) {
        by_place = true;
        return placed.front();
    }
    // One object info can carry several quest tags. They are tried in the order of the infos and
    // then of their tags, and the first that has an object on the field ends the search.
    for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(building_tag))
        for (const std::string& tag : info->quest_tags)
            if (const auto found = field().get_objects_by_quest_tag(tag); !found.empty())
                return found.front();
    return nullptr;
}

// Does nothing when neither tag leads to an object. The caller is not told, so the window closes
// in that case too.
void focus_by_configuration(std::string_view place_tag, std::string_view building_tag)
{
    bool by_place = false;
    if (const game_object* found = find_by_configuration(place_tag, building_tag, by_place))
        framework().scene_view().focus_on_object(*found, true);
}

} // namespace

void city_transit_warehouse_info_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(city_transit_warehouse_info_dlg_name);
    host().center_dialog();
    // The loop does not stop at a match, so a later row would win over an earlier one; a new row
    // with a named opener has to come after one that accepts any. With no match, as for a central
    // warehouse in the mining room, m_situation stays null and the cells get no colours, mark or
    // Go button from here.
    for (const situation_row& row : situations())
        if (row.room == game().room_id && row.type == warehouse_type &&
            (row.open_from.empty() || row.open_from == open_from) && warehouse_empty == row.empty)
            m_situation = &row.shown;

    // Any other type keeps the caption of the layout.
    if (warehouse_type == "mining")
        child("dlg_caption").set_caption(tr("*CityWarehouseTransitInfoCaptionMining", "Send resources to Tarvelund"));
    else if (warehouse_type == "central")
        child("dlg_caption").set_caption(tr("*CityWarehouseTransitInfoCaptionTarvelund", "Sell resources by coins"));
    // Comes after the search, since create_cell reads m_situation for each cell that the list asks
    // for.
    list_widget(child("info_spinboard"))
        .set_delegate({.get_cell_count = [] { return static_cast<int>(cell_texts.size()); },
            .create_cell = [this](const widget& board, int index,
                               const rectangle& rect) { return create_cell(board, index, rect); }});
}

widget city_transit_warehouse_info_dlg::create_cell(const widget& board, int index, const rectangle& rect)
{
    // The index counts from 0 and reads the arrays; the number counts from 1 and is compared with
    // marker and go_cell, so their 0 matches no cell.
    const int number = index + 1;
    const widget cell = board.create_child(rect);
    framework().json_ui_manager().build_from_resource("city_transit_warehouse_info_cell", cell);
    cell.set_rect(rect);

    const std::string_view arrows = warehouse_type == "central" ? central_arrows
        : warehouse_type == "mining"                            ? mining_arrows
                                                                : "";
    // An unknown type has an empty string, which must not be indexed; the arrows then stay as the
    // layout has them.
    if (!arrows.empty()) {
        cell.child("orange_arrow").set_visible(arrows[index] == 'o');
        cell.child("grey_arrow").set_visible(arrows[index] == 'g');
    }
    // Without sets_cells the states in the row are ignored, as in the one for a filled mining
    // warehouse in Tarvelund, which lists four active cells.
    if (m_situation && m_situation->sets_cells) {
        const bool active = m_situation->cells[index] == state::active;
        cell.child("cell_bottom_bg_btn")
            .show()
            .set_image_name(get_device_texture_name(
                active ? "warehouse_info_item_bottom_indicator_green" : "warehouse_info_item_bottom_indicator_grey"));
        cell.child("cell_bg_btn").show();
        // The name takes the index from 0 and then the state: the third cell gives
        // "warehouse_info_item_2_1" when active and "warehouse_info_item_2_0" when not.
        cell.child("texture_bg")
            .set_ready_progress_as_indicator()
            .set_texture_name(get_device_texture_name(fmt::format("warehouse_info_item_{}_{}", index, active ? 1 : 0)));
    }
    if (m_situation && m_situation->go_cell == number) {
        const callback go = [this, action = m_situation->go] { (this->*action)(); };
        cell.child("goto_btn").show().set_action(go);
        // The backgrounds repeat the Go button's action, but only when the cell has both of them;
        // with one missing, the other gets no action either.
        const widget background = cell.find_child("cell_bg_btn");
        const widget bottom = cell.find_child("cell_bottom_bg_btn");
        if (background && bottom) {
            background.set_action(go);
            bottom.set_action(go);
        }
    }
    if (m_situation && m_situation->marker == number)
        cell.child("item_position").show();
    cell.child("item_counter_label").set_caption(to_text(number));
    cell.child("cell_description").set_caption(tr(cell_texts[index].key, cell_texts[index].default_text));
    cell.child("goto_btn_label").set_caption(tr("*CityTransitInfoGoToButton", "Go"));
    return cell;
}

void city_transit_warehouse_info_dlg::go_to_logistic()
{
    const int room = game().room_id;
    const transport_config config = get_transport_config();
    focus_by_configuration(config.get_regional_statition_place_name(room), config.get_regional_station_name(room));
    framework().windows().close_all_modals();
}

void city_transit_warehouse_info_dlg::goto_central_warehouse_to_cargo_port()
{
    const int room = game().room_id;
    const transport_config config = get_transport_config();
    focus_by_configuration(config.get_global_statition_place_name(room), config.get_global_statition_name(room));
    framework().windows().close_all_modals();
}

void city_transit_warehouse_info_dlg::goto_tarvelund_central_warehouse_action()
{
    // True ends the trip at the warehouse; the mining trip below passes false and ends at the
    // regional station.
    travel(vorn_city_tarvelund_room_id, true);
}

void city_transit_warehouse_info_dlg::goto_main_to_mining_logistic_action()
{
    travel(vorn_city_mining_industry_room_id, false);
}

void city_transit_warehouse_info_dlg::travel(int room_id, bool to_warehouse)
{
    framework().windows().close_all_modals();
    // These callbacks do not capture the window, which has been closed by now. The room is read
    // again when the callback runs, so the tags belong to the room that the game is in then, not
    // to the one left behind.
    framework().rooms_api().goto_room(
        room_id, 0, [] {},
        [to_warehouse] {
            const int room = game().room_id;
            const transport_config config = get_transport_config();
            if (to_warehouse)
                focus_by_configuration(
                    config.get_warehouse_place_type_name(room), config.get_transit_station_name(room));
            else
                focus_by_configuration(
                    config.get_regional_statition_place_name(room), config.get_regional_station_name(room));
        },
        [] { framework().rooms_api().show_need_connect_message(false); }, false);
}

void city_transit_warehouse_info_dlg::show_warehouse_train_page()
{
    const int room = game().room_id;
    const transport_config config = get_transport_config();
    bool by_place = false;
    game_object* warehouse = find_by_configuration(
        config.get_warehouse_place_type_name(room), config.get_transit_station_name(room), by_place);
    // Leaves before anything is closed, so the player keeps this window when there is no warehouse
    // to show.
    if (!warehouse)
        return;
    const auto opener = controller; // The window ends with the others.
    if (by_place)
        framework().scene_view().focus_on_object_without_bubble(*warehouse, true);
    else
        framework().scene_view().focus_on_object(*warehouse, true);
    framework().windows().close_all_modals();
    // The dialog is opened after close_all_modals, which would otherwise close it with the rest.
    // With a controller its action opens it, else it is shown directly.
    if (opener)
        opener->run_action(*warehouse, action_transport_show_metro_style_with_tutorial_check);
    else
        show_metro_style_dialog(*warehouse, "");
}

} // namespace city
