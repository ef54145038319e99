#pragma once

#include "engine/platform/effects.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// Each effect on the device is a line of the transcript, as the engine's members name it ("save_game", "tooltip TEXT
/// ICON over TYPE", "drawing ID PART on", ...); a certificate's window is a message box tagged
/// "apply_buildmaterials_dlg", and the transport's tutorial allows every resource.
class traced_effects final : public device_effects {
public:
    void save_game() override;
    void update_all_sales() override;
    void on_sale_stoped(std::int64_t sale_id) override;
    void on_restart_event_succeeded(vorn_quest_id quest_id, std::int64_t end_date) override;
    void clear_extra_roads() override;
    void set_tooltips(const game_object& object, const std::vector<city_tooltip_data>& tooltips) override;
    // The image is not an argument: it is read from the object's scripting side during the call,
    // so the status has to be set before.
    void update_stanby_status_image(const game_object& object) override;
    void reload_textures(const game_object& object) override;
    void set_drawing_enabled(const game_object& object, std::string_view part, bool enabled) override;
    void set_local_proc_contract_input(const game_object& object, object_type_id contract_type_id) override;
    void set_city_hall_automation(const game_object& city_hall, bool started) override;
    void activate_multi_tool() override;
    void on_object_purchased(std::string_view type_name, vector2 position, int allowed) override;
    void on_tools_toolbar_button(std::string_view button) override;
    // The sole member with a result. The caller gets it at once, and it is true whatever the
    // arguments are.
    bool check_transport_tutorial_resource(
        std::string_view type_name, std::string_view transport, transport_object_type kind) override;
    void update_transit_context(object_id station) override;
    void on_craft_contract_put(const game_object& object, int slot_id) override;
    void on_craft_contract_picked(const game_object& object, int slot_id, std::string_view product) override;
    void on_craft_contract_forced(const game_object& object, int slot_id) override;
    void prepare_rocket(const game_object& pad, std::string_view contract_name) override;
    // Like start_rocket, it is told the mechanics and no pad, so these two lines cannot be matched
    // to a pad by themselves; prepare_rocket and follow_up_launch do write the pad's id.
    void prepare_start_rocket(std::string_view mechanics) override;
    void start_rocket(std::string_view mechanics) override;
    void follow_up_launch(object_id pad) override;
    void set_clear(bool on) override;
    void update_chat_counter_label(int unread) override;
    void update_add_coins_button() override;
    void set_chat_button_online(bool online) override;
    void on_reward_flight(
        const std::vector<std::string>& type_names, std::string_view target_tag, bool show_selection) override;
    void lock_interface() override;
    void resume_ad_mechanics() override;
    // Only the caption and the image reach the transcript; a change in `text` or `background` does
    // not show there.
    void show_object_info_with_text_msgbox(
        std::string_view caption, std::string_view text, std::string_view background, std::string_view image) override;
    // Unlike its neighbours it goes back into the engine through framework(), so the object
    // factory and the dialogs must be available when it is called.
    void show_apply_buildmaterials_dialog(std::string_view certificate_type) override;
    void show_need_connect_message(bool can_retry) override;
    void open_new_room(int room_id) override;
    void open_unsupported_room(std::string_view name) override;
    void open_unsupported_zone(int room_id, int zone_id) override;
    void on_add_chips_pressed() override;
    void run_opener_callback(std::string_view name) override;
};

} // namespace city::headless
