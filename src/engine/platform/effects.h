#pragma once

#include "engine/plugged_interface.h"
#include "engine/platform/transport_object_type.h"
#include "support/geometry.h"
#include "support/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class game_object;
struct city_tooltip_data;

/// What the engine does on the device beyond the widget tree and the field that the renderer reads: it saves, draws
/// outside the widgets, opens the native windows and follows up what succeeded. The engine keeps its own state for
/// each and tells the device here; the device does what a native engine does. It must be plugged in
/// (`engine::check_plugs`).
class device_effects : public plugged_interface<device_effects, "device_effects"> {
public:
    virtual ~device_effects() = default;

    // The game's state and the sales.

    /// Writes the game's state to the device (`state_service::save_game`).
    virtual void save_game() = 0;
    /// Shows every sale anew (`sales_manager::update_all_sales`).
    virtual void update_all_sales() = 0;
    /// A sale has ended (`on_sale_stoped`).
    virtual void on_sale_stoped(std::int64_t sale_id) = 0;
    /// A restarted event has gone through: its quest and its new end.
    virtual void on_restart_event_succeeded(vorn_quest_id quest_id, std::int64_t end_date) = 0;

    // The field and its objects.

    /// Takes the roads drawn beyond the field's own away (`game_field::clear_extra_roads`).
    virtual void clear_extra_roads() = 0;
    /// The object's tooltips, as drawn over it (`game_object::set_tooltips`).
    virtual void set_tooltips(const game_object& object, const std::vector<city_tooltip_data>& tooltips) = 0;
    /// Draws the object's status image anew, the one that its class shows now (`update_stanby_status_image`).
    virtual void update_stanby_status_image(const game_object& object) = 0;
    /// Has the object ask its class for its pictures again (`reload_textures`).
    virtual void reload_textures(const game_object& object) = 0;
    /// A part of a stage tree's drawing shown or hidden, once it changed (`city_stage_tree_base::set_drawing_enabled`).
    virtual void set_drawing_enabled(const game_object& object, std::string_view part, bool enabled) = 0;
    /// The contract that the object's local processing put in (`local_state::set_local_proc_contract_input`).
    virtual void set_local_proc_contract_input(const game_object& object, object_type_id contract_type_id) = 0;
    /// The city hall's automation started or stopped (`start_automate`, `stop_automate`).
    virtual void set_city_hall_automation(const game_object& city_hall, bool started) = 0;
    /// The multi tool is in hand (`scene_view_service::activate_tool`).
    virtual void activate_multi_tool() = 0;
    /// Places a bought object at that point, with the count that may be placed (`on_object_purchased`).
    virtual void on_object_purchased(std::string_view type_name, vector2 position, int allowed) = 0;
    /// A button of the tools bar was pressed (`scene_view_service::on_tools_toolbar_button`).
    virtual void on_tools_toolbar_button(std::string_view button) = 0;
    /// Whether the transport's tutorial allows the resource now
    /// (`tutorial_service::check_transport_tutorial_resource`).
    virtual bool check_transport_tutorial_resource(
        std::string_view type_name, std::string_view transport, transport_object_type kind) = 0;
    /// The transit station's context drawn anew.
    virtual void update_transit_context(object_id station) = 0;

    // The craft objects and the launch pad.

    /// A contract went into the craft object's slot (`craft_put_contract_succes_callback`).
    virtual void on_craft_contract_put(const game_object& object, int slot_id) = 0;
    /// The slot's product was picked (`craft_pick_contract_succes_callback`): the material it gave, or empty.
    virtual void on_craft_contract_picked(const game_object& object, int slot_id, std::string_view product) = 0;
    /// The slot's contract was forced (`craft_force_contract_succes_callback`).
    virtual void on_craft_contract_forced(const game_object& object, int slot_id) = 0;
    /// The launch pad readies the rocket of its last launch (`city_launch_pad_base::prepare_rocket`).
    virtual void prepare_rocket(const game_object& pad, std::string_view contract_name) = 0;
    /// The rocket's start as the mission's window runs it, in two steps (`get_rocket_start_functions`): `mechanics`
    /// is "spaceport" or "research_base".
    virtual void prepare_start_rocket(std::string_view mechanics) = 0;
    virtual void start_rocket(std::string_view mechanics) = 0;
    /// The launch pad's follow-up of a fake put (`action_fake_put`).
    virtual void follow_up_launch(object_id pad) = 0;

    // The screen around the widgets.

    /// The desktop cleared, so that a video behind it shows, or drawn again (`window_system::set_clear`).
    virtual void set_clear(bool on) = 0;
    /// The count of unread chat messages on the HUD (`hud_service::update_chat_counter_label`).
    virtual void update_chat_counter_label(int unread) = 0;
    /// The HUD's button that adds coins, drawn anew (`hud_service::update_add_coins_button`).
    virtual void update_add_coins_button() = 0;
    /// The chat button online or offline (`hud_service::set_chat_button_online`, `set_chat_button_offline`).
    virtual void set_chat_button_online(bool online) = 0;
    /// A reward flight of these pictures begins toward the target widget's tag, or the storage's when it is empty;
    /// with `show_selection` the target is highlighted as the pictures land
    /// (`city_barn_animation_impl::show_barn_update_animation`).
    virtual void on_reward_flight(
        const std::vector<std::string>& type_names, std::string_view target_tag, bool show_selection) = 0;
    /// The interface locked while an ad shows (`ad_monetization_native::lock_interface`).
    virtual void lock_interface() = 0;
    /// The ads' mechanics go on after a video (`ad_monetization_processor::resume_ad_mechanics`).
    virtual void resume_ad_mechanics() = 0;

    // The native windows.

    /// The box about an object with a caption, a text, a background and a picture
    /// (`dialog_service::show_object_info_with_text_msgbox`).
    virtual void show_object_info_with_text_msgbox(
        std::string_view caption, std::string_view text, std::string_view background, std::string_view image) = 0;
    /// The window that spends a build-material certificate of that type on the field's buildings
    /// (`show_apply_buildmaterials_dialog`).
    virtual void show_apply_buildmaterials_dialog(std::string_view certificate_type) = 0;
    /// A message that travel needs a connection, with a retry or not (`rooms_api_service::show_need_connect_message`).
    virtual void show_need_connect_message(bool can_retry) = 0;
    /// The window of a room that has just opened (`rooms_api_service::open_new_room`).
    virtual void open_new_room(int room_id) = 0;
    /// The window of a room or a zone that this version does not support (`open_unsupported_room`,
    /// `open_unsupported_zone`).
    virtual void open_unsupported_room(std::string_view name) = 0;
    virtual void open_unsupported_zone(int room_id, int zone_id) = 0;
    /// The chips alert's button to the chips (`on_add_chips_pressed` of the chips alert's opener).
    virtual void on_add_chips_pressed() = 0;
    /// A callback of a feature's window that the engine opens in its own way (`dialog_service::opener_callback`),
    /// by the name that the opener gave it.
    virtual void run_opener_callback(std::string_view name) = 0;
};

/// The device's effects; an error names them when they are not plugged in.
device_effects& effects();

} // namespace city
