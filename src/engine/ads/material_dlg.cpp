/*
 * Lists the materials that a buildsite's type takes, one row each, and keeps the rows' counts and
 * video buttons current. Opening the dialog runs `fill_items_and_redraw`, which lays out the rows
 * and ends in `update_dialog`; that sets the counts at once and posts the making of the buttons. A
 * row carries its material in its tag, and the later steps read it back from there. The other
 * functions open the windows for missing water, energy, coins or gold and register the dialogs.
 */
#include "engine/ads/material_dlg.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/scriptable_widget.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view not_enough_water_name = "not_enough_water_dlg";
constexpr std::string_view not_enough_energy_name = "not_enough_energy_dlg";
constexpr double row_height = 90;

// An unknown type counts as not for sale, and so does a cost of 0; a cost of 5 gives the empty
// text.
std::string buy_error_of(const std::string& material)
{
    const object_info* info = find_info(material);
    return info && info->cost_buy_real > 0 ? "" : "not_for_sale";
}

} // namespace

void material_dlg::on_init_dialog()
{
    load_content(material_dlg_name);
    fill_items_and_redraw();
}

void material_dlg::fill_items_and_redraw()
{
    const game_object* buildsite = find_object(object);
    const widget rows = child("material_rows");
    rows.remove_childs();
    if (!buildsite)
        return;
    m_shown_stage = buildsite->info().type_id;
    child("title").set_caption(buildsite->info().description);
    // Three materials give rows at 0, 90 and 180.
    double y = 0;
    for (const auto& [material, needed] : buildsite->info().materials) {
        const widget row = rows.create_child("material_dlg_row", rectangle{0, y, rows.rect().width, row_height});
        // `update_dialog` looks the applied amount up by this tag, so it has to be the material's
        // key and not its caption.
        row.set_tag(material);
        fill_row(row, material, needed);
        y += row_height;
    }
    update_dialog();
}

void material_dlg::fill_row(const widget& row, const std::string& material, amount needed) const
{
    const object_info* info = find_info(material);
    row.child("material_name").set_caption(info ? info->description : material);
    row.child("needed").set_caption(to_text(needed));
}

void material_dlg::make_video_button(const widget& row)
{
    const widget place = row.child("monetization_place");
    place.remove_childs();
    const std::string material = row.tag();
    auto* button = create_scriptable_widget(material_monetization_button_name, place);
    auto* params = dynamic_cast<material_row_params*>(button);
    // Null both when no widget was made and when the widget takes no row parameters; `set_content`
    // is then not called.
    if (!params)
        return;
    params->shop_item = material_shop_item{material, buy_error_of(material)};
    params->object = object;
    params->controller = &m_controller;
    params->parent_dialog_tag = view().tag();
    button->set_content();
}

void material_dlg::update_dialog()
{
    const game_object* buildsite = find_object(object);
    if (!buildsite)
        return close();
    for (const widget& row : child("material_rows").children()) {
        // A material without an entry shows 0.
        const amount* applied = find_in(buildsite->applied_materials, row.tag());
        row.child("applied").set_caption(to_text(applied ? *applied : 0));
    }
    // The rows' widgets are made anew on the next turn, once whatever asked for the refresh has finished.
    framework().post(guard([this] {
        for (const widget& row : child("material_rows").children())
            make_video_button(row);
    }));
}

void city_notenough_dialogs::show_not_enough_water_dialog()
{
    show_dialog(not_enough_water_name);
}

void city_notenough_dialogs::show_not_enough_energy_dialog()
{
    show_dialog(not_enough_energy_name);
}

bool city_notenough_dialogs::error_can_be_shown(int error)
{
    return error == shop_result_need_more_coins || error == shop_result_need_more_gold;
}

void city_notenough_dialogs::show_not_enough_for_shop_error(int error)
{
    // The check comes before the cast, so only the two handled values become a `shop_result`;
    // other errors open nothing.
    if (error_can_be_shown(error))
        framework().dialogs().show_show_not_enough_bucks_dialog(static_cast<shop_result>(error));
}

void register_material_dlg(engine& host)
{
    host.modules().add<material_dlg>(material_dlg_name);
    register_placeholder_dialog(host, not_enough_water_name);
    register_placeholder_dialog(host, not_enough_energy_name);
    host.dialogs().add_opener(material_dlg_name, {id_key("object").naming("room_object").required()}, [](const command_params& arguments) {
        show_dialog(material_dlg_name, material_dlg_params{arguments.find_integer("object").value_or(0)});
    });
}

} // namespace city
