/*
 * Runs the window that announces a found material and the one that explains where a collection's
 * materials come from. Both inherit their parameters, check them in on_init_dialog before using
 * them, and call fail when a required one is absent. The found window's button looks for the hub
 * and focuses it; if the hub is finished, the picture flies off and the collection opens on its
 * materials.
 */
#include "unique_buildings/materials/unique_material_dlgs.h"

#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "support/error.h"

namespace city {

void found_unique_material_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("found_unique_material_dlg");
    if (unique_material_id.empty())
        fail("[found_unique_material_dlg] missing parameter unique_material_id");
    // Tests whether an amount was given, not its value, so 0 is accepted.
    if (!unique_material_amount)
        fail("[found_unique_material_dlg] missing parameter unique_material_amount");
    const object_info* material = framework().object_factory().get_object_info_by_type_name(unique_material_id);
    if (!material)
        fail("[found_unique_material_dlg] wron material name: {}", unique_material_id);

    child("resource_name_label").set_caption(material->description);
    child("cell_border")
        .set_image_name(ui_utils::get_device_texture_name(material->facet<unique_material_info>().border_image));
    const widget image = child("resource_image").set_texture_name(material->shop_image_path);
    // The starting place of the flight is recorded in screen coordinates. Without the picture
    // m_flying stays empty, and the button merely closes the window.
    if (image)
        m_flying.emplace_back(material->shop_image_path, image.screen_rect());
    child("need_resource_count_label")
        .set_caption(
            replace_field(tr("*CityIndustrialShipResourceCount", "x{value}"), "value", *unique_material_amount));
    child("action_button").set_action([this] { action_button_action(); });
}

namespace {

/// The main city's hub, else the mining location's.
std::optional<city_utils::fast_move_result> find_hub()
{
    // The main city's tags are tried first, so its hub wins if both can be found.
    if (auto hub =
            city_utils::fast_move_logic("center_of_unique_structures_place", "center_of_unique_structures_buildsite"))
        return hub;
    return city_utils::fast_move_logic(
        "mining_center_of_unique_structures_place", "mining_center_of_unique_structures_buildsite");
}

} // namespace

void found_unique_material_dlg::action_button_action()
{
    const auto hub = find_hub();
    if (hub)
        framework().scene_view().focus_on_object(hub->game_object, true);

    // The view has already moved to a hub that was found, finished or not. The flight and the
    // collection window are for a finished one; otherwise the window closes here.
    if (m_flying.empty() || !hub || !hub->complete_stage)
        return close();
    m_flight.params.close_window = true;
    // The collection's name is worked out now and owned by the closure, which therefore reads no
    // field of this window when it runs.
    m_flight.params.callback = [collection = get_unique_collection_name_by_material(unique_material_id)] {
        show_dialog(collection_dlg_name,
            collection_dlg_params{.collection_type = collection, .opening_page_name = "materials"});
    };
    m_flight.fly_alongside(m_flying);
}

void unique_material_info_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("unique_material_info_dlg");
    if (caption_id.empty())
        fail("[unique_material_info_dlg] Missing parameter: caption_id");
    if (!go_to_action)
        fail("[unique_material_info_dlg] Missing parameter: go_to_action");

    child("caption").set_caption(tr(caption_id, ""));
    // The title is optional: without a key the layout's own text remains.
    if (title_caption_id)
        child("title").set_caption(tr(*title_caption_id, "Unique materials"));
    child("action_button").set_action(go_to_action);
}

} // namespace city
