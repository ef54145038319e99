#include "craft/shed/craft_warehouse_bubble.h"

#include "core/bubble_stack.h"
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

    bubble_stack stack(view(), widgets_vertical_shift);
    if (const widget caption = find_child("caption"))
        stack.add(caption).set_caption(shed->info().description);
    if (const widget background = find_child("background")) {
        stack.add(background).show();
        craft_utils::get_craft_manager().get_shed_fill().show(
            background.find_child("progress").show(), find_child("progress_label"));
    }
    stack.add(child("warehouse_button")).set_action(page_opener(craft_warehouse_page::code));

    const widget upgrade_button = child("upgrade_button");
    if (shed->info().produce.empty())
        stack.remove(upgrade_button);
    else
        upgrade_button.set_action(page_opener(metro_style_upgrade_page));
}

callback craft_warehouse_bubble::page_opener(std::string_view page_name) const
{
    return [this, page_name] { use_action(action_show_metro_style, {.str_value = std::string(page_name)}); };
}

} // namespace city::craft
