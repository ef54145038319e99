#pragma once

#include "engine/commands/command.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::neighborhood {

class neighborhood_manager;

constexpr std::string_view neighborhood_orders_materials_bubble_dlg = "neighborhood_orders_materials_bubble_dlg";
/// The tag that its layout gives the bubble.
constexpr std::string_view materials_bubble_tag = "neighborhood_orders_materials_bubble";

struct neighborhood_orders_materials_bubble_params {
    /// Without it the bubble stays as its layout made it.
    neighborhood::neighborhood_manager* neighborhood_manager = nullptr;
};

/// The small window over the port's orders: up to three clan materials with their counts in storage, and a button to
/// the material packs.
class neighborhood_orders_materials_bubble_dlg_module final : public dialog,
                                                              public neighborhood_orders_materials_bubble_params {
public:
    /// The point is relative to the bubble's origin.
    bool is_touch_inside(vector2 point) const;
    void update_bubble() const;

private:
    dialog_init_arg get_dialog_init_arg() override
    {
        return {.has_animation = false, .need_activate_diactivate_animation = false};
    }
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void handle_touch(const touch_event& touch) override;
    void notify_callback(const notification& event) override;
};

/// The material packs of the clan room for premium currency, at the sale's prices while a clan materials sale runs.
class neighborhood_sales_materials_dlg_module final : public dialog {
public:
    /// A pack's terms in the running sale.
    struct sale_entry {
        double discount = 0;
        /// What the purchase takes: the whole set's price, which is the pack's where the set holds it alone.
        amount cost_buy_real = 0;
        /// What the set's packs cost outside the sale, the price that the sale's crosses out.
        amount regular_price = 0;
        int sale_index = 0;
    };

    /// One configured pack.
    struct material_pack_cell_info {
        std::string pack;
        std::string icon_name;
        amount gold = 0;
        amount quantity = 0;
        std::string material;
        std::string caption;
        std::optional<sale_entry> sale_item; ///< The pack's sale entry when its cell was last built.
    };

    const std::vector<material_pack_cell_info>& cells() const { return m_cells; }
    /// `idx` from 1.
    void prepare_buy_material(int idx, bool is_sale);

private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    bool init();
    void init_sales_materials();
    void init_sales();
    void update_dialog();
    void fill_cell(int index, const widget& cell);
    /// The command that buys the pack: at the sale's price with the set that holds it (none without the sale), or at
    /// its own.
    std::optional<vorn_command> purchase_command(const material_pack_cell_info& pack, bool is_sale) const;
    void buy_material_sale(int idx);
    void buy_material(int idx);
    void on_buy_item_success(int idx);
    void on_buy_item_error(int idx);
    void end_purchase() { m_is_buy_item = false; }

    neighborhood_manager* m_manager = nullptr;
    std::vector<material_pack_cell_info> m_cells;
    std::map<std::string, sale_entry> m_sale_items;
    bool m_sale_started = false;
    bool m_is_buy_item = false;
    millis m_next_check = 0;
    widget m_time_label;
    reward_flight m_flight{*this, {.close_window = false, .disable_dialog = true, .need_raise = true}};
};

} // namespace city::neighborhood
