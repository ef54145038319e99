#include "craft/shed/craft_warehouse_bubble.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/shed/craft_warehouse_page.h"

namespace city::craft {
namespace {

constexpr double widgets_vertical_shift = 3;

} // namespace

void craft_warehouse_bubble::set_content()
{
    load_content("craft_warehouse_bubble");
    const game_object* shed = get_object();
    if (!shed)
        return;

    const widget caption = child("caption").set_caption(shed->info().description);
    const widget background = child("background").show();
    craft_utils::get_craft_manager().get_shed_fill().show(background.child("progress").show(), child("progress_label"));
    const widget warehouse_button = child("warehouse_button").set_action(page_opener(craft_warehouse_page::code));

    const widget upgrade_button = child("upgrade_button");
    if (shed->info().produce.empty())
        shrink_by(upgrade_button.hide(), {caption, background, warehouse_button});
    else
        upgrade_button.set_action(page_opener(metro_style_upgrade_page));
}

callback craft_warehouse_bubble::page_opener(std::string_view page_name) const
{
    return [this, page_name] { use_action(action_show_metro_style, {.str_value = std::string(page_name)}); };
}

/// The widgets above the gap keep their distance from the top edge.
void craft_warehouse_bubble::shrink_by(const widget& removed, std::initializer_list<widget> above) const
{
    const double correction = removed.rect().height + widgets_vertical_shift;
    for (const widget& frame : {view(), child("bubble")})
        frame.set_height(frame.rect().height - correction);
    for (const widget& moved : above)
        moved.move_by({0, -correction});
}

} // namespace city::craft
