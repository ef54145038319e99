#pragma once

#include "engine/model/kept_record.h"
#include "engine/ui/dialog.h"
#include "marketplace/marketplace_windows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::marketplace {

/// Lays one offer out into an empty own slot: choose a material of the storage and the received gifts, set the
/// quantity and the whole price with plus and minus buttons that repeat while held, and publish for coins.
class city_marketplace_publish_owner_offer_dlg final : public dialog, public publish_offer_dlg_params {
    /// A material that can be offered: what the storage and the gifts hold of it.
    struct material_entry {
        std::string type_name;
        amount quantity = 0;
        object_type_id id = 0;
        bool operator==(const material_entry&) const = default;
    };

    struct chosen_item_state {
        int idx = 0; ///< 1-based list position; 0 while nothing is chosen.
        std::optional<material_entry> item;
        amount quantity = 0;
        amount cost = 0;          ///< Of all the offered units together.
        amount cost_buy_real = 0; ///< Of one unit.
    };

    /// A plus or a minus button that is held down.
    struct hold_controller {
        bool pressed = false;
        std::string kind; ///< "quantity_material", "quantity_gold" or "".
        millis last_tick = 0;
        millis period = 0;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void connect_hold_buttons();
    void press(hold_controller& controller, std::string_view kind);
    void release(hold_controller& controller) const;
    void step_sum(std::string_view kind);
    void step_minus(std::string_view kind);

    /// The storage and the gifts together, in the list's order, unfiltered.
    static std::vector<material_entry> stock_on_hand();
    /// From the storage as it is now, or from the stock that the list counts.
    void build_material_list(bool from_storage = true);
    /// A refusal has changed the stock that the list counts: the list shows it, keeping the choice.
    void follow_stock();
    void show_found_materials(bool from_storage = true);
    int material_count() const { return static_cast<int>(m_materials.size()); }
    widget create_cell(const widget& list, int index, const rectangle& rect);
    void fill_place(const widget& place, int position);
    void mark_chosen(const widget& slot, bool chosen) const;
    void update_list() const;

    void choose(int position);
    void inc_quantity();
    void dec_quantity();
    void inc_cost();
    void dec_cost();
    void update_cost_label() const;
    void update_quantity_labels() const;
    void set_publish_active(bool active) const;
    void set_look(std::string_view button, bool active) const;

    void open_search() const;
    void on_search_changed(const std::string& text);
    void reset_search();
    void close_search();
    void show_empty_notice() const;

    void publish();
    void on_published();
    void clear_choice();
    void show_min_quantity_message() const;

    amount m_min_quantity = 0;
    amount m_max_quantity = 0;
    amount m_publish_cost = 0;
    std::vector<material_entry> m_materials;
    /// The stock that the list counts: the storage and the gifts as the list's last building found them, read as a
    /// change from outside, so that a refusal of a command sent before then reads them again without it.
    kept_record<std::vector<material_entry>> m_drawn_stock{"the sale window's stock"};
    /// The stock that the list was last drawn from.
    std::vector<material_entry> m_shown_stock;
    chosen_item_state m_chosen;
    std::string m_search_mask;
    hold_controller m_sum_button;
    hold_controller m_minus_button;
    millis m_repeat_period = 0;
};

} // namespace city::marketplace
