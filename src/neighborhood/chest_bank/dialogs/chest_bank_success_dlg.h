#pragma once

#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "ui_common/reward_flight.h"

#include <memory>
#include <string>
#include <vector>

namespace city {
struct object_info;
}

namespace city::chest_bank {

/// The rewards of a chest that was taken by itself once it ended: the chest, the rewards in a row, and OK, which flies
/// them into the storage. Any other way out runs the same flight, and the window waits for it.
class chest_bank_success_dlg final : public dialog, public neighborhood::chest_bank_success_params {
public:
    static constexpr int most_visible_rewards = 4;

    /// A reward as the row shows it.
    struct reward_entry {
        std::string type_name;
        std::string text;
        std::string texture_name;
        const city::object_info* info = nullptr;
        amount min_quantity = 0;
        widget cell;
    };

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override;

    void update();
    widget create_cell(const widget& list, int index, const rectangle& rect);
    void on_button_ok_action();
    /// True while the flight runs.
    bool show_barn_update_animation(bool close_window, bool lock_dialog);
    rectangle take_off_place(const reward_entry& entry, const rectangle& list_rect) const;

    std::vector<reward_entry> m_reward_list;
    list_widget m_spinboard;
    std::unique_ptr<reward_flight> m_flight;
};

} // namespace city::chest_bank
