/*
 * Answers what the seasonal warehouse holds and how much room it has, and tells the player when it
 * is full. The warehouse is found on the field through the seasonal manager's quest tag, and its
 * info lists the toy types whose counts are then read from the game's storage. The free functions
 * take that info directly, so the bubble and the page can use them without the module.
 */
#include "events/workshops/christmas_warehouse_capacity.h"

#include "core/floating_tooltip.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/new_year_2019/board_orders_config.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/station.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/window.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr rgba tooltip_font = rgba::from_bytes(211, 3, 9);
constexpr rgba tooltip_border = rgba::from_bytes(255, 255, 255);

std::string full_warehouse_text()
{
    return tr("*CityNewYearFullChristmasWarehouse", "There is not enough room for all the toys in Santa's Pantry");
}

} // namespace

// The board's config names the room resource that holds the free room. Without a config or with an
// unknown board the name stays empty, and the resource manager is still asked with it.
amount christmas_warehouse_capacity_module::get_shed_capacity(std::string_view board_name) const
{
    std::string resource_name;
    if (const city_board_orders_config* config = get_city_board_orders_config())
        if (const auto board = config->board_order_map.find(board_name); board != config->board_order_map.end())
            resource_name = board->second.shed_capacity_resource_name;
    return get_room_resource_manager().get_value(resource_name);
}

std::vector<store_item> christmas_warehouse_capacity_module::get_store_items() const
{
    const game_object* warehouse = find_warehouse();
    return warehouse ? stored_toys(warehouse->info()) : std::vector<store_item>();
}

void christmas_warehouse_capacity_module::show_full_christmas_warehouse_capacity(callback move_callback)
{
    // The warehouse is looked up when the button is pressed, not when the dialog opens. The
    // caller's callback runs after the focus has been set, and it runs even if no warehouse is
    // found.
    const auto go_to_warehouse = [move_callback = std::move(move_callback)] {
        if (const game_object* warehouse = find_warehouse())
            framework().scene_view().focus_on_object(*warehouse, true);
        if (move_callback)
            move_callback();
    };
    framework()
        .dialogs()
        .show_msgbox_ex_dlg(
            "", full_warehouse_text(), "", go_to_warehouse, tr("*GotoChristmasWarehouse", "Go to Warehouse"))
        .set_theme_type(lumo_dialog_theme_type::wood);
}

void christmas_warehouse_capacity_module::show_full_christmas_warehouse_tooltip(const game_object* factory)
{
    const rectangle screen = desktop().screen_rect();
    neighborhood_utils::show_tooltip(full_warehouse_text(), {screen.width / 2, screen.height / 2},
        {tooltip_font, tooltip_border}, {.outline_type = surf_font_outline_type::double_});
    // Without a factory only the tooltip is shown and the view stays where it is.
    if (!factory)
        return;
    scene_view_service& view = framework().scene_view();
    // The scroll position has to be copied before focus_on_object moves the view, as the last call
    // uses it to lead the view back.
    const vector2 kept = view.scroll_pos;
    view.focus_on_object(*factory, true);
    view.focus_to_position(kept);
}

std::string christmas_warehouse_capacity_module::get_warehouse_quest_tag()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    return manager ? std::string(manager->get_warehouse_quest_tag()) : std::string();
}

// An empty tag, as when there is no seasonal manager, gives null without a search of the field.
game_object* christmas_warehouse_capacity_module::find_warehouse()
{
    const std::string tag = get_warehouse_quest_tag();
    return tag.empty() ? nullptr : framework().quests_processor().find_object_on_field_by_quest_tag(tag);
}

// Keeps the order of the stage's list and drops types with no stock: counts of 2, 0 and 5 give two
// entries, with 2 and 5.
std::vector<store_item> stored_toys(const object_info& warehouse)
{
    std::vector<store_item> items;
    for (const std::string& type_name : warehouse.facet<christmas_warehouse_info>().store_items)
        if (const amount count = game().get_barn_items_count_by_type_name(type_name); count > 0)
            items.push_back({type_name, count});
    return items;
}

bool lists_toy_for_sale(const object_info& item)
{
    return nullptr != game().get_field().find_object_of_types([&item](const object_info& warehouse) {
        // The class is tested first, so the warehouse facet is read only from warehouses. As
        // stored_toys leaves out types with no stock, an item that the storage has run out of
        // doesn't match.
        return warehouse.scripts.object_class == christmas_warehouse_object::name &&
            std::ranges::any_of(
                stored_toys(warehouse), [&item](const store_item& toy) { return toy.name == item.type_name; });
    });
}

// Adds up the same counts that stored_toys lists, without building the list: 2, 0 and 5 give 7.
amount stored_toys_count(const object_info& warehouse)
{
    amount stored = 0;
    for (const std::string& type_name : warehouse.facet<christmas_warehouse_info>().store_items)
        stored += game().get_barn_items_count_by_type_name(type_name);
    return stored;
}

std::string christmas_warehouse_object::get_status_image_path_impl(int /*subobject*/)
{
    return hdpi_texture_name("new_year_2019_bubble_warehouse");
}

} // namespace city::new_year
