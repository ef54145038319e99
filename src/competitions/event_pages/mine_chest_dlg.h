#pragma once

#include "engine/ui/dialog.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace city::competitions {

constexpr std::string_view mine_chest_dlg_name = "mine_chest_dlg";

/// Widgets that a flight has lifted from the HUD onto the desktop, by tag, with the seconds until they go back.
struct lifted_widget {
    widget lifted;
    widget old_parent;
    double time = 0;
};
using lifted_widgets = std::map<std::string, lifted_widget>;

struct mine_chest_dlg_params {
    amount gold_cost = -1; ///< -1: the chest is paid for already.
    bool purchased_at_the_store = false;
    std::string chest_name = "lost_island_cave_chest";
    std::string mine_name;
    std::string event_name;
    std::string item_name; ///< What the chest holds.
    amount item_count = 0;
    /// The store's own map: what the window lifts, the store puts back.
    std::shared_ptr<lifted_widgets> top_gui_complete_anims_timers;
    callback on_open_chest_callback;
};

/// A chest from an event's store: it shows what it holds, and its open button buys it.
class mine_chest_dlg final : public dialog, public mine_chest_dlg_params {
private:
    void on_init_dialog() override;
    void open_chest();
};

} // namespace city::competitions
