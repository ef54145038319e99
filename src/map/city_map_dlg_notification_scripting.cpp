/*
 * Turns country expansions into notice marks, held as 0 or 1 in the preferences: one flag for the
 * new zone and one for each button's visited shop. An expansion in the main city sets the zone
 * flag and clears the shop flags; a visit to a shop sets that button's flag. A button is marked
 * while the first is set and its own is not. Changes that affect the marks end by refreshing the
 * map button.
 */
#include "map/city_map_dlg_notification_scripting.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/preferences.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "map/city_map_dlg_buttons.h"

namespace city {
namespace {

constexpr std::string_view group = city_map_dlg_notification_scripting::name;
// These strings are saved keys: after a change to one of them, flags stored earlier read as not
// set.
constexpr std::string_view new_zone_key = "new_opened_zone_in_main_room";
constexpr std::string_view shop_key_prefix = "opened_shop_for_";

bool is_set(std::string_view key)
{
    return framework().preferences().get_int(group, key, 0) == 1;
}

void write_flag(std::string_view key, bool value)
{
    framework().preferences().set_int(group, key, value ? 1 : 0);
}

std::string shop_key(std::string_view button_name)
{
    return fmt::format("{}{}", shop_key_prefix, button_name);
}

city_map_dlg_buttons& buttons()
{
    return framework().component<city_map_dlg_buttons>();
}

} // namespace

void city_map_dlg_notification_scripting::notify_callback(const notification& event)
{
    if (event.is(events::country_expansion_event))
        on_country_expansion(event);
}

void city_map_dlg_notification_scripting::on_country_expansion(const notification& event)
{
    const auto type_id = event.value.as_integer();
    // Null stands both for an event without an integer id and for an id that the factory does not
    // know.
    const object_info* info = type_id ? framework().object_factory().get_object_info_by_type_id(*type_id) : nullptr;
    if (!info)
        return;
    // Such expansions open no plots for the services.
    if (info->type_name.find("_expand") != std::string::npos)
        return;
    if (game().room_id != vorn_city_tarvelund_room_id)
        return;
    // The zone flag goes first because reset_opened_shop ends with a refresh of the map button,
    // which should already find it set.
    set_new_opened_zone_in_main_room(true);
    reset_opened_shop();
}

bool city_map_dlg_notification_scripting::has_notification_for_button(const fast_move_button& button)
{
    // A level equal to the button's is enough: with level 27, it stays unmarked at player level 26
    // and can be marked at 27.
    return has_new_opened_zone_in_main_room() && button.level <= game().level && button.can_notify &&
        !has_opened_shop_for_button(button.name);
}

bool city_map_dlg_notification_scripting::has_notifications_for_map_button()
{
    if (game().get_country_owner() != vorn_country_owner_me)
        return false;
    const auto marked = buttons().get_buttons_to_highlight(game().room_id);
    return std::ranges::any_of(
        marked, [](const fast_move_button* button) { return has_notification_for_button(*button); });
}

void city_map_dlg_notification_scripting::on_opened_shop_for_button(std::string_view button_name)
{
    // Written before the two refreshes, so that marks computed during them already count this shop
    // as visited.
    set_opened_shop_for_button(button_name, true);
    if (auto* map = framework().windows().find_module<refreshable_map>(city_map_dlg_name))
        map->update_dialog();
    update_map_button();
}

void city_map_dlg_notification_scripting::update_map_button()
{
    if (auto* view = framework().find_component<country_view>())
        view->update_map_button();
}

void city_map_dlg_notification_scripting::reset_opened_shop()
{
    // Shop keys hold only the button name, so a name present in both editions shares one flag.
    for (const fast_move_button* button : buttons().get_buttons_to_highlight(vorn_city_tarvelund_room_id))
        set_opened_shop_for_button(button->name, false);
    update_map_button();
}

bool city_map_dlg_notification_scripting::has_new_opened_zone_in_main_room()
{
    return is_set(new_zone_key);
}

void city_map_dlg_notification_scripting::set_new_opened_zone_in_main_room(bool value)
{
    write_flag(new_zone_key, value);
}

bool city_map_dlg_notification_scripting::has_opened_shop_for_button(std::string_view button_name)
{
    return is_set(shop_key(button_name));
}

void city_map_dlg_notification_scripting::set_opened_shop_for_button(std::string_view button_name, bool value)
{
    write_flag(shop_key(button_name), value);
}

} // namespace city
