/*
 * Fills a warehouse's bubble once from its layout, the object and the figures that read_fill
 * returns. The parts go onto a vertical stack in the order they are added, and those that the
 * layout lacks are left out.
 */
#include "ui_common/warehouse_bubble.h"

#include "core/bubble_stack.h"
#include "engine/model/game_object.h"
#include "engine/scene/metro_style_dialog.h"

namespace city {
namespace {

constexpr double section_gap = 3;

} // namespace

void warehouse_bubble::set_content()
{
    load_content(m_layout);
    const game_object* warehouse = get_object();
    const std::optional<storage_fill> fill = warehouse ? read_fill(*warehouse) : std::nullopt;
    // This covers a missing object too, so the warehouse pointer can be used freely below.
    if (!fill)
        return;

    bubble_stack stack(view(), section_gap);
    if (const widget caption = find_child("caption"))
        stack.add(caption).set_caption(warehouse->info().description);
    if (const widget background = find_child("background"))
        stack.add(background).show();
    fill->show(find_child("background").find_child("progress").show(), find_child("progress_label"));
    if (const widget open_button = find_child("warehouse_button"))
        stack.add(open_button).set_action(page_opener(m_page));

    const widget upgrade_button = find_child("upgrade_button");
    // An empty produce means there is no next stage, so the button leaves the stack instead of
    // getting an action.
    if (warehouse->info().produce.empty())
        stack.remove(upgrade_button);
    else
        upgrade_button.set_action(page_opener(metro_style_upgrade_page));
}

callback warehouse_bubble::page_opener(std::string_view page_name) const
{
    // The page name is captured as a view, so the text behind it must outlive the button's action.
    return [this, page_name] { use_action(action_show_metro_style, {.str_value = std::string(page_name)}); };
}

} // namespace city
