#pragma once

#include "engine/offers/coins_to_gold.h"
#include "engine/ui/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace city::offers {

/// The exchange's main window: the blocks with their looks and cooldowns, the active block's items or the offer to
/// unlock it, and the action's countdown. It buys an item for coins through the reward dialog, and unlocks a block for
/// real money. It keeps view state only; the action is the engine's.
class coins_to_gold_dlg : public dialog {
public:
    /// For a driver outside the game: sets the active block and redraws nothing.
    void set_active_block(int block) { m_active_block = block; }
    /// While set, a successful unlock leaves the window as it is.
    void set_is_test(bool is_test) { m_is_test = is_test; }

    void update_dlg();
    void update_active_block_number();
    void check_to_block(int block);
    void update_buttons_container();
    bool is_block_available(const coins_to_gold_block& block) const;
    static bool is_block_unblock(const coins_to_gold_block& block);

    void open_block(int block);
    void open_coins_to_cash_buy_functional(const widget& cell, int block, int item);
    void coins_to_cash_buy(int block, int item);
    void update_callback();

private:
    struct block_view {
        std::int64_t cooldown = 0;
        bool needs_refresh = true;
        widget timer_label;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;

    const coins_to_gold_block* block_at(int block) const;
    /// The item of a block's 1-based cell, where the buy's rules would take it; none for a cell that is not there or
    /// that the rules refuse, after the window that asks for more coins where the coins are short.
    const coins_to_gold_item* affordable_item(int block, int item) const;
    std::string expedition_counter(const coins_to_gold_block& block) const;
    /// The view of an available block: shows it and fills its labels.
    void show_available_view(const widget& button, int block, const coins_to_gold_block& record) const;
    void fill_block_cell(int index, const widget& cell);
    void fill_item_cell(int index, const widget& cell);
    void refresh_panel(bool with_sound);
    void tick_countdown();
    void tick_cooldowns();
    void set_buy_buttons_locked(const widget& tapped) const;

    coins_to_gold_action* m_action = nullptr;
    int m_active_block = 0; ///< 1-based; 0 before the first choice, -1 when no block is available.
    std::vector<block_view> m_blocks;
    widget m_timer_label;
    bool m_is_animating = false;
    bool m_is_unlock_pending = false;
    bool m_is_expiry_handled = false;
    bool m_is_test = false;
    millis m_next_tick = 0;
};

} // namespace city::offers
