#include "military/unique/military_unique_building_upgrade.h"

#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "support/error.h"

namespace city::military {
namespace {

struct profit_plate {
    std::string_view tag;
    std::string_view other_tag;
    upgrade_plates::property_plate property;
};

/// A stage shows one military advantage at most, and the points come first.
std::optional<profit_plate> get_profit_plate(const object_info& stage)
{
    const auto& advantage = stage.facet<unique_building_info>();
    if (advantage.can_increase_military_points())
        return profit_plate{"profit_points", "profit_capacity",
            {advantage.military_points_increase, "*CityMilitaryIncreasePointCaption"}};
    if (advantage.can_increase_military_base())
        return profit_plate{"profit_capacity", "profit_points",
            {advantage.military_base_increase, "*CityCollectionsBuildingIncomeValue"}};
    return std::nullopt;
}

} // namespace

void military_unique_building_upgrade::fill_next_stage(const object_info& next)
{
    fill_property_plates(next);
    if (const auto profit = get_profit_plate(next))
        set_property_plate(profit->tag, profit->property);
}

void military_unique_building_upgrade::info_button_action(const object_info& next)
{
    show_dialog(military_unique_upgrade_info_dlg::name, military_unique_upgrade_info_params{&next});
}

void military_unique_upgrade_info_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    if (!object_info)
        fail("[{}] object_info is not set", name);
    load_content("military_unique_building_upgrade_info");

    child("description_name").set_caption(object_info->description);
    child("description").set_caption(object_info->description_text);
    ui_utils::set_picture(child("image"), object_info->shop_image_path);

    set_property_widget("experience", {object_info->exp, upgrade_plates::experience_text_key});
    set_property_widget("power_consume", {-object_info->power_consume});
    set_property_widget("water_consume", {-object_info->water_consume});
    if (const auto profit = get_profit_plate(*object_info)) {
        find_child(profit->other_tag).hide();
        set_property_widget(profit->tag, profit->property);
    }
    child("close_button").set_action([this] { close(); });
}

void military_unique_upgrade_info_dlg::set_property_widget(
    std::string_view tag, const upgrade_plates::property_plate& property) const
{
    const widget plate = find_child(tag);
    if (!plate)
        fail("[{}] Can't find plate widget:{}", name, tag);
    upgrade_plates::set_property_plate(plate, property);
}

} // namespace city::military
