#pragma once

#include "engine/ui/dialog.h"

#include <cstdint>
#include <string>

namespace city::offers {

struct coins_to_gold_reward_params {
    amount reward_value = 0;
    std::string translate_key; ///< The block's text-key stem.
    int item_id = 0;           ///< 1-based, in the block's items.
    int block_id = 0;          ///< 1-based, in the block list.
    /// The main window's refresh once the buy command has completed; may be empty.
    callback update_callback;
};

/// The reward of one bought item. However it ends, it sends the item's buy command, once; when that completes it
/// opens the final dialog if the action is done, and then calls the main window back.
class coins_to_gold_receive_reward : public dialog, public coins_to_gold_reward_params {
    void on_init_dialog() override;
    void end_dialog() override;
};

/// The expeditions are complete.
class coins_to_gold_final : public dialog {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
};

/// Presents the action and starts it from either button; its go button opens the main window once the start has
/// completed. It goes by itself when the action ends.
class coins_to_gold_anons : public dialog {
public:
    void start_coins_to_gold_action(bool show_main_dialog) const;

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    bool on_end_dialog() override;

    std::int64_t m_time_left = 0;
    millis m_next_tick = 0;
};

} // namespace city::offers
