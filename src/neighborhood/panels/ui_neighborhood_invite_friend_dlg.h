#pragma once

#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <vector>

namespace city {
struct friend_profile;
}

namespace city::neighborhood {
class neighborhood_manager;
}

namespace city::neighborhood::panels {

/// The player's friends in the game who belong to no clan, each with a button that invites them into the player's.
class ui_neighborhood_invite_friend_dlg final : public dialog {
    void on_init_dialog() override;
    bool is_always_on_top() const override { return true; }
    void end_dialog() override { m_is_valid = false; }

    void update_dlg();
    std::vector<const friend_profile*> get_my_friends() const;
    void on_button_pressed(bool is_on);
    void search_material_on() const;
    void search_material_off();
    void on_text_change(const std::string& text);
    void fill_cell(const friend_profile& profile, const widget& cell);
    void invite_friends_clb(const friend_profile& profile);

    neighborhood::neighborhood_manager* m_manager = nullptr;
    bool m_show_only_active = false;
    bool m_is_valid = true;
    std::vector<const friend_profile*> m_friends_list;
    std::string m_search_mask;
};

/// The error box of a friend who cannot be invited: the level needed when the friend lacks it, else the chat.
void show_unactive_user_message(std::optional<int> required_level = {}, std::optional<int> friend_level = {});

} // namespace city::neighborhood::panels
