#include "military/unique/military_up_building.h"

#include "core/bubble_stack.h"
#include "core/string_extensions.h"
#include "engine/collections/unique_collections.h"
#include "engine/model/game_object.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"

namespace city::military {
namespace {

constexpr double section_spacing = 5;

} // namespace

bool military_up_building::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = military_up_building_bubble::name;
    return true;
}

void military_up_building_bubble::set_content()
{
    load_content("military_up_building_bubble");
    const game_object* object = get_object();
    if (!object)
        return;

    bubble_stack top_widgets(view(), section_spacing);
    top_widgets.add(child("caption")).set_caption(object->info().description);
    const widget upgrade_button = top_widgets.add(child("upgrade_button"));
    top_widgets.add(child("income_widget"));
    show_advantage(object->info());

    if (object->object_state == object_state_standby && !object->info().produce.empty())
        upgrade_button.show().set_action(
            [this] { use_action(action_show_metro_style, {std::string(metro_style_upgrade_page)}); });
    else
        top_widgets.remove(upgrade_button);
}

void military_up_building_bubble::show_advantage(const object_info& info) const
{
    const auto& advantage = info.facet<unique_building_info>();
    if (advantage.can_increase_military_points()) {
        const std::string text = tr("*CityMilitaryIncreasePointCaption", "+{points}%");
        show_income("points", replace_field(text, "points", advantage.military_points_increase),
            "military_base_collection_military_points_bonus_percent");
    } else if (advantage.can_increase_military_base()) {
        const std::string text = tr("*CityCollectionsBuildingIncomeValue", "+{value}");
        show_income("capacity", replace_field(text, "value", advantage.military_base_increase),
            "military_base_collection_military_base_capacity");
    }
}

void military_up_building_bubble::show_income(
    const std::string& suffix, std::string_view value, std::string_view description_key) const
{
    child("icon_" + suffix).show();
    child("value_" + suffix).show().set_caption(value);
    child("income_description_label")
        .set_caption(replace_field(tr("*CityCollectionsBuildingIncomeDescription", "{description}:"), "description",
            get_client_string(description_key)));
}

} // namespace city::military
