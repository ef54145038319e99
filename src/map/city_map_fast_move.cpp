// The world map's column of fast-move buttons, and what each does.

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_windows.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "map/city_map_dlg.h"
#include "map/city_map_dlg_buttons.h"
#include "support/containers.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

// Shows the column of shortcut buttons on the world map and turns a tap into a dialog, a camera
// move or a level notice. show_fast_move_btn first drops switched-off buttons from the shared
// table, then fills the list, whose delegate asks get_cell_count and create_cell for its content.
// A tap carries just a cell index, which button_of_cell resolves against the current room's entry,
// so table and list have to stay in step. The names below serve twice: the filter checks them, and
// a tap acts on no others.
constexpr std::array checked_buttons = {
    "military", "rapid_collection", "uber_telecom", "ringroad", "train", "trolley", "monorail"};

// The component is handed out by reference, so a button erased through it is gone for later
// readers of the table too.
city_map_dlg_buttons& button_table()
{
    return framework().component<city_map_dlg_buttons>();
}

} // namespace

void city_map_dlg::filter_fast_move_buttons()
{
    fast_move_table& table = button_table().get_fast_move_button();
    for (const std::string_view name : checked_buttons) {
        std::vector<fast_move_button>* holder = nullptr;
        std::ptrdiff_t position = -1;
        // The scan goes on after a hit, so for a name that occurs twice the last place in table
        // order is the one kept.
        for (fast_move_location& location : table)
            for (std::size_t i = 0; i < location.btn_list.size(); ++i)
                if (location.btn_list[i].name == name) {
                    holder = &location.btn_list;
                    position = static_cast<std::ptrdiff_t>(i);
                }
        // A null check means that no flag governs the name, and the button stays. Only a flag that
        // is present and false removes it.
        const bool* check = get_map_features().find_button_check(name);
        if (holder && check && !*check) {
            conlog("city_map_dlg: the button {} is not supported by this build", name);
            // Erasing waits until the scan is over because it shifts the elements the loops index.
            // On a later call the name is no longer found, holder stays null and nothing is erased
            // again.
            holder->erase(holder->begin() + position);
        }
    }
}

void city_map_dlg::show_fast_move_btn()
{
    const widget table = find_child("button_table");
    if (!is_own_city()) {
        table.hide();
        return;
    }
    // Filtering has to come before the fill, since the cell count and the cell indexes are both
    // read from the filtered list.
    filter_fast_move_buttons();
    update_button_table_content(table);
}

void city_map_dlg::update_button_table_content(const widget& table)
{
    if (!table)
        return;
    const list_widget column(table);
    column.set_delegate({
        .get_cell_count = [this] { return get_cell_count(); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); },
    });
    column.update_content().raise();
    // The height follows the number of buttons plus a margin of 10: three cells of height 40 give
    // 130. A room without an entry keeps the height it had.
    if (const fast_move_location* location = button_table().find_location(game().room_id))
        column.set_height(static_cast<double>(location->btn_list.size()) * column.cell_height() + 10);
    // Phones pin the column 46 units from the right edge, so a host 568 wide puts it at x 522.
    // Other devices keep the x of the layout.
    if (framework().device().is_phone)
        column.set_position({host().rect().width - 46, column.rect().y});
    update_exclamation_marks();
}

void city_map_dlg::update_exclamation_marks()
{
    if (game().room_id != vorn_city_tarvelund_room_id)
        return;
    const fast_move_location* location = button_table().find_location(vorn_city_tarvelund_room_id);
    if (!location)
        return;
    // Position p in the list is also the suffix that create_cell puts on the button's tag, which
    // is how the widget is found again.
    for (std::size_t p = 0; p < location->btn_list.size(); ++p)
        find_child(fmt::format("fast_move_button_{}", p))
            .find_child("button_exclamation_mark")
            .set_visible(city_map_dlg_notification_scripting::has_notification_for_button(location->btn_list[p]));
}

int city_map_dlg::get_cell_count()
{
    m_button_table_room = game().room_id;
    const fast_move_location* location = button_table().find_location(m_button_table_room);
    return location ? static_cast<int>(location->btn_list.size()) : 0;
}

// Null when the current room has no entry in the table, so callers test the result before use.
const fast_move_button* city_map_dlg::button_of_cell(int idx)
{
    const fast_move_location* location = button_table().find_location(game().room_id);
    return location ? element_at(location->btn_list, idx) : nullptr;
}

