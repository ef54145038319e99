/*
 * Opens the windows about unique materials and the list of collections, and places icons beside
 * their captions. Each opener packs its arguments into a parameter struct and hands it to
 * show_dialog; the command_params variants do the same for text commands. The buttons get
 * closures, so a station or base is looked up at the press and not when the window opens. The
 * placing functions work on widgets already on screen and measure captions, so the caption has to
 * be set before they are called.
 */
#include "unique_buildings/collections_utils.h"

#include "core/city_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/map/map_windows.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game_object.h"
#include "engine/platform/formats.h"
#include "engine/scene/navigation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "unique_buildings/unique_material_params.h"

namespace city::collections_utils {
namespace {

constexpr std::string_view regional_statistic_opener = "show_tranport_regional_statistic_dlg";
constexpr std::string_view material_info_title_key = "*CityCollectionMaterialInfoTitle";

/// A station: its statistics once it stands finished, else the way to its building site.
callback station_rule(std::string buildsite_tag, std::string complete_tag)
{
    // The closure owns both tags because it outlives this call. A station completed while the
    // window is open is already treated as complete at the press.
    return [buildsite_tag = std::move(buildsite_tag), complete_tag = std::move(complete_tag)] {
        const auto station = city_utils::fast_move_logic(buildsite_tag, complete_tag);
        if (!station)
            return;
        // An unfinished station ends the rule here, so the statistics opener below is reached for
        // a finished one alone.
        if (!station->complete_stage)
            return go_to_object(station->game_object);
        if (!framework().dialogs().use_opener(regional_statistic_opener, {{"object", station->game_object.id()}}))
            conlog("[collections_utils] no window shows the statistics of station {}", station->game_object.id());
    };
}

callback focus_rule(std::string tag)
{
    // When no object bears the tag, the press does nothing.
    return [tag = std::move(tag)] {
        if (const game_object* object = field().find_object_by_quest_tag(tag))
            go_to_object(*object);
    };
}

callback open_gsm_map()
{
    return [] { show_dialog(uber_telecom_map_dlg_name); };
}

} // namespace

void show_unique_material_info_dlg(std::string_view collection_name)
{
    // The description key ends in the collection's name: "airport" would give
    // "*CityCollectionMaterialInfoDescription_airport".
    unique_material_info_params params{fmt::format("*CityCollectionMaterialInfoDescription_{}", collection_name)};
    // Called for the airport, beltway and mining branches; the others leave title_caption_id
    // empty, and the window then keeps the title of its layout.
    const auto titled = [&] { params.title_caption_id = std::string(material_info_title_key); };
    // A new collection needs a branch of its own: unique_material_info_dlg calls fail when
    // go_to_action is empty.
    if (collection_name == gsm_collection) {
        params.go_to_action = open_gsm_map();
    } else if (collection_name == railway_collection) {
        params.go_to_action = station_rule("train_station_buildsite", "train_station_buildsite_complete");
    } else if (collection_name == military_base_collection) {
        params.go_to_action = focus_rule("ground_forces_military_base");
    } else if (collection_name == airport_collection) {
        titled();
        params.go_to_action = focus_rule("airport_terminal_stage1");
    } else if (collection_name == beltway_collection) {
        titled();
        params.go_to_action = focus_rule("beltway_ring_stage1");
    } else if (collection_name == mining_collection) {
        titled();
        params.go_to_action =
            station_rule("mining_logistics_center_buildsite", "mining_logistics_center_buildsite_complete");
    }
    show_dialog(material_info_dlg_name, std::move(params));
}

void show_unique_material_dlg(std::string_view material_id, amount material_amount)
{
    show_dialog(found_material_dlg_name, found_unique_material_params{std::string(material_id), material_amount});
}

void show_center_of_unique_structures_dlg()
{
    show_dialog(hub_dlg_name);
}

void open_unique_material_info(const command_params& arguments)
{
    show_unique_material_info_dlg(arguments.text("collection_name"));
}

void open_unique_material(const command_params& arguments)
{
    // The amount is passed on as an optional. The window calls fail when it is absent, while a 0
    // counts as present.
    show_dialog(found_material_dlg_name,
        found_unique_material_params{arguments.text("material_id"), arguments.find_integer("amount")});
}

void align_property_by_center(const widget& icon, const widget& label, const widget& parent, double spacing)
{
    if (!icon || !label || !parent)
        return;
    const double icon_width = icon.rect().width;
    // The width of the caption counts here, not that of the label's rectangle, which may be wider
    // than its text.
    const double group_width = label.width_of_caption() + icon_width + spacing;
    // With a parent of 100, an icon of 20, a caption of 31 and spacing 2, the group is 53 wide:
    // the icon lands at floor(23.5) = 23 and the label at 45.
    const double icon_left = std::floor((parent.rect().width - group_width) / 2);
    const double label_left = std::floor(icon_left + icon_width) + spacing;
    label.set_position({label_left, label.rect().y});
    icon.set_position({icon_left, icon.rect().y});
}

void align_two_propertys_by_center(
    const widget& icon_a, const widget& label_a, const widget& icon_b, const widget& label_b, const widget& parent)
{
    constexpr double spacing = 2;
    if (!icon_a || !label_a || !icon_b || !label_b || !parent)
        return;
    const double caption_a = label_a.width_of_caption();
    const double content_width = caption_a + label_b.width_of_caption() + icon_a.rect().width + icon_b.rect().width;
    // The spacings are not part of content_width, so they come out of the right margin. With a
    // parent of 200, icons of 20 and captions of 40 and 30, the gap is 30: the pairs start at 30
    // and 122, and 26 remains at the right.
    const double gap = std::floor((parent.rect().width - content_width) / 3);
    const double icon_a_left = gap;
    const double label_a_left = std::floor(icon_a_left + icon_a.rect().width) + spacing;
    const double icon_b_left = std::floor(label_a_left + caption_a + gap);
    const double label_b_left = std::floor(icon_b_left + icon_b.rect().width) + spacing;
    label_a.set_position({label_a_left, label_a.rect().y});
    icon_a.set_position({icon_a_left, icon_a.rect().y});
    label_b.set_position({label_b_left, label_b.rect().y});
    icon_b.set_position({icon_b_left, icon_b.rect().y});
}

void align_property(const widget& icon, const widget& label, const widget& place, double spacing)
{
    if (!icon || !label || !place)
        return;
    // The size of the image is used, not that of the icon's rectangle. An icon at 4 with an image
    // 24 wide, in a place of 90 with spacing 0, gives a label from 28 to 90, 62 wide.
    const double left = icon.rect().x + icon.image_size().x + spacing;
    const double right = place.rect().width - spacing;
    const rectangle own = label.rect();
    label.set_rect({left, own.y, right - left, own.height});
}

} // namespace city::collections_utils
