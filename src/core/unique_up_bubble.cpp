/*
 * Fills a unique building's bubble from its current stage. The building gives the descriptor its
 * stored name as the script name, and set_content loads the layout under module_name(). The
 * caption comes from the stage, the buff from the derived class through fill_buff, and the upgrade
 * button is settled last.
 */
#include "core/unique_up_bubble.h"

#include "core/bubble_stack.h"
#include "core/string_extensions.h"
#include "engine/model/game_object.h"
#include "engine/model/object_info.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {
namespace {

constexpr double top_widget_shift = 5;

} // namespace

void unique_up_bubble::set_content()
{
    load_content(module_name());
    const game_object* object = get_object();
    // Without an object the layout stays loaded but unfilled.
    if (!object)
        return;
    const object_info& stage = object->info();
    const bool can_upgrade =
        object->object_state == object_state_standby && object->scripting_object().is_buildsite_produce();

    bubble_stack top_widgets(view(), top_widget_shift);
    // Tags that the layout lacks are left out of the stack.
    for (const std::string_view tag : {"caption", "upgrade_button", "income_widget"})
        if (const widget found = find_child(tag))
            top_widgets.add(found);
    find_child("caption").set_caption(stage.description);
    fill_buff(stage);

    const widget upgrade_button = find_child("upgrade_button");
    if (can_upgrade)
        upgrade_button.show().set_action([this] {
            // The parameters are built at the click, not when the bubble is filled.
            vorn_action_params params = create_action_params();
            params.str_value = std::string(metro_style_upgrade_page);
            use_action(action_show_metro_style, params);
        });
    else
        top_widgets.remove(upgrade_button);
}

bool unique_up_building::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = std::string(m_bubble_name);
    return true;
}

void unique_up_bubble::show_description(std::string_view description) const
{
    // With the default text, "Income" becomes "Income:".
    find_child("income_description_label")
        .set_caption(replace_field(
            tr("*CityCollectionsBuildingIncomeDescription", "{description}:"), "description", description));
}

} // namespace city
