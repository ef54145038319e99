#pragma once

#include "engine/ui/dialog.h"

#include <string>
#include <string_view>

namespace city {
class engine;
}

namespace city::offers {

struct escaped_found_params {
    /// Refreshes the search's window; may be unset.
    callback update_callback;
};

struct escaped_info_params {
    /// How many map actions find items: 1 or 2.
    int num_action_escaped = 0;
    std::string left_action_image;
    std::string right_action_image;
    std::string center_action_image;
};

/// After the purchase of an item without a reward: which one, how many are left, and a button that tells friends.
class escaped_found_dlg final : public dialog, public escaped_found_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    /// Every way out refreshes the search's window.
    void end_dialog() override;

    void label_replace_tag(std::string_view tag, std::string_view suffix, std::string_view value) const;
};

/// After the purchase of an item with a reward: the same with the reward's cell, which flies into the storage as the
/// window closes, either way.
class escaped_found_reward_dlg final : public dialog, public escaped_found_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    /// Every way out flies the reward and refreshes the search's window.
    void end_dialog() override;

    void show_barn_animation() const;

    widget m_reward_cell;
};

/// How the search works, with the pictures of the map actions that find items.
class escaped_info_dlg final : public dialog, public escaped_info_params {
    void on_init_dialog() override;
};

/// Sends the friends' requests of the item just found, in their order; a name that makes no request is skipped.
void send_escaped_requests(bool logs_skipped);

void register_escaped_dialogs(engine& host);

} // namespace city::offers
