#pragma once

#include "engine/commands/command.h"
#include "engine/ui/dialog.h"
#include "marketplace/marketplace_windows.h"
#include "support/json.h"
#include "ui_common/reward_flight.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {
class need_materials_by_rooms;
}

namespace city::marketplace {

/// Other players' offers, to buy for tarvbucks: the player's generated global list, renewed after a cooldown, or on a
/// visited field that player's offers. A page shows two rows of offers; a switch narrows them to the materials that
/// the city's buildings lack.
class city_marketplace_global_offer_dlg final : public dialog,
                                                public marketplace_global_window,
                                                public global_offer_dlg_params {
public:
    void update_dialog_content() override;
    void show_message_slot_already_bought() override;
    void show_reward_barn_update_animation(std::int64_t item_id, std::string_view offer_id) override;
    void reset_start_animation_rest() override { m_start_rect.reset(); }

    /// The cells that the list holds for so many visible offers, `page_width` cells to a page.
    static int calculate_cells_count(int offer_count, int page_width);
    /// The 1-based position of the offer in the top slot of a cell; the bottom slot holds that plus `page_width`.
    static int calculate_top_slot_id_by_cell_id(int cell_index, int page_width);

private:
    /// The offer that the player tapped, held by seller and id: the list may change before the purchase goes ahead.
    struct purchase {
        std::string user_id;
        std::string offer_id;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    bool is_lock_interface() const override { return m_is_locked; }
    void end_dialog() override;

    void fill_slots();
    /// Some building of any room lacks it.
    static bool is_needed_material(const need_materials_by_rooms& needs, object_type_id material);
    json_view get_visible_offers() const;
    int visible_count() const;
    json_view offer_at(int position) const;
    std::optional<int> position_of(std::string_view user_id, std::string_view offer_id) const;
    void update_empty_labels() const;
    void update_list() const;

    widget create_cell(const widget& list, int index, const rectangle& rect);
    void layout_slot(const widget& slot, int position);
    void show_material(const widget& slot, json_view offer) const;
    std::string get_person_name(json_view offer) const;
    std::string_view material_image_tag() const;

    std::int64_t get_time_to_refresh() const;
    void generate_slot_lists();
    void request_slot_lists();
    void update_timer(std::int64_t seconds);
    void check_expire_time_update();
    std::int64_t get_next_offer_expire_time_sec() const;

    void buy_slot_button_pressed(int position);
    void on_buy_slot_button_pressed(const purchase& tapped);
    static vorn_scriptable_command buy_command(const purchase& tapped);
    void goto_slot_button_pressed(int position);
    void show_network_error_message();

    void lock_interface();
    void unlock_interface() { m_is_locked = false; }

    std::optional<json_value> m_offer_list;
    std::optional<json_value> m_needed_list;
    bool m_show_only_needed = false;
    std::int64_t m_refresh_cooldown = 0;
    std::int64_t m_seconds_to_refresh = -1;
    bool m_refresh_when_done = false;
    std::int64_t m_next_expiry_check = 0;
    std::int64_t m_seconds_since_update = 0;
    int m_page_width = 3;
    bool m_is_locked = false;
    reward_flight m_flight{*this, {.close_window = false}};
    std::optional<rectangle> m_start_rect;
    millis m_next_tick = 0;
};

} // namespace city::marketplace
