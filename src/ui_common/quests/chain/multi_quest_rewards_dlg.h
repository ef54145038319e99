/*
 * Declares the window that lists a goal's rewards, and the name and parameters it is opened with.
 * The dialog inherits the parameters, so its methods read the quest id and goal index as their own
 * fields.
 */
#pragma once

#include "engine/quests/quest.h"
#include "engine/ui/dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

constexpr std::string_view multi_quest_rewards_dlg_name = "multi_quest_rewards_dlg";

struct multi_quest_rewards_dlg_params {
    vorn_quest_id quest_id = 0;
    int goal_index = 0;
};

/// Lists what one goal of a chain quest gives besides experience and coins.
class multi_quest_rewards_dlg final : public dialog, public multi_quest_rewards_dlg_params {
    // Borrows the info, which is never null in the list; the quantity is ready-made text.
    struct reward {
        const object_info* info;
        std::string quantity;
    };

    dialog_init_arg get_dialog_init_arg() override { return {.right_button = lumo_dialog_button_type_close}; }
    void on_init_dialog() override;

    void fill_reward_list();
    void arrange_strip() const;
    static void fill_cell(const widget& cell, const reward& shown);

    std::vector<reward> m_rewards;
};

} // namespace city
