#include "events/workshops/christmas_warehouse_bubble.h"

#include "core/bubble_stack.h"
#include "core/string_extensions.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/workshops/christmas_warehouse_capacity.h"

namespace city::new_year {
namespace {

constexpr double section_gap = 3;
constexpr std::string_view warehouse_page = "christmas_warehouse";

} // namespace

void christmas_warehouse_bubble::set_content()
{
    load_content(name);
    const game_object* warehouse = get_object();
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!warehouse || !manager)
        return;
    const object_info& info = warehouse->info();

    bubble_stack stack(view(), section_gap);
    if (const widget caption = find_child("caption"))
        stack.add(caption).set_caption(info.description);
    const amount stored = stored_toys_count(info);
    const amount size = manager->get_shed_capacity() + stored;
    if (const widget background = find_child("background")) {
        stack.add(background).show();
        if (const widget progress = background.find_child("progress"))
            progress.show().set_range(0, static_cast<double>(size)).set_pos(static_cast<double>(stored));
    }
    find_child("progress_label")
        .set_caption(replace_fields(
            tr("*CityMilitaryBaseProgressLabel", "{value1}/{value2}"), {{"value1", stored}, {"value2", size}}));
    if (const widget open_button = find_child("warehouse_button"))
        stack.add(open_button).set_action(page_opener(warehouse_page));

    const widget upgrade_button = find_child("upgrade_button");
    if (info.produce.empty())
        stack.remove(upgrade_button);
    else
        upgrade_button.set_action(page_opener(metro_style_upgrade_page));
}

callback christmas_warehouse_bubble::page_opener(std::string_view page_name) const
{
    return [this, page_name] { use_action(action_show_metro_style, {.str_value = std::string(page_name)}); };
}

} // namespace city::new_year
