/*
 * Two windows for a container that the stock cannot fill: one sells the missing part for
 * tarvbucks, the other leads the player to a building that produces the resource. The purchase
 * window works out the count and the price from the current stock, again after each country
 * change, and keeps the shown price as the limit for the purchase. It loads nothing itself: on a
 * press the slot and the price go to the opener's callback. The free functions look up the
 * building, move the map and fill a resource cell.
 */
#include "industry/cargo/industrial_buy_resource_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "industry/cargo/industrial_complex_utils.h"

namespace city::industry {
namespace {

constexpr std::string_view lookup_prefix = "[not_enought_resources:get_factory_by_resource] ";

} // namespace

// The tags are tried in the config's order and the first that finds a building wins, even when a
// later tag has one further along in construction. Only is_built_station checks the stage.
game_object* get_factory_by_resource(std::string_view type_name)
{
    const shipping_resources_config* config = get_shipping_resources_config();
    if (!config) {
        conlog("{}not found shipping resources config", lookup_prefix);
        return nullptr;
    }
    const shipping_resource_info* industrial = config->get_shipping_resource_info("industrial");
    if (!industrial) {
        conlog("{}not found resource info for 'industrial' in shipping resources config", lookup_prefix);
        return nullptr;
    }
    for (const std::string& tag : industrial->get_buildings_by_resource(type_name))
        if (game_object* building = quests_processor().find_object_on_field_by_quest_tag(tag))
            return building;
    conlog("{}not found buildings by quest tag for {}", lookup_prefix, type_name);
    return nullptr;
}

void go_to_building(object_id building)
{
    framework().windows().close_all_modals();
    // Looked up after the windows close: when the id no longer finds a building, the map stays
    // where it is but the windows are closed all the same.
    if (const game_object* found = find_object(building))
        framework().scene_view().focus_on_object(*found, true);
}

void fill_resource_cell(const widget& cell, const object_info& resource, amount missing)
{
    cell.find_child("resource_name_label").set_caption(resource.description);
    cell.find_child("resource_image").set_texture_name(resource.shop_image_path);
    // With the default text, 7 missing units read "x7"; a translation may place the number
    // elsewhere.
    cell.find_child("need_resource_count_label")
        .set_caption(replace_fields(tr("*CityIndustrialShipResourceCount", "x{value}"), {{"value", missing}}));
}

void industrial_buy_resource_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("industrial_buy_resource_dlg");
    const object_info* resource = find_info(slot_data.resource_id);
    if (!resource)
        return errlog("[industrial_buy_resource_dlg] no object info for {}", slot_data.resource_id);

    m_product = resource->description;
    show_price();
    // Set last: until the content is loaded and the price filled in, notify_callback must not
    // reach for its widgets. It also stays false when the resource is unknown, so later events
    // leave that window alone.
    m_price_shown = true;
    child("action_button").set_action([this] { buy(); });
}

void industrial_buy_resource_dlg::notify_callback(const notification& event)
{
    // A refusal, a command run again or a change from outside that moves the stock moves what is missing and its price.
    if (event.is(events::country_state_changed) && m_price_shown)
        show_price();
}

void industrial_buy_resource_dlg::show_price()
{
    const object_info* resource = find_info(slot_data.resource_id);
    if (!resource)
        return;
    // Count and price come from the same stock: for a slot of 10 with 4 in stock the cell shows 6
    // and the button the cost of 6. The stored price is the one that buy() holds the purchase to.
    m_price = industrial_complex_utils::get_slot_cost_in_tb(slot_data);
    fill_resource_cell(child("resource"), *resource, slot_data.quantity - game().get_resource(resource->type_name));
    child("action_button")
        .child("action_button_label")
        .set_label_data({ui_utils::get_device_texture_name("price_bucks_icon")},
            replace_fields(tr("*NotEnoughResourceForShippingBuyButton", "Buy for {tb_icon} {tb_value}"),
                {{"tb_value", framework().formats().format_digit_grouping(m_price)}}));
}

void industrial_buy_resource_dlg::buy()
{
    // The purchase is the load that the callback sends; it runs whether or not this window is still there. The load
    // carries the price of what is missing when it goes: at most the one shown, or the window comes back with the new.
    const auto price_now = [slot = slot_data] { return industrial_complex_utils::get_slot_cost_in_tb(slot); };
    // A copy of the slot and the callback, so that the closures below own what they need and never
    // reach through this window.
    const industrial_buy_resource_params params{slot_data, resources_buyed_callback};
    ui_utils::show_buy_at_shown_price(
        m_price, price_now,
        [params, price_now] {
            // The opener may leave the callback unset; then the confirmed purchase sends nothing.
            if (params.resources_buyed_callback)
                params.resources_buyed_callback(params.slot_data, price_now());
        },
        [params] { show_dialog(buy_resource_dlg_name, params); }, m_product);
    close();
}

void is_not_built_station_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("is_not_built_station_dlg");
    // Leaves before the button gets its action, as there is no resource to look for.
    if (!resource_info)
        return;
    if (const game_object* station = get_factory_by_resource(resource_info->type_name)) {
        // The id is kept instead of the pointer, because the building may go while the window is
        // open; go_to_building looks it up anew. With no building found it stays 0, the layout's
        // picture and text remain, and the button still closes the windows.
        m_station_object = station->id();
        find_child("resource_image").set_texture_name(station->info().shop_image_path);
        find_child("requirement_label")
            .set_caption(
                replace_fields(tr("*IsNotBuildStationTitleText",
                                   "{station} produces the resources necessary for implementation of this order"),
                    {{"station", station->info().description}}));
    }
    child("goto_button").set_action([this] { go_to_building(m_station_object); });
}

} // namespace city::industry