widget city_map_dlg::create_cell(const widget& table, int idx, const rectangle& rect)
{
    const widget cell = table.create_child(rect);
    framework().json_ui_manager().build_from_resource("city_map_button_table_cell", cell);
    cell.set_rect(rect);
    const widget button = cell.find_child("fast_move_button");
    // The index makes the tag unique among the cells, for example fast_move_button_2 for the
    // third, and update_exclamation_marks relies on this form.
    button.set_tag(fmt::format("{}_{}", button.tag(), idx));
    if (const fast_move_button* record = button_of_cell(idx)) {
        const std::string image = fmt::format("city_map_button_navigation_{}", record->name);
        button.set_image_name(get_device_texture_name(image + "_0"))
            .set_pressed_image(get_device_texture_name(image + "_1"));
        button.find_child("button_exclamation_mark")
            .set_visible(city_map_dlg_notification_scripting::has_notification_for_button(*record));
    }
    // Only the index is captured, not the record, so the button is looked up afresh at the time of
    // the tap.
    button.set_action([this, idx] {
        m_touch = false;
        on_cell_select(idx);
    });
    return cell;
}

void city_map_dlg::on_cell_select(int idx)
{
    const fast_move_button* record = button_of_cell(idx);
    if (!record || !contains(checked_buttons, record->name))
        return;
    // The required level itself is enough: with a requirement of 10, level 9 gets the notice and
    // level 10 goes on.
    if (game().level < record->level)
        return show_need_level(record->level);

    const std::string& name = record->name;
    if (name == "rapid_collection")
        show_dialog(uber_house_map_dlg_name);
    else if (name == "uber_telecom")
        show_dialog(uber_telecom_map_dlg_name);
    else if (name == "monorail")
        station_rule(fast_move_logic("gambling_train_station_comp", "gambling_train_station_buildsite_complete"));
    else if (name == "train")
        station_rule(fast_move_logic("train_station_buildsite", "train_station_buildsite_complete"));
    else if (name == "trolley")
        station_rule(fast_move_logic("mining_logistics_center", "mining_logistics_center"));
    else if (name == "ringroad") {
        // Unlike the stations, an unfinished ring road gives no response at all: without
        // complete_stage the object stays null and the method returns.
        const auto found = fast_move_logic("beltway_ring", "beltway_ring");
        const game_object* object = found && found->complete_stage ? find_object(found->game_object) : nullptr;
        if (!object)
            return;
        if (object->is_object_type("city_beltway_info"))
            show_beltways_map_dlg(nullptr);
        else
            focus_closing_modals(object->id());
    } else if (name == "military") {
        if (const auto found = fast_move_logic("military_pentagon_place", "military_pentagon_buildsite"))
            focus_closing_modals(found->game_object);
    }
}

// Shared by the monorail, train and trolley: a finished station opens its statistics, an
// unfinished one is brought into view. Nothing happens when no object was found.
void city_map_dlg::station_rule(const std::optional<fast_move_result>& found)
{
    const game_object* object = found ? find_object(found->game_object) : nullptr;
    if (!object)
        return;
    if (found->complete_stage)
        show_tranport_regional_statistic_dlg(*object);
    else
        focus_closing_modals(object->id());
}

std::optional<fast_move_result> city_map_dlg::fast_move_logic(
    std::string_view quest_tag_buildsite, std::string_view quest_tag_stage)
{
    quest_service& quests = quests_processor();
    // The building site's tag is tried first and the stage tag is the fallback. Whichever search
    // succeeds, the flag below depends only on whether the object's info bears the stage tag.
    game_object* object = quests.find_object_on_field_by_quest_tag(quest_tag_buildsite);
    if (!object)
        object = quests.find_object_on_field_by_quest_tag(quest_tag_stage);
    if (!object)
        return std::nullopt;
    // The member is overwritten only on success, so after a failed search it still holds the
    // earlier result; callers should use the return value.
    m_fast_move_result = {object->info().has_quest_tag(quest_tag_stage), object->id()};
    return m_fast_move_result;
}

void city_map_dlg::focus_closing_modals(object_id id)
{
    // The modals close before the lookup, so they are gone even if the id no longer leads to an
    // object.
    framework().windows().close_all_modals();
    if (const game_object* object = find_object(id))
        framework().scene_view().focus_on_object(*object, true);
}

void city_map_dlg::show_need_level(int level)
{
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_text = fmt::format("{} {}", tr("*NeedLevel", "Need level"), level),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

} // namespace city
