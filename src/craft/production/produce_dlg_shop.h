#pragma once

#include "craft/production/produce_dlg_base.h"

#include <optional>
#include <string_view>
#include <vector>

namespace city::craft {

/// A shop shows its contract slots as a queue: the contract that ends first in a large cell, then those that wait, the
/// free places and a cell that sells one more. The queue is built anew after every change.
class produce_dlg_shop final : public produce_dlg_base {
public:
    produce_dlg_shop(production_stage& stage, const game_object& shop);

private:
    void set_headline() override;
    void update_active_contract(std::optional<int> idx) override;
    void timer_update() const override;
    void remove_build_widget() override;
    void open_upgrade_bubble() override;
    void show_preview_widget(const contract_slot* item, drag_tools::drop_target idx) const override;
    void hide_preview_widget() const override;

    void set_level_up_button(const object_info* next_stage);

    /// That slot, if any, comes first whatever its state.
    void sort_contracts(std::optional<int> first = {});
    /// The slot at a place of the queue, counted from 1.
    const craft_slot* slot_at(int position) const;
    bool sells_slots() const;

    /// A kept cell is only put back in its place.
    void build_first_cell(bool is_kept);
    void build_rows();
    /// Rows are numbered from 1, from the top.
    void build_row(int number, std::string_view anchor_tag, int first_position, int cell_count);
    void init_queue_cell(const widget& cell, std::string_view anchor_tag, int position);
    void set_active_contract_position() const;
    void remove_active_contract_widget(bool keeps_first_cell = false);

    void init_buy_cell(const widget& cell);
    /// What buying one more slot takes now.
    amount next_slot_price() const;
    void buy_slot(const widget& button);

    std::vector<int> m_sort_active_contracts; ///< Slot indices, in queue order.
    widget m_shop_active_contact_slot;
    std::optional<int> m_first_slot; ///< That the first cell shows, when a contract runs in it.
    std::vector<widget> m_rows;      ///< Each in a holder of its own.
    widget m_preview_widget;
};

} // namespace city::craft
