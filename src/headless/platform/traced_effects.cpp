/*
 * Writes the game's requests to the device into a text transcript: a method formats its arguments
 * into trace lines and returns, and no window, texture or rocket is touched here. The class keeps
 * no state, so the lines follow the order of the engine's calls. Two methods go further:
 * check_transport_tutorial_resource gives its caller an answer, and
 * show_apply_buildmaterials_dialog opens a real message box in the engine. Some lines name an
 * object by id and others by type name, which decides whether two objects of a type can be told
 * apart.
 */
#include "headless/platform/traced_effects.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"

namespace city::headless {
namespace {

// Keeps the wording of switches the same in the lines for drawing, the city hall and the desktop;
// the chat button has its own pair of words.
std::string_view on_off(bool on)
{
    return on ? "on" : "off";
}

} // namespace

void traced_effects::save_game()
{
    trace("save_game");
}

void traced_effects::update_all_sales()
{
    trace("update_all_sales");
}

void traced_effects::on_sale_stoped(std::int64_t sale_id)
{
    // The line spells its event differently from the method, so search a transcript for
    // "sale_stopped".
    trace("sale_stopped {}", sale_id);
}

void traced_effects::on_restart_event_succeeded(vorn_quest_id quest_id, std::int64_t end_date)
{
    trace("restart_event_success {} {}", quest_id, end_date);
}

void traced_effects::clear_extra_roads()
{
    trace("extra_roads_cleared");
}

void traced_effects::set_tooltips(const game_object& object, const std::vector<city_tooltip_data>& tooltips)
{
    // Writes a line per tooltip, so an empty list leaves no line at all. The space belongs to the
    // icon: text "5" with icon "coin" over type "house" gives "tooltip 5 coin over house", and
    // without the icon "tooltip 5 over house".
    for (const auto& tooltip : tooltips)
        trace("tooltip {}{}{} over {}", tooltip.text, tooltip.icon.empty() ? "" : " ", tooltip.icon,
            object.info().type_name);
}

void traced_effects::update_stanby_status_image(const game_object& object)
{
    trace("status_image {} {}", object.id(), object.scripting_object().shown_status_image());
}

void traced_effects::reload_textures(const game_object& object)
{
    // Names the type and not the id, so reloading two objects of one type gives two identical
    // lines.
    trace("reload_textures {}", object.info().type_name);
}

void traced_effects::set_drawing_enabled(const game_object& object, std::string_view part, bool enabled)
{
    trace("drawing {} {} {}", object.id(), part, on_off(enabled));
}

void traced_effects::set_local_proc_contract_input(const game_object& object, object_type_id contract_type_id)
{
    trace("contract_input {} {}", object.id(), contract_type_id);
}

void traced_effects::set_city_hall_automation(const game_object&, bool started)
{
    // The object is ignored, so the line does not tell which city hall changed.
    trace("city_hall automation {}", on_off(started));
}

void traced_effects::activate_multi_tool()
{
    trace("tool multi");
}

void traced_effects::on_object_purchased(std::string_view type_name, vector2 position, int allowed)
{
    // The position is spread over two words and `allowed` stays a plain number: "house" at 3, 4
    // with 1 gives "purchase house 3 4 1".
    trace("purchase {} {} {} {}", type_name, position.x, position.y, allowed);
}

void traced_effects::on_tools_toolbar_button(std::string_view button)
{
    trace("tools_toolbar {}", button);
}

bool traced_effects::check_transport_tutorial_resource(
    std::string_view type_name, std::string_view transport, transport_object_type)
{
    // The kind of transport object is left out, so calls that differ just in it leave the same
    // line.
    trace("transport_tutorial_resource {} {}", type_name, transport);
    return true;
}

void traced_effects::update_transit_context(object_id station)
{
    trace("transit update_context {}", station);
}

void traced_effects::on_craft_contract_put(const game_object& object, int slot_id)
{
    trace("craft started object={} slot={}", object.id(), slot_id);
}

void traced_effects::on_craft_contract_picked(const game_object& object, int slot_id, std::string_view product)
{
    trace("craft picked object={} slot={} product={}", object.id(), slot_id, product);
}

void traced_effects::on_craft_contract_forced(const game_object& object, int slot_id)
{
    trace("craft forced object={} slot={}", object.id(), slot_id);
}

void traced_effects::prepare_rocket(const game_object& pad, std::string_view contract_name)
{
    trace("launch pad {} prepares rocket {}", pad.id(), contract_name);
}

void traced_effects::prepare_start_rocket(std::string_view mechanics)
{
    trace("rocket prepare_start {}", mechanics);
}

void traced_effects::start_rocket(std::string_view mechanics)
{
    trace("rocket start {}", mechanics);
}

void traced_effects::follow_up_launch(object_id pad)
{
    trace("launch pad {} follows up its launch", pad);
}

void traced_effects::set_clear(bool on)
{
    trace("desktop clear {}", on_off(on));
}

void traced_effects::update_chat_counter_label(int unread)
{
    trace("chat_counter {}", unread);
}

void traced_effects::update_add_coins_button()
{
    trace("add_coins_button updated");
}

void traced_effects::set_chat_button_online(bool online)
{
    trace("chat_button {}", online ? "online" : "offline");
}

void traced_effects::on_reward_flight(
    const std::vector<std::string>& type_names, std::string_view target_tag, bool show_selection)
{
    // The type names are joined by commas without spaces, which keeps them one word. An empty tag
    // is written as "storage": types "a" and "b" with no tag and a shown selection give "flight
    // a,b to storage selected".
    trace("flight {} to {}{}", join(type_names, ","), target_tag.empty() ? "storage" : target_tag,
        show_selection ? " selected" : "");
}

void traced_effects::lock_interface()
{
    trace("interface locked");
}

void traced_effects::resume_ad_mechanics()
{
    trace("ad mechanics resumed");
}

void traced_effects::show_object_info_with_text_msgbox(
    std::string_view caption, std::string_view, std::string_view, std::string_view image)
{
    // The second and third strings are dropped. The caption stands in quotes because it may hold
    // spaces.
    trace("object_info_with_text \"{}\" {}", caption, image);
}

void traced_effects::show_apply_buildmaterials_dialog(std::string_view certificate_type)
{
    trace("apply_buildmaterials {}", certificate_type);
    // The lookup may find no type of that name. The box then still opens, with the raw type name
    // as its title and an empty text.
    const object_info* info = framework().object_factory().get_object_info_by_type_name(certificate_type);
    framework().dialogs().show_message_box({
        .dlg_title = info ? info->description : std::string(certificate_type),
        .dlg_text = info ? info->description_text : "",
        .tag = "apply_buildmaterials_dlg",
    });
}

void traced_effects::show_need_connect_message(bool can_retry)
{
    trace("need_connect_message retry={}", can_retry);
}

void traced_effects::open_new_room(int room_id)
{
    trace("open_new_room {}", room_id);
}

void traced_effects::open_unsupported_room(std::string_view name)
{
    trace("open_unsupported_room \"{}\"", name);
}

void traced_effects::open_unsupported_zone(int room_id, int zone_id)
{
    trace("open_unsupported_zone room={} zone={}", room_id, zone_id);
}

void traced_effects::on_add_chips_pressed()
{
    trace("add_chips");
}

void traced_effects::run_opener_callback(std::string_view name)
{
    // The name is the whole line. It goes in as an argument and not as the format, so braces in it
    // are printed as they are.
    trace("{}", name);
}

} // namespace city::headless
