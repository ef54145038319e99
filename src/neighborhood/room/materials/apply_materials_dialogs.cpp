/*
 * Two dialogs about materials for a clan building. The first totals what the storage can
 * contribute to the stage, with apply_count as the one source of that number: the indicators, the
 * list cells and the final command all call it, so what is shown and what is sent follow the same
 * rule. It is recomputed on the click, so a storage that changed while the dialog was open still
 * yields current amounts. The second dialog explains that a material is missing and leads either
 * to the pack shop or to the port's house on the field.
 */
#include "neighborhood/room/materials/apply_materials_dialogs.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/room/room_texts.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr int theme_flags_value = 2;
// Opacity of a list cell whose material will be complete after applying, so that rows still
// lacking units stand out.
constexpr double complete_alpha = 0.45;
constexpr std::string_view port_house_tag = "neighborhood_room_port_orders_house";

} // namespace

amount neighborhood_alert_apply_materials_dlg_module::apply_count(const needed_material& record)
{
    if (!record.object_info)
        return 0;
    const amount in_barn = game().get_barn_items_count_by_type_name(record.object_info->type_name);
    // The lower bound matters when more was collected than required. With quantity 10 and
    // collected 4, a storage of 9 gives min(9, 6) = 6 and a storage of 2 gives 2; with collected
    // 12 the difference is -2 and the result is 0.
    return std::max<amount>(0, std::min(in_barn, record.quantity - record.collected));
}

void neighborhood_alert_apply_materials_dlg_module::on_init_dialog()
{
    host().set_theme_flags(theme_flags_value);
    load_content(neighborhood_alert_apply_materials_dlg);
    host().center_dialog();
    // The layout numbers its indicators from 1 while the vector starts at 0, so material_counter_1
    // shows materials[0]. A record without object_info keeps its number and leaves its indicator
    // untouched.
    for (int number = 1; number <= static_cast<int>(materials.size()); ++number) {
        const needed_material& record = materials[number - 1];
        if (!record.object_info)
            continue;
        find_child(fmt::format("material_counter_{}", number))
            .set_caption(replace_fields(tr("*CityNewYearChestCounter", "х{value}"), {{"value", apply_count(record)}}));
        find_child(fmt::format("material_image_{}", number))
            .set_ready_progress_as_indicator()
            .set_texture_name(
                ui_utils::get_texture_name(record.object_info->facet<clan_material_images>().my_quests_image_name));
    }
    list_widget(child("materials_spinboard"))
        .set_delegate(cells_from(
            "neighborhood_alert_apply_materials_dlg_cell", [this] { return static_cast<int>(materials.size()); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }))
        .update_content();
    child("apply_all_button").set_action([this] { on_apply_button_clicked(); });
}

void neighborhood_alert_apply_materials_dlg_module::fill_cell(int index, const widget& cell) const
{
    const needed_material* record = element_at(materials, index);
    if (!record || !record->object_info)
        return;
    const object_info& material = *record->object_info;
    const amount given = apply_count(*record);
    cell.child("material_label").set_caption(material.description);
    cell.child("material_image").set_ready_progress_as_indicator().set_texture_name(material.shop_image_path);
    // Completion is judged as if the units were already put in. With quantity 10, collected 4 and
    // 9 in storage, 4 + 6 reaches 10 and the cell is shown as done; with 2 in storage it stays
    // open and its progress reads 6 of 10.
    if (record->collected + given >= record->quantity) {
        cell.child("transparent_cell").set_alpha(complete_alpha);
        cell.child("apply_counter_bg").hide();
        cell.child("icon_complete").show();
        cell.child("apply_button").set_disabled(true);
        cell.child("apply_cell").set_disabled(true);
    } else {
        // In this branch the storage holds less than the stage lacks, otherwise the sum above
        // would have reached the quantity. The whole stored count is therefore what would be
        // applied.
        const amount in_barn = game().get_barn_items_count_by_type_name(material.type_name);
        cell.child("apply_counter_label").set_caption(to_text(in_barn));
        cell.child("apply_counter_bg").set_visible(in_barn > 0);
        cell.child("apply_button").set_active(in_barn > 0);
    }
    cell.child("material_counter_label")
        .set_caption(room_texts::progress_text(record->collected + given, record->quantity));
}

void neighborhood_alert_apply_materials_dlg_module::on_apply_button_clicked()
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        return;
    // Ascending type ids, each with the units that the storage holds right now.
    std::map<object_type_id, amount> counts;
    for (const needed_material& record : materials)
        if (const amount given = apply_count(record); given > 0)
            counts[record.object_info->type_id] = given;
    // Reached when the list is empty or the storage has nothing useful; no command is sent and the
    // dialog closes after the message.
    if (counts.empty()) {
        neighborhood_utils::show_cant_apply_pack_materials_msg();
        return close();
    }
    std::vector<std::string> ids;
    std::vector<std::string> quantities;
    // The command pairs the two lists by position, so both are filled in one pass over the map.
    // Counts {3: 2, 7: 6} become "3,7" and "2,6".
    for (const auto& [id, count] : counts) {
        ids.push_back(to_text(id));
        quantities.push_back(to_text(count));
    }
    // The completion handler captures copies of the window and the callback instead of this,
    // because the dialog may be gone by the time it runs. The window is tested before it is ended,
    // while the callback runs in either case.
    const window self = host();
    callback after = apply_callback;
    manager->neighborhood_item_apply_all_materials_with_barn(
        item_id, klass, join(ids, ","), join(quantities, ","), [self, after] {
            if (self)
                self.end_dialog();
            call_if_set(after);
        });
}

void city_clans_absent_materila_dlg_module::on_init_dialog()
{
    framework().sound().play_sample("error");
    if (!material_object_info) {
        errlog("[on_init_dialog] error: material_object_info is nil");
        return close();
    }
    host().set_theme_flags(theme_flags_value);
    load_content(city_clans_absent_materila_dlg);
    child("caption_dlg").set_caption(tr("*CityClansGetAbsentMaterial", "Get material"));
    child("material_name").set_caption(material_object_info->description);
    child("material_image").set_texture_name(material_object_info->shop_image_path);
    child("buy_button_label").set_caption(tr("*CityClansBuyMaterial", "Buy material"));
    child("buy_button").set_action([this] {
        neighborhood_utils::show_neighborhood_sales_materials_dlg();
        close();
    });
    child("move_to_create_button_label").set_caption(tr("*CityClansMoveToCreateMaterial", "move to port"));
    child("move_to_create_button").set_action([] {
        // The house is looked up before anything closes, so on a field without it the click does
        // nothing and this dialog stays open.
        const game_object* port = field().find_object_by_quest_tag(port_house_tag);
        if (!port)
            return;
        framework().windows().close_all_modals();
        framework().scene_view().focus_on_object(*port, true);
    });
}

} // namespace city::neighborhood
