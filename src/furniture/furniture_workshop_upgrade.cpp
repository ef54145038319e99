/*
 * Fills the next-stage half of the upgrade panel and registers the panel with its information
 * window. fill_next_stage gathers the items that the stage unlocks and keeps them with the stage;
 * the pictures and the information button then both work from that list, so it must be complete
 * before either is used.
 */
#include "furniture/furniture_workshop_upgrade.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/furniture/furniture_workshops.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialog.h"
#include "ui_common/boxes/city_common_parts_factory_upgrade_info.h"

namespace city::furniture {

furniture_workshop_upgrade::furniture_workshop_upgrade()
    : common_upgrade_panel({.layout = "furniture_workshop_upgrade"})
{
}

void furniture_workshop_upgrade::fill_next_stage(const object_info& next)
{
    // Kept as a pointer for the information button, so the stage's info must outlive the panel's
    // use of it.
    m_next = &next;
    fill_after_half_widgets(next);
    set_property_widget("max_population_increase_widget", {next.max_population_increase, "+"});

    for (const std::string& type_name : next.facet<stage_unlocks>().unlock_contracts) {
        // An unknown name is logged and skipped, so the layout follows the items found: two names
        // with one unknown give a single item in the centre.
        if (const object_info* item = find_info(type_name))
            new_produce_items.push_back(item);
        else
            conlog("[furniture_workshop_upgrade] Cant find item {}", type_name);
    }
    fill_unlocked_items();
    child("info_button").set_action([this] { show_upgrade_info(); });
}

// Two items take the left and right places and one takes the centre. With more than two, the first
// two are shown here, while the information window receives the whole list.
void furniture_workshop_upgrade::fill_unlocked_items() const
{
    if (new_produce_items.size() >= 2) {
        show_item("furniture_item_left", *new_produce_items[0]);
        show_item("furniture_item_right", *new_produce_items[1]);
    } else if (!new_produce_items.empty()) {
        show_item("furniture_item_center", *new_produce_items[0]);
    }
}

// A layout without the area or the place simply shows no picture.
void furniture_workshop_upgrade::show_item(std::string_view tag, const object_info& item) const
{
    const widget area = find_child("unlock_furniture_items");
    if (!area)
        return;
    const widget shown = area.show().find_child(tag);
    if (!shown)
        return;
    ui_utils::set_picture(shown.show().child("texture"), item.shop_image_path);
}

void furniture_workshop_upgrade::show_upgrade_info() const
{
    show_dialog(furniture_workshop_upgrade_info_name, factory_upgrade_info_params{m_next, new_produce_items});
}

void register_furniture_workshop_upgrade(engine& host)
{
    host.modules().add<furniture_workshop_upgrade>("furniture_workshop_upgrade");
    // Registered under the same constant that show_upgrade_info passes to show_dialog; the two
    // must stay equal.
    host.modules().add<city_common_parts_factory_upgrade_info>(furniture_workshop_upgrade_info_name,
        factory_upgrade_info_style{.name = "furniture_workshop_upgrade_info",
            .layout_prefix = "furniture_workshop_upgrade_info",
            .items_area = "unlock_furniture_items",
            .item_prefix = "furniture_item_",
            .shows_population = true});
}

} // namespace city::furniture
