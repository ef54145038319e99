#pragma once

#include "engine/quests/quest_windows.h"
#include "engine/ui/dialog.h"

#include <vector>

/// The engine's own plain windows for quests.
namespace city {

class quest_list_dlg : public dialog {
public:
    /// Lists the entries anew, as the quests and what adds entries to the list now stand.
    void refill();

private:
    void on_init_dialog() override;
    widget create_cell(const widget& list, const quest_list_entry& entry, const rectangle& rect) const;

    std::vector<quest_list_entry> m_entries;
};

struct quest_dlg_params {
    vorn_quest_id quest_id = 0;
};

/// One quest's goals, and a button that takes whatever reward is waiting.
class quest_dlg : public dialog, public quest_dlg_params {
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

    void fill_goal(int index, const widget& cell) const;
    void update_dialog() const;
    void take_reward() const;

    const vorn_quest* m_quest = nullptr;
};

} // namespace city
