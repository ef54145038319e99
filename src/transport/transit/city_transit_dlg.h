#pragma once

#include "engine/transport/transit.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list_delegate.h"
#include "transport/transit/transit_quantity_buttons.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// How the three vehicles of the transit differ; everything else is one window.
struct transit_vehicle_look {
    transport_object_type kind;
    std::string_view prefix; ///< Of the load bar's and the send button's widgets: "main", "mining", "plane".
    std::string_view caption_key, caption_default;
    /// The bar's fill: an empty part of the full length, and the rest by the load.
    double bar_start;
    bool shows_profit;
    std::string_view send_key, send_default;
    std::string_view full_key, full_default; ///< Empty: no notice.
    std::string_view empty_key, empty_default;
    std::string_view deliver_key, deliver_default;
    std::string_view warehouse_type;
    bool counts_quests;
};

const transit_vehicle_look& transit_look_of(transport_object_type kind);

/// Loads one vehicle with resources of the warehouse, cell by cell, and sends it: the barge sells its load, the train
/// carries it to the main city for a fee, the cargo plane flies its contract. Nothing leaves the warehouse before the
/// send. It follows the warehouse's stock.
class city_transit_dlg final : public dialog, public city_transit_dlg_params, private transit_quantity_owner {
public:
    city_transit_dlg() { dont_close_by_back_button = true; }

private:
    struct stock_entry {
        std::string name;
        amount init_quantity = 0;
        amount quantity = 0;
    };
    struct load_entry {
        std::string name;
        amount quantity = 0;

        bool operator==(const load_entry&) const = default;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    // What the quantity buttons act on.
    void plus_resources_item(int cell, amount add_value) override;
    void minus_resources_item(int cell, amount dec_value) override;
    amount loaded_resources_quantity() const override;
    amount capacity() const override { return m_vechicle_resources_capacity; }
    amount quantity_left(int cell) const override;
    void show_full_notice() override;
    void set_plus_look(int cell, plus_look look) override;
    bool is_manual_scroll() const override;
    bool is_tutorial() const override;

    void read_stock();
    /// The warehouse's stock has changed under the window (a send refused or run again, a change from outside): each
    /// cell counts against the stock as it is now, and keeps what the player has picked of it as far as it goes.
    void follow_stock();
    /// The player has changed the load of that resource: it is what he has picked of it.
    void keep_as_picked(const std::string& name);
    void setup_loading_page();
    void show_empty_warehouse_page();
    /// The board's columns, two cells each.
    list_delegate top_spinboard_delegate();
    widget create_column(const widget& board, int index, const rectangle& rect);
    void setup_cell(const widget& item, int cell);
    void update_dlg(int cell);
    void set_unavailable_look(int cell);
    void set_available_look(int cell);
    amount loaded_from(int cell) const;
    void update_money();
    void send_resources();
    void send_contract();
    void on_unactive_send();
    std::string resources_string() const;
    void show_notice(std::string_view key, std::string_view default_text) const;
    void show_buff_info() const;
    void on_back();
    void end_after_send();
    const stock_entry* stock_at(int cell) const;

    const transit_vehicle_look* m_look = nullptr;
    amount m_vechicle_resources_capacity = 0;
    std::vector<stock_entry> m_init_resources_vector;
    std::vector<load_entry> m_load_resources_vector;
    /// What the player has picked, in the order of his first pick; the load is as much of it as the stock holds.
    std::vector<load_entry> m_picked;
    amount m_quantity_resource = 0;
    double m_all_progress_length = 0;
    amount m_send_cost_mining_resources = 0;
    bool m_need_show_buff_info = false;
    std::optional<transit_quantity_buttons> m_buttons;
    widget m_send_btn; ///< In a tutorial it is tagged for the tutorial.
};

} // namespace city
